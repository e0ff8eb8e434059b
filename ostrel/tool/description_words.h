#pragma once
// The words of a description line: `name=value`, the value bare or in double quotes.
// A field's text is written as its `value`.

#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr std::string_view kValueKey = "value";
inline constexpr std::string_view kValueElement = "field";

class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value as a word: bare when that reads back the same, else in double quotes with
// \" \\ \n \r \t and \xHH for other control characters.
std::string WordFor(std::string_view value);

// Reads one value at the start of `rest` and removes it; DescriptionError for an
// unclosed quote or an unknown escape.
std::string ReadWord(std::string_view& rest);
