#include "util/token_itr.h"

CStringTokenItr::CStringTokenItr(char* text, char separator)
    : current_(text), next_(text), sep_(separator) {
  if (text != nullptr) CutToken();
}

char* CStringTokenItr::Next() {
  char* previous = current_;
  if (next_ != nullptr) {
    current_ = next_;
    CutToken();
  }
  return previous;
}

void CStringTokenItr::CutToken() {
  char* start = next_;
  char* p = start;
  // The terminator is never taken for a separator, even when the separator is zero.
  while (*p != '\0' && *p != sep_) ++p;
  if (*p != '\0') {
    *p = '\0';
    ++p;
  }
  next_ = p;
  // Nothing was left to cut: the walk is over, and no empty token follows a
  // separator at the very end.
  if (next_ == start) current_ = nullptr;
}
