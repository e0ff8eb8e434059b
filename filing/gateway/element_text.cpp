/*
 * Reads and edits single elements by text search, without building a tree. Reading and replacing
 * share one search for the content's bounds, while insertion needs only the element's start and
 * the next closing tag. The editing functions work on a copy and give it back unchanged when the
 * element is not found, so callers get no signal that nothing was filled in.
 */
#include "filing/gateway/element_text.h"

#include "filing/converter/text_rules.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

std::size_t ElementStart(std::string_view xml, std::string_view name) {
  return FindIgnoringCase(xml, "<" + std::string(name));
}

// Where the element's content lies: from just after its start tag's ">" to its "</".
struct Content {
  std::size_t begin = kNone;
  std::size_t end = kNone;
  // The end is set last, and only when every bound was found, so testing it alone is enough.
  bool Found() const { return end != kNone; }
};

Content FindContent(std::string_view xml, std::string_view name) {
  const std::size_t start = ElementStart(xml, name);
  if (start == kNone) return {};
  const std::size_t close = xml.find('>', start);
  if (close == kNone) return {};
  const std::size_t end = xml.find("</", close);
  if (end == kNone) return {};
  // For a "Class" tag without attributes at position 0, the ">" is at 6 and the content begins at
  // 7; with "ABC" inside, it ends at 10.
  return {close + 1, end};
}

}  // namespace

std::string GetElementText(std::string_view xml, std::string_view name) {
  const Content content = FindContent(xml, name);
  if (!content.Found()) return {};
  return TrimXMLValue(xml.substr(content.begin, content.end - content.begin));
}

std::string InsertElementText(std::string_view xml, std::string_view name, std::string_view value) {
  std::string result(xml);
  const std::size_t start = ElementStart(xml, name);
  if (start == kNone) return result;
  const std::size_t end = xml.find("</", start);
  if (end == kNone) return result;
  return result.insert(end, value);
}

std::string ReplaceElementText(std::string_view xml, std::string_view name,
                               std::string_view value) {
  std::string result(xml);
  const Content content = FindContent(xml, name);
  if (!content.Found()) return result;
  return result.replace(content.begin, content.end - content.begin, value);
}

std::string GetAttributeText(std::string_view xml, std::string_view element,
                             std::string_view attribute) {
  const std::size_t start = ElementStart(xml, element);
  if (start == kNone) return {};
  const std::size_t equals = xml.find(std::string(attribute) + "=", start);
  if (equals == kNone) return {};
  // The character after "=" is taken to be the opening quote.
  const std::size_t begin = equals + attribute.size() + 2;
  const std::size_t end = xml.find('>', begin);
  if (end == kNone) return {};
  return TrimXMLValue(xml.substr(begin, end - begin));
}

std::string TrimXMLValue(std::string_view text) {
  constexpr std::string_view kTrimmed = "\t\n\r \"";
  const std::size_t first = text.find_first_not_of(kTrimmed);
  if (first == kNone) return {};
  // A first kept character exists here, so the last search cannot fail; if they are the same
  // character, the length is 1.
  return std::string(text.substr(first, text.find_last_not_of(kTrimmed) - first + 1));
}

SHORT UpperChar(SHORT code) {
  return code >= 'a' && code <= 'z' ? static_cast<SHORT>(code - 'a' + 'A') : code;
}
