#pragma once
// The XML text of a node, in UTF-8. Private to platform/xml.

#include <pugixml.hpp>

#include <string>

// No indentation and no white space of its own, except that each top-level node of a
// document ends with CR LF; `hidden` (the holder of detached nodes) is left out. An
// empty element is written "<name/>"; attributes in double quotes.
std::string WriteXml(pugi::xml_node node, pugi::xml_node hidden);
