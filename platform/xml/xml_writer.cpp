#include "platform/xml/xml_writer.h"

#include <cstring>

namespace {

enum class Context { Text, ExactText, Attribute };

// The characters that `context` writes as entities.
const char* Escaped(Context context) {
  switch (context) {
    case Context::Text: return "&<>";
    // A reader turns a raw carriage return into a line feed.
    case Context::ExactText: return "&<>\r";
    // A reader turns raw line ends and tabs in an attribute into spaces.
    case Context::Attribute: return "&<>\"\t\n\r";
  }
  return "";
}

const char* EntityFor(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    default: return "&#13;";  // '\r'
  }
}

// Runs of characters written as they are go out whole.
void AppendEscaped(std::string& out, const char* text, Context context) {
  const char* escaped = Escaped(context);
  for (;;) {
    const std::size_t run = std::strcspn(text, escaped);
    out.append(text, run);
    text += run;
    if (*text == '\0') return;
    out += EntityFor(*text++);
  }
}

// The node's start, or the whole node when it has no children.
void AppendStart(std::string& out, pugi::xml_node node, bool hasChildren, Context textContext) {
  switch (node.type()) {
    case pugi::node_element:
      out += '<';
      out += node.name();
      for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
           attribute = attribute.next_attribute()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), Context::Attribute);
        out += '"';
      }
      out += hasChildren ? ">" : "/>";
      break;
    case pugi::node_pcdata:
      AppendEscaped(out, node.value(), textContext);
      break;
    case pugi::node_cdata:
      out += "<![CDATA[";
      out += node.value();
      out += "]]>";
      break;
    case pugi::node_comment:
      out += "<!--";
      out += node.value();
      out += "-->";
      break;
    case pugi::node_pi:
      out += "<?";
      out += node.name();
      if (*node.value() != '\0') {
        out += ' ';
        out += node.value();
      }
      out += "?>";
      break;
    default:
      break;
  }
}

// Walks the tree in document order without recursion, asking each node for its
// neighbours once: only elements have children below `root`, so every node climbed
// back to is an element to close.
void AppendTree(std::string& out, pugi::xml_node root, XmlLineEnds lineEnds) {
  const Context textContext =
      lineEnds == XmlLineEnds::Exact ? Context::ExactText : Context::Text;
  pugi::xml_node node = root;
  for (;;) {
    const pugi::xml_node child = node.first_child();
    AppendStart(out, node, !child.empty(), textContext);
    if (child) {
      node = child;
      continue;
    }
    for (;;) {
      if (node == root) return;
      if (pugi::xml_node next = node.next_sibling()) {
        node = next;
        break;
      }
      node = node.parent();
      out += "</";
      out += node.name();
      out += '>';
    }
  }
}

}  // namespace

std::string WriteXml(pugi::xml_node node, pugi::xml_node hidden, XmlLineEnds lineEnds) {
  std::string out;
  if (node.type() != pugi::node_document) {
    AppendTree(out, node, lineEnds);
    return out;
  }
  for (pugi::xml_node child : node.children()) {
    if (child == hidden) continue;
    AppendTree(out, child, lineEnds);
    out += lineEnds == XmlLineEnds::Exact ? "\n" : "\r\n";
  }
  return out;
}
