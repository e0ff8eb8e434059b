#include "forms/box_text.h"

#include <cstring>

CBoxText& CBoxText::operator=(const CBoxText& other) {
  if (this != &other) *this = other.text_ ? other.text_.get() : nullptr;
  return *this;
}

CBoxText& CBoxText::operator=(const char* text) {
  if (text == nullptr || *text == '\0') {
    text_.reset();
    return *this;
  }
  // Copied before the old text goes, which may be where `text` points.
  const std::size_t length = std::strlen(text);
  auto copy = std::make_unique<char[]>(length + 1);
  std::memcpy(copy.get(), text, length + 1);
  text_ = std::move(copy);
  return *this;
}
