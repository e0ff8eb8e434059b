#pragma once
// Pictures in descriptions: the tool writes a picture's metafile itself from its
// records, with the header and the end record made for them:
//   <metafile objects="1">
//     <record function="02FC" parameters="0000 00FF 0000 0000"/>
//   </metafile>
// Function and parameter words are hexadecimal; the header is of type 1 (memory),
// version 0x0300, with the object count given (default 0).

#include "platform/xml/xml_document.h"

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> ReadMetaFileDescription(const XmlNode& metafile, const std::string& where);
// Appends the <metafile> of the bits to `picture`, indented at `depth`; DescriptionError
// when the bits are not what a description would make of their own records.
void AppendMetaFileDescription(XmlDocument& document, XmlNode& picture,
                               const std::vector<std::uint8_t>& bits, const std::string& where,
                               int depth);
