/*
 * Turns date serials into day-first text and reads several written forms back. Reading runs in
 * three stages: Tokenize cuts the text into numbers, words and marks, DateTextReader consumes them
 * from left to right as a date and then a time, and dao::JoinDate makes the serial from the parts.
 * The reader settles which number is the year, month or day but leaves date ranges to JoinDate.
 * Text counts as read only when no token is left over.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/dao/date_time.h"
#include "platform/dao/ole_date.h"

namespace {

using dao::DateParts;

// The text is a view into the caller's string, which must outlive the tokens. Its length matters
// as well as its value: it tells "05" from "2005" as a year.
struct Token {
  enum Kind { Number, Word, Mark } kind;
  std::string_view text;
  int value = 0;  // of a number
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Changes ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// No field of a date has more than four figures; refusing longer numbers also keeps
// their value from overflowing.
std::optional<std::vector<Token>> Tokenize(std::string_view text) {
  // Blanks end a token but leave none behind, so "5 Mar 2024" and "5Mar2024" give the same three
  // tokens.
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    if (IsBlank(text[i])) {
      ++i;
    } else if (IsDigit(text[i])) {
      int value = 0;
      while (i < text.size() && IsDigit(text[i])) {
        // Reached at a fifth figure, which refuses the whole text.
        if (i - start == 4) return std::nullopt;
        value = value * 10 + (text[i++] - '0');
      }
      tokens.push_back({Token::Number, text.substr(start, i - start), value});
    } else if (IsLetter(text[i])) {
      while (i < text.size() && IsLetter(text[i])) ++i;
      tokens.push_back({Token::Word, text.substr(start, i - start)});
    } else if (std::string_view("/-.,:").find(text[i]) != std::string_view::npos) {
      tokens.push_back({Token::Mark, text.substr(i++, 1)});
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// 1 to 12 for a month's full name or its first three letters, else 0.
int MonthOfWord(std::string_view word) {
  for (int month = 1; month <= 12; ++month) {
    std::string_view name = dao::kMonthNames[month - 1];
    // Nothing between the two lengths matches: "Sep" and "September" are months, "Sept" is not.
    if (SameWord(word, name) || SameWord(word, name.substr(0, 3))) return month;
  }
  return 0;
}

// Years written with one or two figures fall in 1930-2029.
int FullYear(const Token& year) {
  // Goes by the figures written, not the value: "29" is 2029 and "30" is 1930, but "0029" stays
  // 29.
  if (year.text.size() > 2) return year.value;
  return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

// Reads one token list once; m_next moves forward only. Each step leaves what it cannot use, and
// Read refuses the text if anything remains.
class DateTextReader {
 public:
  explicit DateTextReader(std::vector<Token> tokens) : m_tokens(std::move(tokens)) {}

  bool Read(DateParts* parts) {
    return ReadDate(parts) && ReadTime(parts) && m_next == m_tokens.size();
  }

 private:
  const Token* Peek(std::size_t ahead = 0) const {
    return m_next + ahead < m_tokens.size() ? &m_tokens[m_next + ahead] : nullptr;
  }
  bool IsMark(const Token* token, std::string_view marks) const {
    return token != nullptr && token->kind == Token::Mark &&
           marks.find(token->text[0]) != std::string_view::npos;
  }
  // A number followed by a colon is an hour, which is how ReadDate knows where to stop.
  bool StartsTime() const {
    return Peek() != nullptr && Peek()->kind == Token::Number && IsMark(Peek(1), ":");
  }

  // Up to three numbers and month names, each pair apart by blanks or one mark.
  bool ReadDate(DateParts* parts) {
    std::vector<Token> fields;
    while (Peek() != nullptr && !StartsTime() && fields.size() < 3) {
      // At most one mark is skipped, and only after a field, so "1//2/2024" and a leading "/" fail
      // on the next line's test.
      if (!fields.empty() && IsMark(Peek(), "/-.,")) ++m_next;
      const Token* field = Peek();
      if (field == nullptr || field->kind == Token::Mark) return false;
      if (field->kind == Token::Word && MonthOfWord(field->text) == 0) return false;
      fields.push_back(*field);
      ++m_next;
    }
    if (fields.empty()) return true;  // a time alone lies on day 0
    // A date needs all its fields: "5/3 14:30" stops at the hour with two of them and is refused.
    if (fields.size() != 3) return false;
    const Token& first = fields[0];
    const Token& second = fields[1];
    const Token& third = fields[2];
    if (first.kind == Token::Word && second.kind == Token::Number && third.kind == Token::Number) {
      return SetDate(parts, FullYear(third), MonthOfWord(first.text), second.value);
    }
    if (first.kind == Token::Number && second.kind == Token::Word && third.kind == Token::Number) {
      return SetDate(parts, FullYear(third), MonthOfWord(second.text), first.value);
    }
    if (first.kind != Token::Number || second.kind != Token::Number || third.kind != Token::Number) {
      return false;
    }
    // More than two figures in front mean year first: "2024-03-05" is 5 March. Otherwise the day
    // leads, so "05/03/2024" is 5 March too; the month-first order is never tried for numbers
    // alone.
    if (first.text.size() > 2) return SetDate(parts, first.value, second.value, third.value);
    return SetDate(parts, FullYear(third), second.value, first.value);
  }

  // Stores without checking and returns true, so that ReadDate can end with the call.
  static bool SetDate(DateParts* parts, int year, int month, int day) {
    parts->year = year;
    parts->month = month;
    parts->day = day;
    return true;
  }

  // "h:m" or "h:m:s", then "AM" or "PM" for a 12-hour clock.
  bool ReadTime(DateParts* parts) {
    if (Peek() == nullptr) return true;
    int values[3] = {0, 0, 0};
    int count = 0;
    while (count < 3 && Peek() != nullptr && Peek()->kind == Token::Number) {
      values[count++] = Peek()->value;
      ++m_next;
      // The colon is consumed only when a number follows. In "10:30:" the last colon therefore
      // stays behind and makes Read fail.
      if (count < 3 && IsMark(Peek(), ":") && Peek(1) != nullptr && Peek(1)->kind == Token::Number) {
        ++m_next;
      } else {
        break;
      }
    }
    if (count < 2) return false;
    int hour = values[0];
    if (Peek() != nullptr && Peek()->kind == Token::Word) {
      bool afternoon = SameWord(Peek()->text, "PM");
      if (!afternoon && !SameWord(Peek()->text, "AM")) return false;
      if (hour < 1 || hour > 12) return false;
      // Twelve counts as zero before the half day is added: 12 AM gives 0, 12 PM gives 12 and 1 PM
      // gives 13.
      hour = hour % 12 + (afternoon ? 12 : 0);
      ++m_next;
    }
    parts->hour = hour;
    parts->minute = values[1];
    parts->second = values[2];
    return true;
  }

  std::vector<Token> m_tokens;
  std::size_t m_next = 0;
};

}  // namespace

bool DateToText(DATE date, std::string* text) {
  DateParts parts;
  if (!dao::SplitDate(date, &parts)) return false;
  char buffer[32];
  bool dayZero = parts.year == 1899 && parts.month == 12 && parts.day == 30;
  bool midnight = parts.hour == 0 && parts.minute == 0 && parts.second == 0;
  // Day 0 stands for a time without a date, so it is tested before midnight: serial 0 gives
  // "00:00:00", not a date.
  if (dayZero) {
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", parts.hour, parts.minute, parts.second);
  } else if (midnight) {
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", parts.day, parts.month, parts.year);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", parts.day, parts.month,
                  parts.year, parts.hour, parts.minute, parts.second);
  }
  *text = buffer;
  return true;
}

bool DateFromText(std::string_view text, DATE* date) {
  std::optional<std::vector<Token>> tokens = Tokenize(text);
  // Blank text must be refused here, because ReadDate and ReadTime both accept an empty token
  // list.
  if (!tokens || tokens->empty()) return false;
  DateParts parts;
  DateTextReader reader(std::move(*tokens));
  return reader.Read(&parts) && dao::JoinDate(parts, date);
}

bool HasDateShape(std::string_view text, std::string_view shape) {
  // The lengths are compared first because std::equal takes the shape's length for both texts. In
  // a shape 'd' stands for any figure and other characters for themselves.
  return text.size() == shape.size() &&
         std::equal(shape.begin(), shape.end(), text.begin(), [](char wanted, char c) {
           return wanted == 'd' ? IsDigit(c) : c == wanted;
         });
}

bool DateFromIsoText(std::string_view text, DATE* date) {
  // The shape only narrows what is accepted; the four figures in front then make the reader take
  // the year first.
  return (HasDateShape(text, "dddd-dd-dd") || HasDateShape(text, "dddd-dd-dd dd:dd:dd")) &&
         DateFromText(text, date);
}
