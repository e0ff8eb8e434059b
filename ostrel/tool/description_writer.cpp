/*
 * Walks the XML from the document element down and writes one line for each element, parents
 * before their children. Depth is passed down the recursion and becomes the indent, which is what
 * ties a child to its parent when the text is read back.
 */
#include "ostrel/tool/description_writer.h"

#include "ostrel/tool/description_words.h"

namespace {

constexpr std::size_t kIndentStep = 2;

void AppendElement(std::string& out, const XmlNode& element, std::size_t depth) {
  // At depth 2 the line starts with four spaces.
  out.append(depth * kIndentStep, ' ');
  out += element.Name();
  for (const XmlAttribute& attribute : element.Attributes()) {
    out += ' ' + attribute.name + '=' + WordFor(attribute.value);
  }
  // Only a field holds text; elsewhere text is layout.
  if (element.Name() == kValueElement && !element.Text().empty()) {
    out += ' ' + std::string(kValueKey) + '=' + WordFor(element.Text());
  }
  out += '\n';
  for (const XmlNode& child : element.ChildNodes()) {
    if (child.Type() == XmlNodeType::Element) AppendElement(out, child, depth + 1);
  }
}

}  // namespace

std::string DescriptionFromXml(const XmlDocument& xml) {
  std::string out;
  AppendElement(out, xml.DocumentElement(), 0);
  return out;
}
