#pragma once
// The filing dialog's readers of Gateway answers held as text: plain tags without
// attributes, entity decoding, the placeholders of its messages, and the identifier
// of the usage-statistics request.

#include <string>
#include <string_view>

class FilingDialog;

enum class TagKind { Opening, Closing };

// "<name>", or "</name>".
std::string MakeTag(std::string_view name, TagKind kind);
// "&lt;", "&gt;", "&apos;", "&quot;", then "&amp;", each in exact case; "&amp;" last,
// so "&amp;lt;" becomes "&lt;".
std::string DecodeEntities(std::string_view text);
// The decoded text between the first "<name>" and the first "</name>", both found
// from the start with letter case ignored; empty when either is missing. "Invalid
// procedure call or argument" when the closing tag stands first.
std::string GetTagValue(std::string_view xml, std::string_view name);
// The prefix and the element "Text" as GetTagValue reads it, decoded together; empty
// when the element is missing.
std::string GetPrefixedText(std::string_view xml, std::string_view prefix);
// When the element is found as GetTagValue finds it: the response box gets a line
// break, the label and the decoded value, with nothing between the two.
void AppendTagLine(FilingDialog& dialog, std::string_view xml, std::string_view name,
                   std::string_view label);
// "%AY%" becomes the year of assessment, then "%FD%" the filing date; exact case.
std::string ExpandPlaceholders(std::string_view text, std::string_view filingDate);
// Characters 5-6, 3-4, 9-10, 1-2 and 7-8 of the tax reference (those that exist),
// read as a number, plus 12345, in decimal.
std::string MakeStatsID(std::string_view utr);
