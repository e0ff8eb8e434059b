#pragma once
// CChildWindowItr walks the child windows of one window, in the order they were made.

#include "platform/win/types.h"
#include "util/iterator_base.h"

class CChildWindowItr : public CIteratorBase<HWND> {
 public:
  explicit CChildWindowItr(HWND parent);

  // Null when the walk is over.
  HWND CurrentItem() override { return current_; }
  // Moves to the next sibling and returns it.
  HWND Next(LONG reserved = 0) override;

 private:
  HWND current_;
};
