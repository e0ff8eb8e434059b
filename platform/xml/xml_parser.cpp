#include "platform/xml/xml_parser.h"

#include "platform/text/encoding.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Offset of the first byte that does not begin a well-formed UTF-8 character, or npos.
// NUL counts as bad too: pugixml would take it for the end of the text.
std::size_t FindBadCharacter(std::string_view text) {
  const std::size_t malformed = FindMalformedUtf8(text);
  const std::size_t nul = text.substr(0, malformed).find('\0');
  return nul != std::string_view::npos ? nul : malformed;
}

XmlParseError ErrorAt(std::string_view text, std::size_t offset, std::string reason) {
  XmlParseError error{std::move(reason), 1, 1};
  if (offset > text.size()) offset = text.size();
  for (std::size_t i = 0; i < offset; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      ++error.line;
      error.column = 1;
    } else if ((byte & 0xC0) != 0x80) {  // one column per character, not per byte
      ++error.column;
    }
  }
  return error;
}

bool IsWhitespace(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// pugixml offsets point at a node's name; the error points at its "<".
std::size_t MarkupStart(pugi::xml_node node) {
  const std::ptrdiff_t nameOffset = node.offset_debug();
  return nameOffset > 0 ? static_cast<std::size_t>(nameOffset - 1) : 0;
}

// False when memory ran out: the document is then given up as a load that failed.
bool TurnDeclarationIntoInstruction(pugi::xml_document& document, pugi::xml_node declaration) {
  std::string data;
  for (pugi::xml_attribute attribute : declaration.attributes()) {
    if (!data.empty()) data += ' ';
    data = data + attribute.name() + "=\"" + attribute.value() + '"';
  }
  pugi::xml_node instruction = document.insert_child_before(pugi::node_pi, declaration);
  if (!instruction.set_name("xml") || !instruction.set_value(data.c_str())) return false;
  document.remove_child(declaration);
  return true;
}

// The top level of a document holds one element, processing instructions and comments,
// and white space, which is dropped.
XmlParseError CheckTopLevel(pugi::xml_document& document, std::string_view text) {
  pugi::xml_node element;
  std::vector<pugi::xml_node> blanks;
  for (pugi::xml_node node : document.children()) {
    switch (node.type()) {
      case pugi::node_element:
        if (element) return ErrorAt(text, MarkupStart(node), "More than one top-level element");
        element = node;
        break;
      case pugi::node_declaration:
        // "<?xml" must be the very first thing; offsets point at its name.
        if (node.offset_debug() != 2) {
          return ErrorAt(text, static_cast<std::size_t>(node.offset_debug() - 2),
                         "XML declaration not at the start");
        }
        break;
      case pugi::node_pcdata:
        if (IsWhitespace(node.value())) {
          blanks.push_back(node);
          break;
        }
        [[fallthrough]];
      case pugi::node_cdata:
        return ErrorAt(text, static_cast<std::size_t>(node.offset_debug()),
                       "Text outside the document element");
      default:
        break;
    }
  }
  if (!element) return ErrorAt(text, text.size(), "No document element");
  for (pugi::xml_node blank : blanks) document.remove_child(blank);
  if (pugi::xml_node first = document.first_child(); first.type() == pugi::node_declaration) {
    if (!TurnDeclarationIntoInstruction(document, first)) return {"Out of memory"};
  }
  return {};
}

}  // namespace

XmlParseError ParseXml(pugi::xml_document& document, std::string_view utf8,
                       bool preserveWhitespace) {
  document.reset();
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  if (const std::size_t bad = FindBadCharacter(utf8); bad != std::string_view::npos) {
    return ErrorAt(utf8, bad, "Not a UTF-8 character");
  }
  // The fragment mode keeps text outside the document element, so that it is refused
  // above instead of being dropped.
  unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                     pugi::parse_declaration | pugi::parse_fragment;
  if (preserveWhitespace) options |= pugi::parse_ws_pcdata;
  const pugi::xml_parse_result result =
      document.load_buffer(utf8.data(), utf8.size(), options, pugi::encoding_utf8);
  if (!result) {
    const auto offset = static_cast<std::size_t>(result.offset);
    // pugixml reports running out of text at the last character, as whatever it was reading.
    if (offset + 1 >= utf8.size()) return ErrorAt(utf8, utf8.size(), "Unexpected end of input");
    return ErrorAt(utf8, offset, result.description());
  }
  return CheckTopLevel(document, utf8);
}
