/*
 * Creates, empties and gives access to the document state behind a form. Construction makes one
 * CDocInfo with a blank page and two colours, and the other methods reach it through docInfo_.
 * Freeing clears its arrays but keeps the object itself. Several virtual hooks do nothing or
 * return 1, so the model runs without a derived class.
 */
#include "forms/form_invisible.h"


CDocInfo::CDocInfo(CFormInvisible* owner, bool dataOnly) : owner(owner), dataOnly(dataOnly) {
  pages.Add(CPage{});
  // Black at index 0 and white at 1 match the starting foreColour_ and backColour_.
  palette.Add(kBlack);
  palette.Add(kWhite);
}

CFormInvisible::CFormInvisible(Mode mode)
    : docInfo_(std::make_unique<CDocInfo>(this, mode == DataOnly)) {
  // This becomes font 0, the initial currentFont_.
  if (mode != DataOnly) AddFont("Times New Roman", 18, 0);
}

CFormInvisible::CFormInvisible() : CFormInvisible(Mode{0}) {}

// A derived override of Free cannot be reached from here, so a derived class must release its own
// state in its own destructor.
CFormInvisible::~CFormInvisible() { FreeForm(); }

void CFormInvisible::Free() { FreeForm(); }

void CFormInvisible::FreeForm() {
  // Comes first, while the pages still exist.
  if (docInfo_->pagesUser != nullptr) docInfo_->pagesUser->ReleasePages();
  docInfo_->palette.RemoveAll();
  docInfo_->fonts.RemoveAll();
  docInfo_->pages.RemoveAll();
  docInfo_->loaded = false;
}

// Uses the virtual Free, so a derived override runs as well.
void CFormInvisible::UnloadFormTemplate() { Free(); }

int CFormInvisible::FormLoaded() const { return docInfo_ && docInfo_->loaded; }

void CFormInvisible::OnPrintNewPage() {}

void CFormInvisible::OnNewCopy() {}

Gantry::CStr CFormInvisible::GetFormTitle() const { return "Untitled Form"; }

void CFormInvisible::OnFormLoaded() {}

void CFormInvisible::OnNewPage(unsigned, unsigned) {}

void CFormInvisible::OnSetPage() {}

unsigned CFormInvisible::GetCurrentPage() const { return 0; }

int CFormInvisible::SetCurrentPage(unsigned) {
  OnSetPage();
  return 1;
}

int CFormInvisible::OnPrePrintForm(tagPDA&) { return 1; }

int CFormInvisible::OnPrintProgress(HWND, unsigned, unsigned, unsigned long&) const {
  return 1;
}

void CFormInvisible::OnReadOnlyStatusChanged(int readOnly) {
  docInfo_->readOnly = readOnly != 0;
}

// The flag is stored by the hook, so an override must call the base version to keep IsReadOnly
// right.
void CFormInvisible::SetReadOnly(int readOnly) { OnReadOnlyStatusChanged(readOnly); }

int CFormInvisible::IsReadOnly() const { return docInfo_->readOnly; }

void CFormInvisible::GetDocumentProperties(DocProperties& properties) const {
  properties = docInfo_->properties;
}

void CFormInvisible::SetDocumentProperties(const DocProperties& properties) {
  docInfo_->properties = properties;
}

const char* CFormInvisible::GetFormScript() const {
  return docInfo_->formScript.IsEmpty() ? nullptr : static_cast<const char*>(docInfo_->formScript);
}

void CFormInvisible::SetFormScript(const char* script) { docInfo_->formScript = script; }

const char* CFormInvisible::GetPageScript(unsigned page) const {
  const CPage* p = GetPage(page);
  // A missing page reads as empty text, whereas GetFormScript gives null for no script.
  return p ? p->pool.GetText(p->pageScript) : "";
}

void CFormInvisible::SetPageScript(unsigned page, const char* script) {
  CPage* p = GetPage(page);
  if (p) p->pool.Replace(p->pageScript, script);
}
