#pragma once
// The numbers under which the component's open files are known, as step texts name
// them ("open 'Body.csv' as 2"): the lowest number free on the thread, held while the
// file is open.

class FileNumber {
 public:
  // "Too many files" when all 255 numbers are taken.
  FileNumber();
  FileNumber(const FileNumber&) = delete;
  FileNumber& operator=(const FileNumber&) = delete;
  ~FileNumber();

  int Value() const { return value_; }

 private:
  int value_;
};
