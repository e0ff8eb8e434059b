#pragma once
// Lays out a .qvz file's XML for people: each element on a line of its own, indented
// by depth. Text that is already there is left alone.

#include "platform/xml/xml_document.h"

void LayOutXml(XmlDocument& xml);
