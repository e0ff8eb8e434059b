#pragma once
// Reads XML text into a pugixml document. Private to platform/xml.

#include "platform/xml/xml_error.h"

#include <pugixml.hpp>

#include <string_view>

// Replaces the content of `document` with the tree of `utf8`, and returns an empty
// reason, or why the text is not a well-formed document (the content is then partial).
// Checks what pugixml lets through: UTF-8 itself, text or a second element outside the
// document element, a declaration that is not at the start. The XML declaration
// becomes a processing instruction "xml", as a built document holds it.
XmlParseError ParseXml(pugi::xml_document& document, std::string_view utf8,
                       bool preserveWhitespace);
