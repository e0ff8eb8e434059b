#pragma once
// CArchive, the byte stream a document reads its file from or stores it into, with the
// framework's forms of counts and texts. Its failures are CArchiveException, naming the
// file.
//
// A loading archive holds the whole file, so that every read is checked against what
// is left and a damaged length or count fails at once instead of reading past the end
// or asking for a huge allocation. A storing archive collects the bytes; its owner
// writes them to the file in one replacement.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/docview/class_library_exceptions.h"

class CArchive {
 public:
  enum Mode { load, store };

  // Loading `contents`, the bytes of the file `fileName`.
  CArchive(std::string fileName, std::string contents);
  // Storing into an empty buffer for the file `fileName`.
  explicit CArchive(std::string fileName);

  bool IsLoading() const { return mode_ == load; }
  bool IsStoring() const { return mode_ == store; }
  const std::string& GetFileName() const { return fileName_; }

  // Loading. Each throws CArchiveException (endOfFile) when too few bytes are left.
  std::size_t BytesLeft() const { return contents_.size() - position_; }
  std::string_view Read(std::size_t count);
  std::uint8_t ReadByte();
  std::uint16_t ReadWord();
  std::uint32_t ReadDword();
  // A count written by WriteCount. Each of the items it counts takes at least
  // `minimumItemBytes` (not 0), so a count that cannot fit in what is left is refused.
  std::uint32_t ReadCount(std::size_t minimumItemBytes);
  // A text written by WriteString.
  std::string ReadString();

  // Storing.
  void Write(std::string_view bytes);
  void WriteByte(std::uint8_t value);
  void WriteWord(std::uint16_t value);
  void WriteDword(std::uint32_t value);
  // A 16-bit count when below 0xFFFF; otherwise 0xFFFF and a 32-bit count.
  void WriteCount(std::uint32_t count);
  // A length prefix, then the bytes: one byte when below 255; otherwise 0xFF and a
  // 16-bit length when below 0xFFFE; otherwise 0xFF, 0xFFFF and a 32-bit length.
  void WriteString(std::string_view text);
  // Everything stored so far.
  const std::string& Stored() const { return contents_; }

  // Raises the exception for this archive's file; `detail` may be empty.
  [[noreturn]] void Fail(int cause, const std::string& detail) const;

 private:
  void RequireLoading() const;
  void RequireStoring() const;

  Mode mode_;
  std::string fileName_;
  std::string contents_;
  std::size_t position_ = 0;
};
