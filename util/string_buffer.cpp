/*
 * Grows a string to a requested length, lends out its storage and trims it on destruction.
 */
#include "util/string_buffer.h"

#include <cstring>
#include <stdexcept>

CStringBuffer::CStringBuffer(std::string& text) : CStringBuffer(text, static_cast<int>(text.size())) {}

CStringBuffer::CStringBuffer(std::string& text, int length) : length_(length), text_(&text) {
  if (length < 0) throw std::invalid_argument("CStringBuffer: negative length");
  if (text.size() < static_cast<std::size_t>(length)) text.resize(static_cast<std::size_t>(length));
  // Taken after the resize, which can move the characters.
  buffer_ = text.data();
}

// Zeros added by growing and never overwritten are trimmed too.
CStringBuffer::~CStringBuffer() { text_->resize(std::strlen(text_->c_str())); }
