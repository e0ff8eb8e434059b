#pragma once
// What names and contents the nodes of a document may hold, so that the saved text
// always reads back as the same tree. Private to platform/xml; texts are UTF-8.

#include <pugixml.hpp>

#include <string_view>

// Throw XmlError when the name, or the content of a node of the given kind, would not
// read back. A name starts with a letter, "_" or ":" and goes on with those, digits, "-"
// and "."; characters beyond ASCII count as letters. CDATA cannot hold "]]>", a
// processing instruction "?>", a comment "--"; nothing holds NUL. Attribute values
// follow the rule of text.
void RequireXmlName(std::string_view name);
void RequireContentFits(pugi::xml_node_type type, std::string_view content);
