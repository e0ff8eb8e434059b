/*
 * Answers the COM members over one owned form-set document, turning BSTR arguments into ANSI text
 * and failures into an HRESULT with a description. The forms folder must be set first; Open then
 * builds the document and picks, from the main form found, the rules that answer the DOZ members.
 * Box members work on whatever form, instance and box instance earlier calls left selected in the
 * document's form list. The DOZ instance is the exception, since it is shared by the whole process
 * and not kept per object.
 */
#include "formcontent/form_content.h"

#include <exception>
#include <stdexcept>

#include "formcontent/doz_instance.h"
#include "platform/com/bstr.h"
#include "platform/com/error_info.h"
#include "util/char_class.h"

namespace {

// A failure raised inside a member; its text is the description the caller sees.
class CMyException {
 public:
  // This type does not derive from std::exception, so Guarded catches it separately and passes its
  // text on uncut.
  explicit CMyException(std::string text) : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

HRESULT ReportComError(const std::string& text) { return ReportError(E_FAIL, "", text); }

// Runs a member's work; a failure becomes E_FAIL with its text as the description.
template <class Work>
HRESULT Guarded(Work&& work) {
  try {
    work();
    return S_OK;
  } catch (const CMyException& failure) {
    return ReportComError(failure.Text());
  } catch (const std::exception& failure) {
    // Texts of library exceptions are limited to their first 255 characters.
    return ReportComError(std::string(failure.what()).substr(0, 255));
  } catch (...) {
    // Catches what is not a std::exception, so the caller still gets an HRESULT and no exception
    // leaves Guarded.
    return ReportComError("Undetermined Error");
  }
}

// Detach gives up ownership of the string, so whoever receives the BSTR must free it.
BSTR Returned(const std::string& text) { return BstrFromAnsi(text).Detach(); }

}  // namespace

FormContent::FormContent() : DispatchObject(IID_IFormContent, kFormContentMembers) {}

FormContent::~FormContent() {
  if (document_) document_->Clear();
}

HRESULT FormContent::QueryInterface(REFIID iid, void** object) {
  // ISupportErrorInfo is answered here because the class adds it as a second base beside
  // DispatchObject; other identifiers go to the base class. With a null object pointer the test
  // fails and the base deals with the call.
  if (object && iid == IID_ISupportErrorInfo) {
    *object = static_cast<ISupportErrorInfo*>(this);
    AddRef();
    return S_OK;
  }
  return DispatchObject::QueryInterface(iid, object);
}

HRESULT FormContent::InterfaceSupportsErrorInfo(REFIID iid) {
  // S_OK tells the caller that error information may be fetched after a failure; only IFormContent
  // reports any.
  return iid == IID_IFormContent ? S_OK : S_FALSE;
}

HRESULT FormContent::get_FormsFolder(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Returned(formsFolder_);
  return S_OK;
}

HRESULT FormContent::put_FormsFolder(BSTR newVal) {
  // The document receives both folders when Open constructs it, so they must be set before that.
  if (document_) return ReportComError("A file is open");
  formsFolder_ = AnsiFromBstr(newVal);
  return S_OK;
}

HRESULT FormContent::get_ValFileFolder(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Returned(validationFolder_);
  return S_OK;
}

HRESULT FormContent::put_ValFileFolder(BSTR newVal) {
  if (document_) return ReportComError("A file is open");
  validationFolder_ = AnsiFromBstr(newVal);
  return S_OK;
}

HRESULT FormContent::Open(BSTR sFile) {
  return Guarded([&] {
    // Checked before anything is cleared, so a missing folder leaves an already open document
    // untouched.
    if (formsFolder_.empty()) throw CMyException("The FormsFolder must be set");
    if (document_) document_->Clear();
    document_ = std::make_unique<CFormSetDocument>(formsFolder_, validationFolder_);
    // Reset before loading, so a failed Open cannot leave the previous file's kind in force.
    fileKind_ = FileKind::Other;
    // Trades counted in the file before must not map this file's DOZ instances.
    dozInstanceTable_.clear();
    bool mainFound = false;
    std::string mainCode;
    if (!document_->Load(AnsiFromBstr(sFile), mainFound, mainCode)) {
      throw CMyException(document_->GetErrorText());
    }
    if (!mainFound) throw CMyException("The file does not contain a SA100");
    // Any other main form leaves the kind at Other, and the DOZ members then read the form list
    // directly.
    if (mainCode == "SA100") fileKind_ = FileKind::Individual;
    if (mainCode == "SA800") fileKind_ = FileKind::Partnership;
  });
}

// Shared by both save members. Save passes an empty path and SaveAs the caller's path.
HRESULT FormContent::SaveTo(const std::string& path) {
  return Guarded([&] {
    if (!document_) throw CMyException("No file open to Save to");
    if (!document_->Save(path)) throw CMyException(document_->GetErrorText());
  });
}

HRESULT FormContent::Save() { return SaveTo({}); }

HRESULT FormContent::SaveAs(BSTR sFile) { return SaveTo(AnsiFromBstr(sFile)); }

HRESULT FormContent::AddAttachment(BSTR sName, BSTR sAttach) {
  return Guarded([&] {
    if (!document_) throw CMyException("No file open to attach to");
    if (!document_->AddAttachment(AnsiFromBstr(sName), AnsiFromBstr(sAttach))) {
      throw CMyException(document_->GetErrorText());
    }
  });
}

HRESULT FormContent::SetCurrentForm(BSTR sForm) {
  return Guarded([&] {
    if (!document_) throw CMyException("No File open");
    std::string code = AnsiFromBstr(sForm);
    // A partnership filed without its own SA804 page files those boxes from SA800.
    if (sa804Flag_ == Sa804Flag::Set &&
        Gantry::internal::CompareNoCase(code.c_str(), "SA804") == 0) {
      code = "SA800";
    }
    // A code that is not in the list leaves the earlier selection as it was. The error names the
    // code after the SA804 replacement.
    if (!document_->GetFormList().SelectForm(code)) {
      throw CMyException("Unable to set form '" + code + "'");
    }
  });
}

HRESULT FormContent::GetNumFormInstances(BSTR sForm, LONG* pnInst) {
  if (!pnInst) return E_POINTER;
  if (!document_) return ReportComError("No File open");
  *pnInst = document_->GetFormList().GetInstanceCount(AnsiFromBstr(sForm));
  return S_OK;
}

HRESULT FormContent::SetCurrentFormInstance(LONG iInst) {
  if (!document_) return ReportComError("No File open");
  CFormList& forms = document_->GetFormList();
  // An instance out of range is ignored and the member still returns S_OK. The box instance is set
  // to 0 separately because SetCurrentInstance resets it only when it accepts the instance.
  forms.SetCurrentInstance(iInst);
  forms.SetCurrentBoxInstance(0);
  return S_OK;
}

HRESULT FormContent::SetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR sText) {
  if (!document_) return ReportComError("No File open");
  document_->GetFormList().SetBoxText(AnsiFromBstr(sBoxID), iRow, iCol, AnsiFromBstr(sText));
  return S_OK;
}

