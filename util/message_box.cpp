/*
 * Formats printf-style text and shows it in a message box, the format coming either from the
 * caller or from the program's string table. Each variadic function closes its argument list
 * before acting on a failed format, so the exception is thrown only after va_end. Both forms of
 * AfxMessageBoxf pass through FormatProgramString and then Show.
 */
#include "util/message_box.h"

#include "platform/win/presenter.h"
#include "platform/win/string_table.h"
#include "util/format_text.h"

#include <cstdarg>
#include <stdexcept>
#include <string>

namespace {

// False when the program has no string `id` or it does not format. It never throws,
// so a variadic caller always reaches its va_end.
bool FormatProgramString(StringId id, std::va_list arguments, std::string& text) {
  const LPCSTR format = FindStringResource(nullptr, id.value);
  return format != nullptr && Gantry::internal::FormatText(format, arguments, text);
}

int Show(UINT type, StringId id, bool formatted, const std::string& text) {
  if (!formatted) {
    // The message gives the id but not which of the two failures it was, a missing string or one
    // that does not format.
    throw std::invalid_argument("AfxMessageBoxf: no string " + std::to_string(id.value) +
                                " to format");
  }
  return AfxMessageBox(text.c_str(), type);
}

}  // namespace

int DisplayMessage(HWND owner, const char* caption, UINT type, const char* format, ...) {
  constexpr std::size_t kLongestText = 999;
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = Gantry::internal::FormatText(format, arguments, text);
  va_end(arguments);
  if (!formatted) throw std::invalid_argument("DisplayMessage: text cannot be formatted");
  // A longer text is cut without notice: 1200 bytes become the first 999.
  if (text.size() > kLongestText) text.resize(kLongestText);
  return MessageBoxA(owner, text.c_str(), caption, type);
}

int AfxMessageBoxf(UINT type, StringId format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = FormatProgramString(format, arguments, text);
  va_end(arguments);
  return Show(type, format, formatted, text);
}

void AfxMessageBoxf(StringId format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = FormatProgramString(format, arguments, text);
  va_end(arguments);
  // The box has one button, so its answer is dropped.
  Show(MB_OK, format, formatted, text);
}
