#pragma once
// The wait cursor over the whole application for as long as the object lives; the
// cursor shown before comes back when it goes. Without a graphical application (a
// data-only process) it does nothing and touches no GUI object.

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_;
};
