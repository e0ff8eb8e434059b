/*
 * Builds the texts shown when a form file or a COM call fails. The exception composes its whole
 * text when constructed, so what and GetErrorText only hand out a finished string.
 */
#include "forms/ff_file_exception.h"

#include "util/format_text.h"

#include <algorithm>
#include <cstring>

using Gantry::internal::FormatString;

namespace {

std::string ErrorText(int code, const char* message) {
  return code == CFFFileException::xmlError ? FormatString("XML Error:- %s", message) : message;
}

// Goes through 32 bits first: where long has 64, a negative result such as 0x80004005 would
// otherwise print as FFFFFFFF80004005.
unsigned long Unsigned(HRESULT result) {
  return static_cast<unsigned long>(static_cast<std::uint32_t>(result));
}

// The words the system gives a result code no component has described.
std::string SystemTextOf(HRESULT result) {
  return FormatString("Unknown error 0x%08lX", Unsigned(result));
}

}  // namespace

// text_ is built from message_, so message_ must stay declared before it.
CFFFileException::CFFFileException(int code, const char* message)
    : code_(code), message_(message), text_(ErrorText(code, message_)) {}

CFFFileException::~CFFFileException() = default;

int CFFFileException::GetErrorText(char* buffer, int size, unsigned* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  if (buffer == nullptr || size <= 0) return 1;
  // A size of 5 takes 4 characters and the NUL; a size of 1 gives an empty text.
  const std::size_t copied = std::min(text_.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text_.data(), copied);
  buffer[copied] = '\0';
  return 1;
}

void ThrowFFFileException(int code, const char* message) {
  throw CFFFileException(code, message);
}

std::string ComErrorText(std::string_view prefix, const ComErrorDetails& error) {
  std::string text(prefix);
  if (!prefix.empty()) text += ":\n";
  if (!error.description.empty()) {
    text += error.description + FormatString("(%08lx)", Unsigned(error.result));
  } else {
    text += SystemTextOf(error.result);
  }
  if (!error.source.empty()) text += "\n Source: " + error.source;
  return text;
}
