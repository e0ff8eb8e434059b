#pragma once
// Elements of the message as control files name them: "Name", or "Name^a=1&b=2" for an
// element with attributes.

#include "platform/xml/xml_node.h"

#include <string_view>

// Appends the element as the parent's last child; a null element when it failed (the
// failure has been shown).
XmlNode AddElement(std::string_view specification, const XmlNode& parent);
// Items without "=" are skipped; anything after a second "=" is dropped.
void SetAttributes(XmlNode& element, std::string_view list);
