/*
 * Turns the bytes of a forms-data file into a document, checks that document, and converts the
 * texts, numbers and template names found in it. LoadFormsDataXml comes first, as it picks the
 * encoding; FormsDataRootFault then reads the loaded tree or the parse error left behind. The
 * escape functions come in pairs that share one replacing routine, so both directions use the same
 * constants.
 */
#include "forms/forms_data_format.h"

#include "platform/text/encoding.h"
#include "util/format_text.h"

#include <cerrno>
#include <cstdlib>

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kLineBreakEscape = "#xD#xA";
constexpr std::string_view kCdataEnd = "]]>";
constexpr std::string_view kCdataEndEscape = "#x5D#x5D#x3d";

// Case matters: only the exact escape is undone.
std::string ReplaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
  // Each search resumes behind the last match, so replacements are never searched themselves. In
  // "]]]>" the match for "]]>" starts at the second bracket and the first is copied as it is. An
  // empty sought text would never advance the loop.
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(sought); at != std::string_view::npos;
       at = text.find(sought, from)) {
    result.append(text.substr(from, at - from)).append(replacement);
    from = at + sought.size();
  }
  result.append(text.substr(from));
  return result;
}

// The declaration, when the text begins with one, names an encoding.
bool NamesAnEncoding(std::string_view bytes) {
  // The declaration has to start at the very first byte. Without a closing "?>" the whole text is
  // searched.
  if (!bytes.starts_with("<?xml")) return false;
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  return declaration.find("encoding") != std::string_view::npos;
}

// The first element, in document order, deeper than kMaxFormsDataDepth with the root at
// level 1; null when there is none. Nothing below that level is visited.
XmlNode TooDeepElement(const XmlNode& root) {
  // The walk follows child, sibling and parent links instead of recursing, so deep nesting costs
  // no stack. With a limit of 8, an element at level 9 is returned before its children are looked
  // at, while a text at level 9 is passed over.
  XmlNode node = root;
  int level = 1;
  for (;;) {
    if (node.Type() == XmlNodeType::Element) {
      if (level > kMaxFormsDataDepth) return node;
      if (const XmlNode child = node.FirstChild()) {
        node = child;
        ++level;
        continue;
      }
    }
    for (;;) {
      // Tested before the sibling step, so the walk ends at the root and does not stray into nodes
      // that follow it.
      if (node == root) return XmlNode();
      if (const XmlNode sibling = node.NextSibling()) {
        node = sibling;
        break;
      }
      node = node.Parent();
      --level;
    }
  }
}

}  // namespace

std::string EscapeLineBreaks(std::string_view text) {
  return ReplaceAll(text, kLineBreak, kLineBreakEscape);
}

std::string RestoreLineBreaks(std::string_view text) {
  return ReplaceAll(text, kLineBreakEscape, kLineBreak);
}

std::string EscapeCdataEnd(std::string_view text) {
  return ReplaceAll(text, kCdataEnd, kCdataEndEscape);
}

std::string RestoreCdataEnd(std::string_view text) {
  return ReplaceAll(text, kCdataEndEscape, kCdataEnd);
}

std::string FormsDataRootFault(const XmlDocument& document) {
  const XmlNode root = document.DocumentElement();
  if (!root) {
    const XmlParseError& error = document.ParseError();
    // Without a reason there is no parse position to report, so the message stays general.
    if (error.reason.empty()) return "Unable to open file\n";
    return Gantry::internal::FormatString(
        "Unable to open file\nThe file is cut short or malformed: %s at line %ld, column %ld\n",
        error.reason.c_str(), error.line, error.column);
  }
  if (root.Name() != kFormsDataRoot) {
    return Gantry::internal::FormatString("documentElement is not <%s> (%s)\n", kFormsDataRoot,
                                          root.Name().c_str());
  }
  if (const XmlNode tooDeep = TooDeepElement(root)) {
    return Gantry::internal::FormatString(
        "Unable to open file\nIts elements nest more than %d levels deep, first at <%s>\n",
        kMaxFormsDataDepth, tooDeep.Name().c_str());
  }
  return {};
}

std::optional<std::uint32_t> ParseFormsDataNumber(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtoll sets errno only on failure, so an old ERANGE would otherwise refuse a good number.
  errno = 0;
  const long long value = std::strtoll(start, &end, 10);
  while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
  // The 64-bit value allows one check for both signed and unsigned input: "-1" and "4294967295"
  // give the same bits, and "4294967296" is refused.
  if (end == start || *end != '\0' || errno == ERANGE || value < INT32_MIN || value > UINT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::string TemplateFileName(std::string_view name) {
  // "forms\A1.qvf" gives "A1.qvf"; a name that ends in a separator gives an empty string.
  const std::size_t slash = name.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

bool LoadFormsDataXml(XmlDocument& document, std::string_view bytes) {
  if (FindMalformedUtf8(bytes) != std::string_view::npos && !NamesAnEncoding(bytes)) {
    return document.LoadXml(bytes);  // the document's own texts are Windows-1252
  }
  // Plain ASCII and well-formed UTF-8 arrive here, as do malformed bytes whose declaration names
  // an encoding.
  return document.LoadUtf8(bytes);
}
