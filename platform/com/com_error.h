#pragma once
// The COM support classes' failure: a call that returned a failing HRESULT, raised as
// an exception by wrappers that give their callers no result code.

#include "platform/com/hresult.h"

#include <cstdio>
#include <exception>

class ComError : public std::exception {
 public:
  explicit ComError(HRESULT result) : result_(result) {
    std::snprintf(text_, sizeof text_, "COM error %08lx", static_cast<unsigned long>(
                                                              static_cast<std::uint32_t>(result)));
  }
  HRESULT Error() const { return result_; }
  const char* what() const noexcept override { return text_; }

 private:
  HRESULT result_;
  char text_[32];
};
