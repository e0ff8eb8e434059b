/*
 * Converts between a text's bytes and an element's mixed content. Writing cuts the text at its
 * control bytes into text nodes and code elements; reading joins the same pieces in child order,
 * so the order of the children is the order of the bytes.
 */
#include "tools/qvfgen/coded_text.h"

#include "tools/qvfgen/description_error.h"

#include <charconv>

namespace {

constexpr char kCode[] = "c";

bool IsCoded(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass for
  // codes.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 && c != '\t' && c != '\n';
}

char ReadCode(const XmlNode& code) {
  const std::string value = code.GetAttribute("code").value_or("");
  unsigned number = 0;
  // A missing code leaves an empty string, which from_chars refuses; the check of the end refuses
  // trailing characters, as in "2x".
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (error != std::errc() || end != value.data() + value.size() || number >= 32 ||
      code.Attributes().size() != 1 || code.FirstChild()) {
    throw DescriptionError("<c> needs only a code from 0 to 31, not \"" + value + "\"");
  }
  return static_cast<char>(number);
}

}  // namespace

std::string ReadCodedText(const XmlNode& element) {
  std::string text;
  for (const XmlNode& child : element.ChildNodes()) {
    switch (child.Type()) {
      case XmlNodeType::Text:
      case XmlNodeType::CdataSection:
        text += child.Text();
        break;
      case XmlNodeType::Element:
        if (child.Name() != kCode) {
          throw DescriptionError("<" + element.Name() + "> holds text, not <" + child.Name() + ">");
        }
        text += ReadCode(child);
        break;
      // Comments and the like add no bytes to the text.
      default:
        break;
    }
  }
  return text;
}

void AppendCodedText(XmlDocument& document, XmlNode& element, std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsCoded(text[end])) ++end;
    // "A", byte 2, "B" gives a text node, <c code="2"/> and a text node; two codes in a row leave
    // no empty node between them.
    if (end > start) element.AppendChild(document.CreateTextNode(text.substr(start, end - start)));
    if (end == text.size()) break;
    XmlNode code = element.AppendChild(document.CreateElement(kCode));
    code.SetAttribute("code", std::to_string(static_cast<unsigned char>(text[end])));
    start = end + 1;
  }
}
