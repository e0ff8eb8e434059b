#pragma once
// Reading a .qvz file: the XML tree of a `qvz` element holding one root `node`, nodes
// holding nodes and typed `field`s (ostrel/FORMAT.md). Every rule of the format is
// checked here, so that a file the engine opens is whole.

#include "ostrel/format/qvz_file.h"
#include "platform/xml/xml_document.h"

#include <string>

// The format version this reader knows.
inline constexpr int kQvzVersion = 1;

// The file's XML with its white space kept (a text value may be blanks). QvzError with
// OSTREL_E_CANTREAD when the file cannot be read, OSTREL_E_FORMAT when it is not XML.
XmlDocument LoadQvzXml(const std::string& path);

// QvzError with OSTREL_E_FORMAT for XML that breaks the format, OSTREL_E_VERSION for
// a later version; the message names the element and what is wrong with it.
QvzFile ReadQvz(const XmlDocument& xml);
