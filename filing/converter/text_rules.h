#pragma once
// Small text rules shared by the message writer and the box formats. Texts are
// single-byte (cp1252); "ignoring case" folds the ASCII letters.

#include "platform/win/types.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Cut at every `separator`; an empty text gives no parts at all, so callers counting
// parts see 0 for it.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);
// The part at `index`; "Subscript out of range" when there is none.
const std::string& PartAt(const std::vector<std::string>& parts, LONG index);

// Blanks here are spaces only, as the box texts have always been trimmed.
std::string TrimSpaces(std::string_view text);
std::string TrimTrailingSpaces(std::string_view text);
std::string UpperCase(std::string_view text);
std::size_t FindIgnoringCase(std::string_view text, std::string_view part, std::size_t from = 0);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The text in single quotes, as step texts show values.
std::string QuoteText(std::string_view text);

// The number a text starts with (blanks before it skipped; a sign, figures, a fraction
// after ".", an exponent); 0 when it starts with none.
double LeadingNumber(std::string_view text);
// A text that is a number and nothing else (blanks around it allowed); "Type mismatch"
// for anything else.
double NumberOf(std::string_view text);
// Rounded to a whole number, halves to even; "Overflow" when it does not fit.
SHORT ToShort(double value);
LONG ToLong(double value);

// "<", ">", "'" and the double quote become entities, then every "&" is escaped, those
// of the new entities included: the length of the result is what a text measures in
// the message.
std::string EscapeXMLText(std::string_view text);
// `format` is "~" and the characters to remove, letters ignoring case; a format shorter
// than two characters leaves the text as it is.
std::string StripCharacters(std::string_view text, std::string_view format);
