#pragma once
// The pieces of the collections' text form: numbers as "12," and texts as "3,abc,".

#include <cstddef>
#include <string>
#include <string_view>

namespace collection_text {

// The fewest characters a stored row value takes: "0,,".
constexpr long long kShortestValue = 3;

// "%d," of the number.
void AppendNumber(std::string& text, long number);
// The length in bytes, a comma, the bytes and a comma.
void AppendText(std::string& text, std::string_view value);

// Reads from the front of a text. Every count is checked against what is left of the
// text before anything is taken or made for it, so damaged text cannot reach past its
// end or ask for unbounded memory. Failures throw CArchiveException.
class Reader {
 public:
  explicit Reader(std::string_view text);

  // A decimal number (leading blanks and a sign allowed, 32-bit range) followed by ",".
  // Anything else fails with badIndex naming "CMember".
  long ReadNumber();
  // A length n, n bytes and one more character (the closing comma, whatever it is). A
  // negative length, or one that the rest of the text cannot hold, fails with badIndex
  // naming `archiveName`.
  std::string ReadText(const char* archiveName);
  // Fails with badIndex naming `archiveName` unless the rest of the text has at least
  // `characters` characters.
  void RequireRest(long long characters, const char* archiveName) const;
  // Claims room for `count` values or rows that no text backs (the row values of
  // nested collections, the rows of a collection without plain members), out of a
  // fixed allowance for the whole read; fails with badIndex naming `archiveName` when
  // the allowance is spent.
  void ClaimUnbackedValues(long long count, const char* archiveName);

  std::string_view Rest() const { return m_text.substr(m_position); }
  void Skip(std::size_t count) { m_position += count; }
  std::size_t Consumed() const { return m_position; }

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
  long long m_unbackedValues;
};

// Removes what `reader` consumed from the front of `text` when it goes, also when the
// read fails, since every read removes what it read.
class ConsumeOnExit {
 public:
  ConsumeOnExit(std::string& text, const Reader& reader) : m_text(text), m_reader(reader) {}
  ~ConsumeOnExit() { m_text.erase(0, m_reader.Consumed()); }
  ConsumeOnExit(const ConsumeOnExit&) = delete;
  ConsumeOnExit& operator=(const ConsumeOnExit&) = delete;

 private:
  std::string& m_text;
  const Reader& m_reader;
};

}  // namespace collection_text
