#pragma once
// The one kind of failure inside the component: a number, a source and a description,
// as the error reporting shows them and as a client receives them.

#include "platform/com/hresult.h"

#include <exception>
#include <string>

// The source named in failures the component raises itself.
inline constexpr char kComponentSource[] = "Skeiner";

struct FilingError : std::exception {
  FilingError(LONG number, std::string source, std::string description)
      : number(number), source(std::move(source)), description(std::move(description)) {}
  const char* what() const noexcept override { return description.c_str(); }

  // A run-time failure number (below 65536) or a failing HRESULT.
  LONG number;
  std::string source;
  std::string description;
};

// The run-time failures of the component, numbered as clients have always seen them.
enum class Failure : LONG {
  InvalidArgument = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  InternalError = 51,
  FileNotFound = 53,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  FileAccess = 75,
  ObjectNotSet = 91,
  NotSupported = 438,
};

[[noreturn]] void Raise(Failure failure);
// For a failed COM call: the description from the thread's error information, or
// `fallback` when there is none.
[[noreturn]] void RaiseComFailure(HRESULT result, const char* fallback);
inline void CheckCall(HRESULT result, const char* fallback = "Automation error") {
  if (FAILED(result)) RaiseComFailure(result, fallback);
}

// The failure being handled, inside a catch block, whatever was thrown.
FilingError CurrentFailure();

// The HRESULT a client receives for a failure: a run-time number n becomes
// 0x800A0000 + n, as automation servers have always reported them.
HRESULT HresultOf(LONG number);
