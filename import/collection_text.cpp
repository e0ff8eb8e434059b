/*
 * Writes numbers and length-prefixed texts, each closed by a comma, and reads them back from the
 * front of a view. A Reader moves its position forward and leaves the text alone; ReadText takes
 * its length through ReadNumber. RequireRest and ClaimUnbackedValues consume nothing: they let a
 * caller test a count before making room for it.
 */
#include "import/collection_text.h"

#include <cstdint>

#include "platform/docview/class_library_exceptions.h"

namespace collection_text {

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AppendNumber(std::string& text, long number) {
  text += std::to_string(number);
  text += ',';
}

void AppendText(std::string& text, std::string_view value) {
  // The length lets a value hold commas itself: "a,b" is stored as "3,a,b,".
  AppendNumber(text, static_cast<long>(value.size()));
  text += value;
  text += ',';
}

namespace {

// Rows that no text backs are legitimate (rows added to a collection of collections),
// but a damaged count must not claim unbounded memory.
constexpr long long kUnbackedValueLimit = 1 << 20;

}  // namespace

Reader::Reader(std::string_view text) : m_text(text), m_unbackedValues(kUnbackedValueLimit) {}

long Reader::ReadNumber() {
  std::string_view rest = Rest();
  std::size_t at = 0;
  while (at < rest.size() && IsBlank(rest[at])) ++at;
  bool negative = false;
  if (at < rest.size() && (rest[at] == '+' || rest[at] == '-')) negative = rest[at++] == '-';
  std::size_t digits = at;
  // Saturates at the 32-bit bounds, as the stored form's numbers always were 32-bit.
  long long magnitude = 0;
  for (; at < rest.size() && IsDigit(rest[at]); ++at) {
    // Once past the 32-bit bound the value stops growing, so a long run of digits cannot overflow,
    // yet the loop still walks on to the comma.
    if (magnitude <= INT32_MAX) magnitude = magnitude * 10 + (rest[at] - '0');
  }
  if (at == digits || at >= rest.size() || rest[at] != ',') {
    throw CArchiveException(CArchiveException::badIndex, "CMember");
  }
  m_position += at + 1;
  long long value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<long>(value);
}

std::string Reader::ReadText(const char* archiveName) {
  long length = ReadNumber();
  // Equal lengths fail too, since the closing character needs a place: "3,abc" leaves 3 characters
  // for a length of 3 and is refused.
  if (length < 0 || static_cast<unsigned long>(length) >= Rest().size()) {
    throw CArchiveException(CArchiveException::badIndex, archiveName);
  }
  std::string text(Rest().substr(0, static_cast<std::size_t>(length)));
  m_position += static_cast<std::size_t>(length) + 1;
  return text;
}

void Reader::RequireRest(long long characters, const char* archiveName) const {
  if (characters < 0 || characters > static_cast<long long>(Rest().size())) {
    throw CArchiveException(CArchiveException::badIndex, archiveName);
  }
}

void Reader::ClaimUnbackedValues(long long count, const char* archiveName) {
  if (count < 0 || count > m_unbackedValues) {
    throw CArchiveException(CArchiveException::badIndex, archiveName);
  }
  // The allowance is not refilled: of two claims of 600000 on one reader, the second fails.
  m_unbackedValues -= count;
}

}  // namespace collection_text
