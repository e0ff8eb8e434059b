#pragma once
// The XML text of a node, in UTF-8. Private to platform/xml.

#include "platform/xml/xml_document.h"

#include <pugixml.hpp>

#include <string>

// No indentation and no white space of its own, except that each top-level node of a
// document ends with a line end (see XmlLineEnds); `hidden` (the holder of detached
// nodes) is left out. An empty element is written "<name/>"; attributes in double quotes.
std::string WriteXml(pugi::xml_node node, pugi::xml_node hidden,
                     XmlLineEnds lineEnds = XmlLineEnds::Windows);
