#pragma once
// CArchiveException, raised when a stored program cannot be read.

#include <stdexcept>

namespace Tolk {

class CArchiveException : public std::runtime_error {
 public:
  enum class Cause {
    kBadSchema,  // a version word other than the one this engine writes
    kEndOfFile,  // the stored form ends inside an item
    kBadFormat,  // a count, a name or trailing bytes that cannot belong to a program
  };

  CArchiveException(Cause cause, const char* what) : std::runtime_error(what), cause_(cause) {}
  Cause GetCause() const { return cause_; }

 private:
  Cause cause_;
};

}  // namespace Tolk
