#pragma once
// Text files as scripts read them through "Scripting.FileSystemObject": opened for
// reading, read whole, closed. The text is the file's bytes, untouched.

#include <fstream>
#include <string>

class TextStream {
 public:
  // ScriptError "Input past end of file" after Close.
  std::string ReadAll();
  void Close();

 private:
  friend class FileSystemObject;
  explicit TextStream(std::ifstream file) : file_(std::move(file)) {}

  std::ifstream file_;
};

class FileSystemObject {
 public:
  // ScriptError "File not found" when there is no such file, "Permission denied"
  // when it cannot be read.
  TextStream OpenTextFile(const std::string& path) const;
};
