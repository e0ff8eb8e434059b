#pragma once
// What every forms-data XML file shares, whether it holds one form or a set: its root
// and the root's namespace, the address newer templates come from, the escapes of its
// texts, how its numbers and template names are read, how large it may be, and how its
// bytes are read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/xml_document.h"

// Far above the largest return; a file over it is refused before it is read.
inline constexpr std::size_t kMaxFormsDataBytes = std::size_t{64} << 20;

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

// The file nests three levels of elements (the root, Form, Field); readers have always
// taken forms wrapped in other elements too, so a few more levels are allowed. A text
// read takes in all that lies below it, so a file nested without end would cost the
// square of its size.
inline constexpr int kMaxFormsDataDepth = 8;

// Why `document` holds no forms-data root: "Unable to open file\n" when it has no element,
// followed by where and why its text did not parse when it did not; "documentElement is
// not <...> (...)\n" for another element; "Unable to open file\n" and the first element
// too deep when its elements nest deeper than kMaxFormsDataDepth; empty when it holds one.
std::string FormsDataRootFault(const XmlDocument& document);

// A decimal integer of 32 bits, signed or not, blanks around it allowed, as its bits;
// nothing for any other text.
std::optional<std::uint32_t> ParseFormsDataNumber(const std::string& text);

// The template a file names is a file of the forms folder: only the name's last
// component, after "/" or a backslash, is kept.
std::string TemplateFileName(std::string_view name);

// Loads the bytes of a forms-data file into `document`. Files are UTF-8, but earlier
// writers wrote the single-byte code page without naming it: bytes that are not UTF-8,
// under a declaration that names no encoding, are read as Windows-1252.
bool LoadFormsDataXml(XmlDocument& document, std::string_view bytes);
