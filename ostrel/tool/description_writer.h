#pragma once
// Writing a description (the form description_reader.h reads) from the XML of a
// .qvz file: its elements and attributes in document order; comments and layout are
// left out. Texts are Windows-1252.

#include "platform/xml/xml_document.h"

#include <string>

std::string DescriptionFromXml(const XmlDocument& xml);
