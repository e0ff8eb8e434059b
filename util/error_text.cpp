/*
 * Fetches error texts by number; the forms without a number read errno, so call them before
 * anything else can change it.
 */
#include "util/error_text.h"

#include "util/in_place_text.h"
#include "util/system_error_text.h"

#include <cerrno>
#include <cstring>

std::string GetLastErrorString() { return Gantry::internal::SystemErrorText(errno); }

std::string GetLastErrorString(int errorCode) { return Gantry::internal::SystemErrorText(errorCode); }

int GetLastErrorString(char* buffer, int size) {
  const std::string text = Gantry::internal::SystemErrorText(errno);
  // Without room nothing is written, not even a terminator.
  if (size <= 0) return 0;
  strnzcpy(buffer, text.c_str(), static_cast<std::size_t>(size));
  // Counts what is in the buffer after the cut.
  return static_cast<int>(std::strlen(buffer));
}

std::string GetExceptionErrorMessage(const std::exception& error) {
  constexpr std::size_t kMessageRoom = 1023;
  return std::string(error.what()).substr(0, kMessageRoom);
}
