// The window's side of box focus, editing and the highlight. Focus moves, the in-place
// editor and the keyboard and mouse handling of boxes are built on these by the box
// editing work; until then no editor is ever open and keys and clicks do nothing.

#include "forms/form_filler.h"

bool CFormFiller::HasFocusBox() const {
  return !IsReadOnly() && currentPageObject_ != nullptr && focusPage_ == currentPage_ &&
         focusShape_ < currentPageObject_->shapes.GetSize();
}

int CFormFiller::StopEditing(int) {
  // To be filled by box editing: commit or drop the editor's text.
  return 1;
}

void CFormFiller::GiveFocusToBestBox() {
  // To be filled by box editing: the best visible box of the page takes the focus.
}

void CFormFiller::InvalidateFocusShape() {
  // To be filled by box editing: the focus box is drawn again.
}

void CFormFiller::UpdateHighlight() {
  // To be filled by box editing: the box under the cursor is highlighted.
}

void CFormFiller::CheckHighlight() {
  // To be filled by box editing: timer 1 stops and the highlight goes when the cursor
  // has left the window.
}

void CFormFiller::UnHighLightBoxes() {
  if (highlightedShape_ == nullptr) return;
  highlightedShape_->highlighted = 0;
  highlightedShape_ = nullptr;
  InvalidatePage();
}

int CFormFiller::OnKeyDown(unsigned, LPARAM) { return 0; }

int CFormFiller::OnCharDown(unsigned) { return 0; }

void CFormFiller::OnLButtonDown(unsigned, POINT&) {}

void CFormFiller::OnMouseMove(unsigned, POINT) {}

int CFormFiller::TextChanged(int, int, CBoxText&) { return 1; }
