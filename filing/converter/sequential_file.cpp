/*
 * Hands out the bytes of a text file one delimited field at a time through a single cursor, next_,
 * which each read leaves just past the delimiter it consumed. ReadText does the cutting, ReadShort
 * converts what it returns, and ReadControlLine draws six fields in a fixed order. The cursor
 * stays between 0 and the size of the bytes.
 */
#include "filing/converter/sequential_file.h"

#include "filing/converter/component_files.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

SequentialFile::SequentialFile(const std::string& path)
    : file_(ReadComponentFile(path)), bytes_(*file_) {}

void SequentialFile::Seek(LONG position) {
  if (position < 1) Raise(Failure::InvalidArgument);
  // Position 1 is index 0. A position beyond the file is cut to its size, so the next read raises
  // instead of indexing outside the bytes.
  next_ = std::min<std::size_t>(static_cast<std::size_t>(position - 1), bytes_.size());
}

LONG SequentialFile::Position() const { return static_cast<LONG>(next_ + 1); }

bool SequentialFile::AtEnd() const {
  for (std::size_t i = next_; i < bytes_.size(); ++i) {
    if (!IsBlank(bytes_[i]) && !IsLineEnd(bytes_[i])) return false;
  }
  return true;
}

std::string SequentialFile::ReadText() {
  SkipBlanks();
  if (next_ >= bytes_.size()) Raise(Failure::InputPastEndOfFile);
  std::string field;
  if (bytes_[next_] == '"') {
    const std::size_t start = next_ + 1;
    // With no closing quote, find gives npos and the field runs to the end of the file, line ends
    // included.
    const std::size_t close = std::min(bytes_.find('"', start), bytes_.size());
    field = std::string(bytes_.substr(start, close - start));
    next_ = std::min(close + 1, bytes_.size());
    // Anything between the closing quote and the delimiter is not part of the field.
    while (next_ < bytes_.size() && bytes_[next_] != ',' && !IsLineEnd(bytes_[next_])) ++next_;
  } else {
    const std::size_t start = next_;
    while (next_ < bytes_.size() && bytes_[next_] != ',' && !IsLineEnd(bytes_[next_])) ++next_;
    field = std::string(bytes_.substr(start, next_ - start));
    // For an empty field find_last_not_of gives npos, and npos + 1 wraps to 0, so erase still gets
    // a valid index.
    field.erase(field.find_last_not_of(" \t") + 1);
  }
  SkipDelimiter();
  return field;
}

SHORT SequentialFile::ReadShort() { return ToShort(LeadingNumber(ReadText())); }

void SequentialFile::SkipBlanks() {
  while (next_ < bytes_.size() && IsBlank(bytes_[next_])) ++next_;
}

void SequentialFile::SkipDelimiter() {
  if (next_ >= bytes_.size()) return;
  if (bytes_[next_] == ',') {
    ++next_;
  } else if (bytes_[next_] == '\r') {
    ++next_;
    // CR LF is one delimiter; left in place, the LF would be read as an extra empty field.
    if (next_ < bytes_.size() && bytes_[next_] == '\n') ++next_;
  } else if (bytes_[next_] == '\n') {
    ++next_;
  }
}

ControlLine ReadControlLine(SequentialFile& file) {
  ControlLine line;
  line.parentLevel = file.ReadText();
  line.mandatory = file.ReadShort();
  line.element = file.ReadText();
  line.include = file.ReadShort();
  line.repeat = file.ReadText();
  line.source = file.ReadText();
  return line;
}
