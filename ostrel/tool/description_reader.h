#pragma once
// Reading a description: the XML of a .qvz file written as indented lines, one element
// a line, its attributes as `name=value` words and a field's text as its `value`:
//
//   qvz version=1
//     node id=5843 name="Tax Return"
//       field id=6404 type=text value="1 High Street"
//
// A line belongs to the nearest line above it that is indented less. Blank lines and
// lines starting with "#" are skipped. Texts are Windows-1252.

#include "platform/xml/xml_document.h"

#include <string_view>

// The document, without layout; DescriptionError with the line number for a line it
// cannot read. It does not check the .qvz rules (ReadQvz does).
XmlDocument XmlFromDescription(std::string_view description);