HRESULT FormContent::GetBoxContent(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) {
  if (!pText) return E_POINTER;
  if (!document_) return ReportComError("No File open");
  *pText = Returned(document_->GetFormList().GetBoxText(AnsiFromBstr(sBoxID), iRow, iCol));
  return S_OK;
}

// S_OK means only that validation ran; the verdict is in pVal, 1 for passed and 0 for not passed.
// E_FAIL means it could not run, and pVal then stays 0. The messages are kept for
// get_ValidationResults.
HRESULT FormContent::Validate(LONG* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = 0;
  return Guarded([&] {
    if (formsFolder_.empty() || validationFolder_.empty()) {
      throw CMyException("The FormsFolder and ValFileFolder properties must be set");
    }
    if (!document_) throw CMyException("No file open to validate");
    // Emptied first, so a run that fails does not leave the previous run's messages to be read.
    validationResults_.clear();
    if (!document_->Validate("Quelsh", validationOutcome_, validationResults_)) {
      throw CMyException(document_->GetErrorText());
    }
    *pVal = validationOutcome_ ? 1 : 0;
  });
}

HRESULT FormContent::get_ValidationResults(BSTR* pVal) {
  if (!pVal) return E_POINTER;
  *pVal = Returned(validationResults_);
  return S_OK;
}

