#include "util/message_box.h"

#include "platform/win/presenter.h"
#include "util/format_text.h"

#include <cstdarg>
#include <stdexcept>

int DisplayMessage(HWND owner, const char* caption, UINT type, const char* format, ...) {
  constexpr std::size_t kLongestText = 999;
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = Gantry::internal::FormatText(format, arguments, text);
  va_end(arguments);
  if (!formatted) throw std::invalid_argument("DisplayMessage: text cannot be formatted");
  if (text.size() > kLongestText) text.resize(kLongestText);
  return MessageBoxA(owner, text.c_str(), caption, type);
}
