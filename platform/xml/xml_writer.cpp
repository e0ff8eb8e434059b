#include "platform/xml/xml_writer.h"

#include "platform/xml/document_state.h"

#include <string_view>

namespace {

enum class Context { Text, ExactText, Attribute };

// The entity that stands for `c`, or null when `c` is written as it is.
const char* EntityFor(char c, Context context) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: break;
  }
  // A reader turns a raw carriage return into a line feed.
  if (context == Context::ExactText && c == '\r') return "&#13;";
  if (context != Context::Attribute) return nullptr;
  // A reader turns raw line ends and tabs in an attribute into spaces.
  switch (c) {
    case '"': return "&quot;";
    case '\t': return "&#9;";
    case '\n': return "&#10;";
    case '\r': return "&#13;";
    default: return nullptr;
  }
}

// Runs of characters written as they are go out whole.
void AppendEscaped(std::string& out, std::string_view text, Context context) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* entity = EntityFor(text[i], context);
    if (entity == nullptr) continue;
    out.append(text, run, i - run);
    out += entity;
    run = i + 1;
  }
  out.append(text, run);
}

void AppendStart(std::string& out, pugi::xml_node node, Context textContext) {
  switch (node.type()) {
    case pugi::node_element:
      out += '<';
      out += node.name();
      for (pugi::xml_attribute attribute : node.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"";
        AppendEscaped(out, attribute.value(), Context::Attribute);
        out += '"';
      }
      out += node.first_child() ? ">" : "/>";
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

void AppendEnd(std::string& out, pugi::xml_node node) {
  if (node.type() == pugi::node_element && node.first_child()) {
    out += "</";
    out += node.name();
    out += '>';
  }
}

void AppendTree(std::string& out, pugi::xml_node root, XmlLineEnds lineEnds) {
  const Context textContext =
      lineEnds == XmlLineEnds::Exact ? Context::ExactText : Context::Text;
  WalkTree(
      root, [&](pugi::xml_node node) { AppendStart(out, node, textContext); },
      [&](pugi::xml_node node) { AppendEnd(out, node); });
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
