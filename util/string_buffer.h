#pragma once
// CStringBuffer lends out the writable buffer of a std::string for the life of one
// object; when it goes, the string ends at the first zero byte written into it.

#include <string>

class CStringBuffer {
 public:
  // The buffer holds the string's own length.
  explicit CStringBuffer(std::string& text);
  // The buffer holds at least `length` characters and a terminator.
  CStringBuffer(std::string& text, int length);
  ~CStringBuffer();
  CStringBuffer(const CStringBuffer&) = delete;
  CStringBuffer& operator=(const CStringBuffer&) = delete;

  operator char*() const { return buffer_; }
  int GetLength() const { return length_; }

 private:
  int length_;
  std::string* text_;
  char* buffer_;
};
