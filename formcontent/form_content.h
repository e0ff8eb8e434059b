#pragma once
// The COM class FormContent: one open forms-data file behind IFormContent. Members turn
// their arguments into texts, call the form set, and turn a failure into E_FAIL with
// error information; nothing is thrown across the interface.

#include <memory>
#include <span>
#include <string>

#include "filing/converter/form_content_interface.h"
#include "formcontent/form_set_document.h"
#include "formcontent/sa100_filing_rules.h"
#include "formcontent/sa800_filing_rules.h"
#include "platform/com/dispatch_object.h"

class FormContent final : public DispatchObject<IFormContent>, public ISupportErrorInfo {
 public:
  FormContent();
  ~FormContent() override;

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override { return DispatchObject::AddRef(); }
  ULONG Release() override { return DispatchObject::Release(); }
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override;

  HRESULT get_FormsFolder(BSTR* pVal) override;
  HRESULT put_FormsFolder(BSTR newVal) override;
  HRESULT SetCurrentForm(BSTR sForm) override;
  HRESULT GetNumFormInstances(BSTR sForm, LONG* pnInst) override;
  HRESULT SetCurrentFormInstance(LONG iInst) override;
  HRESULT SetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR sText) override;
  HRESULT GetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) override;
  HRESULT Open(BSTR sFile) override;
  HRESULT Save() override;
  HRESULT SaveAs(BSTR sFile) override;
  HRESULT get_ValFileFolder(BSTR* pVal) override;
  HRESULT put_ValFileFolder(BSTR newVal) override;
  HRESULT Validate(LONG* pVal) override;
  HRESULT get_ValidationResults(BSTR* pVal) override;
  HRESULT GetNumBoxInstances(BSTR strBoxNum, LONG* nInst) override;
  HRESULT SetCurrentBoxInstance(LONG iInst) override;
  HRESULT AddAttachment(BSTR sName, BSTR sAttach) override;
  HRESULT AddForm(BSTR sForm, BSTR sTab) override;
  HRESULT DeleteForm(BSTR sForm, LONG iInst) override;
  HRESULT GetBoxContentDOZ(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) override;
  HRESULT GetNumFormInstancesDOZ(BSTR sForm, LONG* pnInst) override;
  HRESULT SetCurrentFormInstanceDOZ(LONG iInst) override;

 private:
  // What the open file's main form makes of the filing members.
  enum class FileKind { Other, Individual, Partnership };

  HRESULT SaveTo(const std::string& path);
  std::string GetBoxContentDoz(const std::string& boxId, LONG row, LONG column);
  LONG GetNumFormInstancesDoz(const std::string& formKey);

  bool validationOutcome_ = false;
  std::string validationResults_;
  std::string formsFolder_;
  std::string validationFolder_;
  FileKind fileKind_ = FileKind::Other;
  DozInstanceTable dozInstanceTable_;
  Sa804Flag sa804Flag_ = Sa804Flag::Clear;
  std::unique_ptr<CFormSetDocument> document_;
};

// The members of IFormContent by name, for IDispatch.
extern const std::span<const DispatchMember> kFormContentMembers;

IUnknown* CreateFormContent();
