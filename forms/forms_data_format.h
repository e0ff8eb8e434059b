#pragma once
// What every forms-data XML file shares, whether it holds one form or a set: its root
// and the root's namespace, the address newer templates come from, the escapes of its
// texts, and how its bytes are read.

#include <string>
#include <string_view>

#include "platform/xml/xml_document.h"

inline constexpr char kFormsDataRoot[] = "MorvexFormsData";
inline constexpr std::string_view kFormsDataNamespace =
    "http://www.morvexworks.co.uk/formfillerfile";
inline constexpr std::string_view kFormsDataUpdateUrl =
    "http://www.morvexworks.co.uk/downloads/eforms";

// Element texts hold every CR LF pair as "#xD#xA", so that a line break survives readers
// that normalise the white space of texts.
std::string EscapeLineBreaks(std::string_view text);
std::string RestoreLineBreaks(std::string_view text);

// Attachments are CDATA sections, which cannot hold "]]>"; it is written "#x5D#x5D#x3d".
std::string EscapeCdataEnd(std::string_view text);
std::string RestoreCdataEnd(std::string_view text);

// Loads the bytes of a forms-data file into `document`. Files are UTF-8, but earlier
// writers wrote the single-byte code page without naming it: bytes that are not UTF-8,
// under a declaration that names no encoding, are read as Windows-1252.
bool LoadFormsDataXml(XmlDocument& document, std::string_view bytes);
