#pragma once
// The form-content component's class and dual interface, shared by the component that
// serves it and the online filing component that reads forms data through it. The
// members stand in the order of the interface's table of functions; the filing
// component calls only FormsFolder (put), Open, SetCurrentForm and the three "DOZ"
// members. Every member fails with E_FAIL and error information whose description says
// why.

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

inline constexpr CLSID CLSID_FormContent = GuidLiteral("{C569EE73-2A3D-11D4-ABF6-00C04F68AB38}");
inline constexpr IID IID_IFormContent = GuidLiteral("{C569EE72-2A3D-11D4-ABF6-00C04F68AB38}");
inline constexpr GUID LIBID_CALYXLib = GuidLiteral("{C569EE65-2A3D-11D4-ABF6-00C04F68AB38}");
inline constexpr char kFormContentProgId[] = "MorvexWorks.Calyx.FormContent.1";

struct IFormContent : IDispatch {
  virtual HRESULT get_FormsFolder(BSTR* pVal) = 0;
  // Fails with "A file is open" while a file is open.
  virtual HRESULT put_FormsFolder(BSTR newVal) = 0;
  // Fails with "No File open", or "Unable to set form '<code>'".
  virtual HRESULT SetCurrentForm(BSTR sForm) = 0;
  virtual HRESULT GetNumFormInstances(BSTR sForm, LONG* pnInst) = 0;
  virtual HRESULT SetCurrentFormInstance(LONG iInst) = 0;
  virtual HRESULT SetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR sText) = 0;
  virtual HRESULT GetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) = 0;
  // Fails with "The FormsFolder must be set", "The file does not contain a SA100", or
  // the loader's own description.
  virtual HRESULT Open(BSTR sFile) = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT SaveAs(BSTR sFile) = 0;
  virtual HRESULT get_ValFileFolder(BSTR* pVal) = 0;
  virtual HRESULT put_ValFileFolder(BSTR newVal) = 0;
  virtual HRESULT Validate(LONG* pVal) = 0;
  virtual HRESULT get_ValidationResults(BSTR* pVal) = 0;
  virtual HRESULT GetNumBoxInstances(BSTR strBoxNum, LONG* nInst) = 0;
  virtual HRESULT SetCurrentBoxInstance(LONG iInst) = 0;
  virtual HRESULT AddAttachment(BSTR sName, BSTR sAttach) = 0;
  virtual HRESULT AddForm(BSTR sForm, BSTR sTab) = 0;
  virtual HRESULT DeleteForm(BSTR sForm, LONG iInst) = 0;
  // The box of the current form at the instance last set by SetCurrentFormInstanceDOZ,
  // as the return files it.
  virtual HRESULT GetBoxContentDOZ(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) = 0;
  // How many instances of a form or repeating section the return files.
  virtual HRESULT GetNumFormInstancesDOZ(BSTR sForm, LONG* pnInst) = 0;
  // One value for the whole process; always succeeds.
  virtual HRESULT SetCurrentFormInstanceDOZ(LONG iInst) = 0;
};
