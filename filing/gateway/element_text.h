#pragma once
// Single elements of a GovTalk message held as text, found by searching for their
// tags rather than by parsing, so that a message is sent exactly as it was written.
// An element starts at the first "<" followed by its name, letter case ignored (so
// a longer name that begins with the same letters matches too). Positions are
// full-size: an element may lie anywhere in an answer of any length.

#include "platform/win/types.h"

#include <string>
#include <string_view>

// The text between the start tag's ">" and the next "</", through TrimXMLValue;
// empty when any of them is missing.
std::string GetElementText(std::string_view xml, std::string_view name);
// The value put just before the first "</" after the element's start, after whatever
// stands there; the message unchanged when either is missing.
std::string InsertElementText(std::string_view xml, std::string_view name, std::string_view value);
// Everything between the start tag's ">" and the next "</" replaced by the value; the
// message unchanged when any of them is missing.
std::string ReplaceElementText(std::string_view xml, std::string_view name, std::string_view value);
// From the element's start, `attribute` and "=" (exact case): the text from one
// character after the "=" (the opening quote) up to the next ">", through
// TrimXMLValue. Empty when the element, the attribute or the ">" is missing.
std::string GetAttributeText(std::string_view xml, std::string_view element,
                             std::string_view attribute);

// Tabs, line ends, spaces and double quotes removed from both ends.
std::string TrimXMLValue(std::string_view text);
// "a" to "z" become "A" to "Z"; every other code comes back unchanged.
SHORT UpperChar(SHORT code);
