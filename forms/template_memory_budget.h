#pragma once
// The memory a template's model may take while it loads. Counts in the file size the
// model's arrays, and a few bytes can ask for much more than themselves: a shape record
// of one byte becomes a 72-byte CShape, and a page of one shape reserves room for 256.
// The reader charges each allocation that the file sizes here before making it, so a
// file that asks for more than its size can describe fails as a damaged one, whatever
// memory the machine has.

#include <algorithm>
#include <cstddef>
#include <cstdint>

class TemplateMemoryBudget {
 public:
  // A saved template needs at most 7 bytes of model per byte of file (an empty page: a
  // 112-byte CPage for its 16-byte header), and any template whose shape records are 5
  // bytes or more at most 14 (8-byte page headers); 16 leaves room above both.
  static constexpr std::uint64_t kBytesPerFileByte = 16;
  // Granted whatever the file's size, so that a form of many short pages, each
  // reserving room for 256 shapes (18 KiB), loads however small its file.
  static constexpr std::uint64_t kAllowance = std::uint64_t{16} << 20;
  // The largest file a load reads, or a download takes: far above the largest form
  // with all its pictures.
  static constexpr std::size_t kLargestFile = std::size_t{256} << 20;
  // Never more, whatever the file: the largest file holds a model of 40-byte shapes in
  // less than half of this.
  static constexpr std::uint64_t kLargestModel = std::uint64_t{1} << 30;

  explicit TemplateMemoryBudget(std::size_t fileSize)
      : left_(std::min(kAllowance + kBytesPerFileByte * fileSize, kLargestModel)) {}

  // Takes `bytes` from what is left; false, taking nothing, when fewer are left.
  bool Take(std::uint64_t bytes) {
    if (bytes > left_) return false;
    left_ -= bytes;
    return true;
  }

 private:
  std::uint64_t left_;
};