HRESULT FormContent::GetNumBoxInstances(BSTR strBoxNum, LONG* nInst) {
  if (!nInst) return E_POINTER;
  if (!document_) return ReportComError("No File open");
  *nInst = document_->GetFormList().GetBoxInstanceCount(AnsiFromBstr(strBoxNum));
  return S_OK;
}

HRESULT FormContent::SetCurrentBoxInstance(LONG iInst) {
  if (!document_) return ReportComError("No File open");
  document_->GetFormList().SetCurrentBoxInstance(iInst);
  return S_OK;
}

HRESULT FormContent::AddForm(BSTR sForm, BSTR sTab) {
  if (!document_) return ReportComError("No File open");
  // The selection stays where it was, so a caller must select the new form before filling its
  // boxes.
  document_->GetFormList().AddForm(AnsiFromBstr(sForm), AnsiFromBstr(sTab),
                                   CFormList::AfterAdding::KeepSelection);
  return S_OK;
}

HRESULT FormContent::DeleteForm(BSTR sForm, LONG iInst) {
  if (!document_) return ReportComError("No File open");
  document_->GetFormList().DeleteInstance(AnsiFromBstr(sForm), iInst);
  return S_OK;
}

// Needs an open document, which GetBoxContentDOZ checks first. The two known file kinds go to
// their own rules, which take the table or flag this object keeps between calls.
std::string FormContent::GetBoxContentDoz(const std::string& boxId, LONG row, LONG column) {
  CFormList& forms = document_->GetFormList();
  switch (fileKind_) {
    case FileKind::Individual:
      return GetBoxContentSA100(forms, boxId, row, column, dozInstanceTable_);
    case FileKind::Partnership:
      return GetBoxContentSA800(forms, boxId, row, column, sa804Flag_);
    case FileKind::Other:
      break;
  }
  // With no rules to map it, the DOZ instance is used directly as the form instance. One that is
  // out of range is ignored, and the text then comes from the instance selected before.
  forms.SetCurrentInstance(GetDozInstance());
  forms.SetCurrentBoxInstance(0);
  return forms.GetBoxText(boxId, row, column);
}

LONG FormContent::GetNumFormInstancesDoz(const std::string& formKey) {
  CFormList& forms = document_->GetFormList();
  switch (fileKind_) {
    case FileKind::Individual:
      return GetNumFormInstancesSA100(forms, formKey, dozInstanceTable_);
    case FileKind::Partnership:
      return GetNumFormInstancesSA800(forms, formKey, sa804Flag_);
    case FileKind::Other:
      break;
  }
  return forms.GetInstanceCount(formKey);
}

HRESULT FormContent::GetBoxContentDOZ(BSTR sBoxID, LONG iRow, LONG iCol, BSTR* pText) {
  if (!pText) return E_POINTER;
  if (!document_) return ReportComError("No File open");
  *pText = nullptr;
  std::string text;
  const HRESULT result =
      Guarded([&] { text = GetBoxContentDoz(AnsiFromBstr(sBoxID), iRow, iCol); });
  if (SUCCEEDED(result)) *pText = Returned(text);
  return result;
}

HRESULT FormContent::GetNumFormInstancesDOZ(BSTR sForm, LONG* pnInst) {
  if (!pnInst) return E_POINTER;
  if (!document_) return ReportComError("No File open");
  *pnInst = 0;
  return Guarded([&] { *pnInst = GetNumFormInstancesDoz(AnsiFromBstr(sForm)); });
}

// Needs no open file and does not check the number; it takes effect when a box is next read
// through the DOZ members.
HRESULT FormContent::SetCurrentFormInstanceDOZ(LONG iInst) {
  SetDozInstance(iInst);
  return S_OK;
}

// The cast names one base because the class inherits IUnknown twice, through IFormContent and
// through ISupportErrorInfo, and a direct conversion would be ambiguous.
IUnknown* CreateFormContent() { return static_cast<IFormContent*>(new FormContent); }
