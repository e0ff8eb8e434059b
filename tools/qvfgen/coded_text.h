#pragma once
// Texts in descriptions. A form's texts are single bytes, among them style codes and
// line ends below 32 that XML cannot carry as they are, so an element's text is its
// character data with every byte below 32 other than tab and line feed written as an
// empty element <c code="N"/>:
//   <text style="4">Total <c code="2"/>income<c code="2"/></text>

#include "platform/xml/xml_document.h"

#include <string>
#include <string_view>

// The bytes of the element's text: its text nodes as they stand and its <c> elements.
std::string ReadCodedText(const XmlNode& element);
// Appends the text to the element as text nodes and <c> elements.
void AppendCodedText(XmlDocument& document, XmlNode& element, std::string_view text);
