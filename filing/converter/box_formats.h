#pragma once
// The text rules of the box format keywords, on box texts already read.

#include <string>
#include <string_view>

// Formats the box reads with: "#0.00" for amounts, "YYYY-MM-DD" for dates, or "~" and
// characters to remove.
inline constexpr char kMoneyFormat[] = "#0.00";
inline constexpr char kDateFormat[] = "YYYY-MM-DD";
inline constexpr char kNoBarFormat[] = "~|";

// A non-empty box text in a format; text that is no amount or date stays as it is.
std::string FormatBoxText(std::string_view text, std::string_view format);

// ADDRESS: line n of the text (from 1), lines ending in CR LF, trimmed; empty past the
// last line. A line number below 1 fails.
std::string AddressLine(std::string_view text, double lineNumber);
// SPLIT: piece n of the text cut at "|" (from 0); empty past the last piece. A negative
// piece number fails.
std::string SplitPiece(std::string_view text, double pieceNumber);
// TICKBOX: "?", "N" or "n" give "no", "Y" or "y" "yes"; anything else stays.
std::string TickBoxText(std::string_view text);
// MARITALSTRING: the letter of the first status word found in the (upper-case) text, in
// the order married, single, widowed, divorced, separated; empty when none is found.
std::string MaritalStatusLetter(std::string_view upperText);
// CUSTOM1: exactly ten decimal figures.
bool IsTaxReference(std::string_view text);
// ADDINF: the text in lines of at most 110 characters as the message measures them
// (see EscapeXMLText), each line ending in CR LF; empty for a text of carriage returns.
std::string WrapAdditionalInformation(std::string_view text);
