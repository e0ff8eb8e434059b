#pragma once
// CStringTokenItr walks the tokens of a writable text split at one character,
// writing a zero byte over each separator it passes. Copies share the same text.

class CStringTokenItr {
 public:
  // A null text is done at once.
  CStringTokenItr(char* text, char separator);
  virtual ~CStringTokenItr() = default;
  CStringTokenItr(const CStringTokenItr&) = default;
  CStringTokenItr& operator=(const CStringTokenItr&) = default;

  virtual int IsDone() const { return current_ == nullptr; }
  char* CurrentItem() const { return current_; }
  // Moves to the following token and returns the one that was current.
  char* Next();

 private:
  // Cuts the token that starts at `next_` and moves `next_` past it.
  void CutToken();

  char* current_;
  char* next_;
  char sep_;
};
