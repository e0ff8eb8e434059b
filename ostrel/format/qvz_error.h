#pragma once
// Why a .qvz file cannot be read, with the result code the engine answers for it.

#include "platform/com/hresult.h"

#include <stdexcept>
#include <string>

class QvzError : public std::runtime_error {
 public:
  QvzError(HRESULT result, const std::string& message)
      : std::runtime_error(message), result_(result) {}

  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};
