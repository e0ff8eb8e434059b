#pragma once
// A text file read field by field, as the control files and "Reserved.csv" are written:
// fields end at a comma or a line end, whatever the lines, so a line with too few
// fields takes the rest from the next one. A field may stand in double quotes (needed
// when it holds a comma); unquoted fields lose the blanks around them.

#include "platform/win/types.h"

#include <memory>
#include <string>
#include <string_view>

class SequentialFile {
 public:
  // "File not found" when the file cannot be read. The bytes come through the
  // component's file reads, so a file read earlier in the same call is not read again.
  explicit SequentialFile(const std::string& path);

  // The bytes read, shared with every other reader of the file in the same call.
  const std::shared_ptr<const std::string>& Contents() const { return file_; }

  // Byte positions count from 1, the first byte of the file.
  void Seek(LONG position);
  LONG Position() const;
  // Nothing but blanks and line ends is left.
  bool AtEnd() const;

  // "Input past end of file" when no field is left.
  std::string ReadText();
  // A field read as a whole number; "Overflow" beyond 16 bits.
  SHORT ReadShort();

 private:
  void SkipBlanks();
  void SkipDelimiter();

  std::shared_ptr<const std::string> file_;
  std::string_view bytes_;
  std::size_t next_ = 0;
};

// One line of a control file.
struct ControlLine {
  std::string parentLevel;  // a level, or anything holding "*" for a line to ignore
  SHORT mandatory = 0;
  std::string element;  // name, then "^" and attributes
  SHORT include = 0;    // 0 for an optional line
  std::string repeat;   // opens or closes a repeat block by its leading number
  std::string source;   // "E#level#repeat name", or a box specification
};

ControlLine ReadControlLine(SequentialFile& file);
