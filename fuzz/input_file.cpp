/*
 * Keeps a file on disk for as long as its holder lives: both constructors settle the path before
 * they share one write, and the destructor removes whatever stands at that path.
 */
#include "fuzz/input_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

InputFile::InputFile(const std::uint8_t* data, std::size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "lomux-fuzz-XXXXXX").string();
  const int descriptor = ::mkstemp(pattern.data());
  if (descriptor < 0) throw std::runtime_error("cannot make a temporary file");
  ::close(descriptor);
  path_ = pattern;
  Write(data, size);
}

InputFile::InputFile(std::string path, const std::uint8_t* data, std::size_t size)
    : path_(std::move(path)) {
  Write(data, size);
}

InputFile::~InputFile() { std::remove(path_.c_str()); }

void InputFile::Write(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  const bool whole = file && std::fwrite(data, 1, size, file) == size;
  if (file) std::fclose(file);
  if (whole) return;
  // A constructor that throws gets no destructor call, so a partly written file has to be removed
  // here.
  std::remove(path_.c_str());
  throw std::runtime_error("cannot write " + path_);
}
