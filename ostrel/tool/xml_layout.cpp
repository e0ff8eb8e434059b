#include "ostrel/tool/xml_layout.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t kIndentStep = 2;

// LF, as the file is saved with exact line ends: every CR in it stands for a CR of a value.
std::string LineBreak(std::size_t depth) { return "\n" + std::string(depth * kIndentStep, ' '); }

void LayOut(XmlDocument& xml, XmlNode element, std::size_t depth) {
  std::vector<XmlNode> children;
  for (const XmlNode& child : element.ChildNodes()) {
    if (child.Type() == XmlNodeType::Element) children.push_back(child);
  }
  if (children.empty()) return;
  for (const XmlNode& child : children) {
    element.InsertBefore(xml.CreateTextNode(LineBreak(depth + 1)), child);
    LayOut(xml, child, depth + 1);
  }
  element.AppendChild(xml.CreateTextNode(LineBreak(depth)));
}

}  // namespace

void LayOutXml(XmlDocument& xml) { LayOut(xml, xml.DocumentElement(), 0); }
