#pragma once
// A fuzz input written to a file, for code that reads only files. The file is removed
// when the holder goes, so that a run leaves nothing behind.

#include <cstddef>
#include <cstdint>
#include <string>

class InputFile {
 public:
  // A fresh file in the system's temporary folder.
  InputFile(const std::uint8_t* data, std::size_t size);
  // The file at `path`, replaced if it exists.
  InputFile(std::string path, const std::uint8_t* data, std::size_t size);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  void Write(const std::uint8_t* data, std::size_t size);

  std::string path_;
};
