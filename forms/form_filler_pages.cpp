// The page the window shows, and what happens to it as pages come and go.

#include "forms/form_filler.h"

#include <algorithm>
#include <utility>

unsigned CFormFiller::GetCurrentPage() const { return currentPage_; }

int CFormFiller::SetCurrentPage(unsigned page) {
  // A page the form does not have is never shown.
  if (page >= GetNumPages()) return 0;
  if (currentPageObject_ != nullptr) {
    if (page == currentPage_) return 0;
    // The editor's text belongs to a box of this page: a refused one keeps the page.
    if (!StopEditing(1)) return 0;
    // The host holds the box values; the page being left lets its copies go.
    for (CShape& shape : currentPageObject_->shapes) {
      if (shape.type != ShapeBox) continue;
      currentPageObject_->pool.FreeText(shape.textOffset);
      shape.textOffset = 0;
    }
  }
  currentPage_ = page;
  currentPageObject_ = &GetDocInfo()->pages[page];
  displayedPageSize_ = GetPageSize();
  if (currentPageObject_->orientation != 0) std::swap(displayedPageSize_.cx, displayedPageSize_.cy);
  if (formWindow_ != nullptr) {
    RecalcScrollBars();
    // The page shown is the focus page even without a box to fill: Tab goes on from it.
    const Container::CArray<CShape>& shapes = currentPageObject_->shapes;
    const auto first = std::find_if(shapes.begin(), shapes.end(), IsEditableBox);
    focusPage_ = page;
    focusShape_ = first != shapes.end() ? static_cast<unsigned>(first - shapes.begin()) : ~0u;
  }
  OnSetPage();
  return 1;
}

void CFormFiller::OnSetPage() {
  if (currentPageObject_ != nullptr) {
    for (CShape& shape : currentPageObject_->shapes) {
      if (shape.type == ShapeBox) PrepareBoxText(&shape);
    }
  }
  InvalidatePage();
}

void CFormFiller::PrepareBoxText(CShape* box) {
  CBoxText text;
  RequestForText(box->boxId, box->wideInstance, text);
  currentPageObject_->pool.Replace(box->textOffset, text);
}

int CFormFiller::NextPage() {
  return SetCurrentPage(std::min(currentPage_ + 1, GetNumPages() - 1));
}

int CFormFiller::PrevPage() {
  if (currentPage_ == 0) return 0;
  return SetCurrentPage(currentPage_ - 1);
}

void CFormFiller::OnNewPage(unsigned page, unsigned count) {
  CFormInvisible::OnNewPage(page, count);
  if (currentPage_ == ~0u) currentPage_ = 0;
  // Inserting may have moved the pages.
  if (currentPageObject_ != nullptr) currentPageObject_ = &GetDocInfo()->pages[currentPage_];
}

int CFormFiller::RemovePage(unsigned index) {
  // Removing shifts the pages after it: the page shown, from this one on, is looked up
  // afresh, and nothing may point into the one that goes.
  if (index <= currentPage_ && currentPageObject_ != nullptr) {
    UnHighLightBoxes();
    currentPageObject_ = nullptr;
  }
  return CFormInvisible::RemovePage(index);
}

void CFormFiller::OnFormLoaded() {
  currentPageObject_ = nullptr;
  SetCurrentPage(0);
  if (GetNumPages() > 0 && formWindow_ != nullptr) {
    ShowScrollBars(true);
    RecalcScrollBars();
  }
}

void CFormFiller::CheckPageOrientation() {
  if (currentPageObject_ == nullptr) return;
  SIZE displayed = GetPageSize();
  if (currentPageObject_->orientation != 0) std::swap(displayed.cx, displayed.cy);
  if (displayed.cx == displayedPageSize_.cx && displayed.cy == displayedPageSize_.cy) return;
  displayedPageSize_ = displayed;
  if (formWindow_ != nullptr) RecalcScrollBars();
}
