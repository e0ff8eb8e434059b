/*
 * Checks names and contents as UTF-8 bytes and throws XmlError at a breach, so that callers can
 * test before they touch the tree.
 */
#include "platform/xml/node_rules.h"

#include "platform/text/encoding.h"
#include "platform/xml/xml_error.h"

#include <string>

namespace {

bool IsNameStart(unsigned char c) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass undecoded: for the letter
  // stored as C3 A9, both bytes are accepted.
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameCharacter(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

std::string_view ForbiddenIn(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_cdata:
      return "]]>";
    case pugi::node_pi:
    case pugi::node_declaration:
      return "?>";
    case pugi::node_comment:
      return "--";
    default:
      return {};
  }
}

bool IsXmlName(std::string_view name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!IsNameCharacter(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void RequireXmlName(std::string_view name) {
  if (!IsXmlName(name)) throw XmlError("'" + AnsiFromUtf8(name) + "' is not a valid XML name");
}

void RequireContentFits(pugi::xml_node_type type, std::string_view content) {
  // Contents reach pugixml as C strings, which would end at the first NUL and drop the rest
  // without an error.
  if (content.find('\0') != std::string_view::npos) {
    throw XmlError("XML cannot hold a NUL character");
  }
  const std::string_view forbidden = ForbiddenIn(type);
  if (!forbidden.empty() && content.find(forbidden) != std::string_view::npos) {
    throw XmlError("this node cannot hold \"" + std::string(forbidden) + "\"");
  }
}
