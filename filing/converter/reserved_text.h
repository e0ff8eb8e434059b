#pragma once
// "Reserved.csv", beside the component: records of a character code (cp1252) and the
// text that stands for that character in the message, such as 163 and "&#163;".

#include <optional>
#include <string>
#include <string_view>

// Every reserved character of a box value becomes its text (letters ignoring case); an
// inserted text is never scanned again. Empty when the failure was shown.
std::string EncodeReserved(std::string_view text);

// Turns back the texts of "Reserved.csv" that XML escaping made "&amp;...": in UTF-8
// text, each "&amp;" followed by a record's text without its leading "&" loses its
// "amp;". One pass from left to right, so an escaped "&amp;amp;#163;" (a user's own
// "&#163;") stays escaped once. Nothing when the failure was shown.
std::optional<std::string> EscapedEncoded(std::string_view text);
