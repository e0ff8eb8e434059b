/*
 * Reads elements out of XML held as plain text, by searching for the tags instead of parsing, and
 * builds texts for the filing dialog and the statistics request. GetTagValue, GetPrefixedText and
 * AppendTagLine share one private search, which returns a view into the caller's text. They decode
 * entities only after the element has been cut out, so an escaped "<" in the content cannot be
 * taken for a tag.
 */
#include "filing/gateway/tag_text.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/filing_dialog.h"

#include <cstdio>
#include <optional>

namespace {

struct Entity {
  const char* text;
  const char* character;
};

// In this order: "&amp;" last, so that an escaped entity stays one.
constexpr Entity kEntities[] = {
    {"&lt;", "<"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"},
};

// The text between the tags as written; nothing when either tag is missing.
std::optional<std::string_view> FindTagText(std::string_view xml, std::string_view name) {
  const std::string opening = MakeTag(name, TagKind::Opening);
  const std::size_t open = FindIgnoringCase(xml, opening);
  const std::size_t close = FindIgnoringCase(xml, MakeTag(name, TagKind::Closing));
  if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  const std::size_t begin = open + opening.size();
  // In "</a><a>" the closing tag is at 0 and begin is 7: the unsigned subtraction would wrap to a
  // huge count, and substr would return the rest of the text.
  if (close < begin) Raise(Failure::InvalidArgument);
  return xml.substr(begin, close - begin);
}

// Pieces of the tax reference by their first character, counted from 1.
constexpr std::size_t kStatsPieces[] = {5, 3, 9, 1, 7};
constexpr double kStatsOffset = 12345;

}  // namespace

std::string MakeTag(std::string_view name, TagKind kind) {
  return (kind == TagKind::Closing ? "</" : "<") + std::string(name) + ">";
}

std::string DecodeEntities(std::string_view text) {
  std::string decoded(text);
  for (const Entity& entity : kEntities)
    decoded = ReplaceAll(decoded, entity.text, entity.character);
  return decoded;
}

std::string GetTagValue(std::string_view xml, std::string_view name) {
  const std::optional<std::string_view> text = FindTagText(xml, name);
  return text ? DecodeEntities(*text) : std::string();
}

std::string GetPrefixedText(std::string_view xml, std::string_view prefix) {
  const std::optional<std::string_view> text = FindTagText(xml, "Text");
  return text ? DecodeEntities(std::string(prefix) + std::string(*text)) : std::string();
}

void AppendTagLine(FilingDialog& dialog, std::string_view xml, std::string_view name,
                   std::string_view label) {
  // Searches directly because GetTagValue returns the same empty text for a missing and for an
  // empty element; here an empty one still adds its label.
  const std::optional<std::string_view> text = FindTagText(xml, name);
  if (!text) return;
  dialog.SetResponseText(dialog.ResponseText() + "\r\n" + std::string(label) +
                         DecodeEntities(*text));
}

std::string ExpandPlaceholders(std::string_view text, std::string_view filingDate) {
  const std::string year = std::to_string(ThisThreadState().yearOfAssessment);
  return ReplaceAll(ReplaceAll(text, "%AY%", year), "%FD%", filingDate);
}

// For "1234567890" the pieces 56, 34, 90, 12 and 78 join to 5634901278, and the result is
// "5634913623".
std::string MakeStatsID(std::string_view utr) {
  std::string figures;
  for (std::size_t first : kStatsPieces) {
    // substr throws when it starts beyond the end, so a short reference skips the pieces it lacks;
    // one of nine characters gives a single character for piece 9.
    if (first <= utr.size()) figures += utr.substr(first - 1, 2);
  }
  // A statistic never stops the filing road: figures too large to read count as none.
  double number = 0;
  try {
    number = LeadingNumber(figures);
  } catch (const FilingError&) {
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", number + kStatsOffset);
  return text;
}
