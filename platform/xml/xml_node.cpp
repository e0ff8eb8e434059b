/*
 * Lets callers walk, read, change and search a pugixml tree through handles made of the shared
 * document state, a node pointer and a generation. A handle is passed through Checked() before its
 * node is used; text is converted between Windows-1252 and UTF-8 on the way in and out. Nodes
 * taken out of the tree are not freed but moved under the state's hidden holder, so handles to
 * them keep working until the content is replaced. The holder sits inside the same pugixml
 * document, so steps and searches must filter it out.
 */
#include "platform/xml/xml_node.h"

#include "platform/text/encoding.h"
#include "platform/xml/allocation.h"
#include "platform/xml/document_state.h"
#include "platform/xml/node_rules.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_writer.h"

namespace {

// The holder of detached nodes is never seen from outside.
pugi::xml_node Visible(pugi::xml_node node, const XmlDocumentState& state) {
  return node == state.detached ? pugi::xml_node() : node;
}

// The document node for a node in the tree; for a detached one, its topmost ancestor.
pugi::xml_node TreeTop(pugi::xml_node node, pugi::xml_node hidden) {
  while (node.parent() && node.parent() != hidden) node = node.parent();
  // With b inside a inside the holder, b climbs to a and stops; a node below the document element
  // climbs to the document node. The holder itself also ends at the document node.
  return node;
}

pugi::xml_node RequireElement(pugi::xml_node node) {
  if (node.type() != pugi::node_element) throw XmlError("Only elements have attributes");
  return node;
}

bool IsText(pugi::xml_node node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// Throws XmlError unless `child` may be inserted into `parent`.
void RequirePlace(pugi::xml_node parent, pugi::xml_node child, pugi::xml_node hidden) {
  if (parent.type() != pugi::node_element && parent.type() != pugi::node_document) {
    throw XmlError("Only elements and the document have children");
  }
  // A node without children can hold no other: it can only be the parent itself.
  if (parent == child) throw XmlError("A node cannot be inserted inside itself");
  if (child.first_child()) {
    // The parent itself was compared above, so the climb starts one level higher: moving a into
    // its grandchild c passes b and then meets a.
    for (pugi::xml_node up = parent.parent(); up; up = up.parent()) {
      if (up == child) throw XmlError("A node cannot be inserted inside itself");
    }
  }
  if (parent.type() != pugi::node_document) return;
  switch (child.type()) {
    case pugi::node_element:
      for (pugi::xml_node top : parent.children()) {
        // The holder is an element but does not count, and neither does the child, so the document
        // element may be moved among its own top-level siblings.
        if (top.type() == pugi::node_element && top != hidden && top != child) {
          throw XmlError("The document already has an element");
        }
      }
      return;
    case pugi::node_pi:
    case pugi::node_comment:
      return;
    default:
      throw XmlError("Text cannot stand outside the document element");
  }
}

}  // namespace

// The parameter has been moved from when the generation is read, so it is read through the member
// state_, which must therefore be declared before generation_.
XmlNode::XmlNode(std::shared_ptr<XmlDocumentState> state, pugi::xml_node_struct* node)
    : state_(std::move(state)), node_(node), generation_(state_->generation) {}

// The shared state keeps the document alive, and the generation tells whether its content was
// replaced since the handle was made. Null is tested first, so that state_ is not read for a null
// handle.
pugi::xml_node_struct* XmlNode::Checked() const {
  if (node_ == nullptr) throw XmlError("Use of a null node");
  if (generation_ != state_->generation) {
    throw XmlError("Use of a node from before its document was loaded again");
  }
  return node_;
}

XmlNode XmlNode::Wrap(pugi::xml_node_struct* node) const {
  return node == nullptr ? XmlNode() : XmlNode(state_, node);
}

XmlNodeType XmlNode::Type() const {
  switch (pugi::xml_node(Checked()).type()) {
    case pugi::node_element: return XmlNodeType::Element;
    case pugi::node_pcdata: return XmlNodeType::Text;
    case pugi::node_cdata: return XmlNodeType::CdataSection;
    case pugi::node_pi: return XmlNodeType::ProcessingInstruction;
    case pugi::node_comment: return XmlNodeType::Comment;
    case pugi::node_document: return XmlNodeType::Document;
    default: throw XmlError("Unknown kind of node");  // the parser keeps no other kind
  }
}

std::string XmlNode::Name() const {
  switch (Type()) {
    case XmlNodeType::Element:
    case XmlNodeType::ProcessingInstruction: return AnsiFromUtf8(pugi::xml_node(node_).name());
    case XmlNodeType::Text: return "#text";
    case XmlNodeType::CdataSection: return "#cdata-section";
    case XmlNodeType::Comment: return "#comment";
    case XmlNodeType::Document: return "#document";
  }
  return {};
}

std::string XmlNode::Text() const {
  const pugi::xml_node node(Checked());
  if (node.type() != pugi::node_element && node.type() != pugi::node_document) {
    return AnsiFromUtf8(node.value());
  }
  std::string text;
  // The walk starts at the children rather than at the node, so that the holder can be skipped
  // whole. An element with the text x, a child holding y, then the text z gives "xyz".
  for (pugi::xml_node child : node.children()) {
    if (child == state_->detached) continue;
    WalkTree(
        child, [&](pugi::xml_node each) { if (IsText(each)) text += each.value(); },
        [](pugi::xml_node) {});
  }
  return AnsiFromUtf8(text);
}

bool XmlNode::HasText() const {
  const pugi::xml_node node(Checked());
  if (node.type() != pugi::node_element && node.type() != pugi::node_document) {
    return *node.value() != '\0';
  }
  const auto filled = [](pugi::xml_node each) { return IsText(each) && *each.value() != '\0'; };
  for (pugi::xml_node child : node.children()) {
    // find_node looks below the child but not at the child itself, hence the separate test. The
    // search stops at the first text that is not empty.
    if (child != state_->detached && (filled(child) || child.find_node(filled))) return true;
  }
  return false;
}

void XmlNode::SetText(std::string_view text) {
  pugi::xml_node node(Checked());
  const std::string utf8 = Utf8FromAnsi(text);
  switch (node.type()) {
    case pugi::node_element: {
      RequireContentFits(pugi::node_pcdata, utf8);
      pugi::xml_node only = node.first_child();
      // A lone text child takes the new text itself, so that repeated sets leave
      // nothing behind among the detached nodes.
      if (only.type() == pugi::node_pcdata && !only.next_sibling() && !utf8.empty()) {
        SetValue(only, utf8.c_str());
        return;
      }
      // The new text is made first, so that the old children stay should memory run out.
      pugi::xml_node replacement;
      // For an empty text the replacement stays null, and the element ends up without children
      // instead of with an empty text node.
      if (!utf8.empty()) {
        replacement =
            Completed(state_->detached.append_child(pugi::node_pcdata), nullptr, utf8.c_str());
      }
      while (pugi::xml_node child = node.first_child()) state_->detached.append_move(child);
      if (replacement) node.append_move(replacement);
      return;
    }
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_pi:
    case pugi::node_comment:
      RequireContentFits(node.type(), utf8);
      SetValue(node, utf8.c_str());
      return;
    default:
      throw XmlError("The document has no text of its own");
  }
}

std::string XmlNode::Xml() const {
  return AnsiFromUtf8(WriteXml(pugi::xml_node(Checked()), state_->detached));
}

XmlNode XmlNode::Parent() const {
  // A topmost detached node has the holder as its pugixml parent, which Visible turns into null.
  return Wrap(Visible(pugi::xml_node(Checked()).parent(), *state_).internal_object());
}

XmlNode XmlNode::FirstChild() const {
  return Wrap(Visible(pugi::xml_node(Checked()).first_child(), *state_).internal_object());
}

bool XmlNode::HasChildNodes() const {
  return !Visible(pugi::xml_node(Checked()).first_child(), *state_).empty();
}

XmlNode XmlNode::NextSibling() const {
  return Wrap(Visible(pugi::xml_node(Checked()).next_sibling(), *state_).internal_object());
}

// The list is complete before it is returned, so a caller may move or remove the nodes while going
// through it.
std::vector<XmlNode> XmlNode::ChildNodes() const {
  std::vector<XmlNode> children;
  for (pugi::xml_node child : pugi::xml_node(Checked()).children()) {
    if (child != state_->detached) children.push_back(Wrap(child.internal_object()));
  }
  return children;
}

XmlDocument XmlNode::OwnerDocument() const {
  Checked();
  return XmlDocument(state_);
}

std::optional<std::string> XmlNode::GetAttribute(std::string_view name) const {
  const pugi::xml_node element = RequireElement(pugi::xml_node(Checked()));
  const pugi::xml_attribute attribute = element.attribute(Utf8FromAnsi(name).c_str());
  // A missing attribute gives nullopt; one that is present but empty gives an empty string.
  if (!attribute) return std::nullopt;
  return AnsiFromUtf8(attribute.value());
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
  pugi::xml_node element = RequireElement(pugi::xml_node(Checked()));
  const std::string utf8Name = Utf8FromAnsi(name);
  const std::string utf8Value = Utf8FromAnsi(value);
  RequireXmlName(utf8Name);
  RequireContentFits(pugi::node_pcdata, utf8Value);
  SetAttributeValue(element, utf8Name.c_str(), utf8Value.c_str());
}

void XmlNode::RemoveAttribute(std::string_view name) {
  RequireElement(pugi::xml_node(Checked())).remove_attribute(Utf8FromAnsi(name).c_str());
}

std::vector<XmlAttribute> XmlNode::Attributes() const {
  std::vector<XmlAttribute> attributes;
  for (pugi::xml_attribute each : RequireElement(pugi::xml_node(Checked())).attributes()) {
    attributes.push_back({AnsiFromUtf8(each.name()), AnsiFromUtf8(each.value())});
  }
  return attributes;
}

XmlNode XmlNode::AppendChild(const XmlNode& child) { return InsertBefore(child, XmlNode()); }

XmlNode XmlNode::InsertBefore(const XmlNode& child, const XmlNode& reference) {
  pugi::xml_node parent(Checked());
  const pugi::xml_node moved(child.Checked());
  if (child.state_ != state_) throw XmlError("The node belongs to another document");
  // The document's last child is the holder of detached nodes: append before it.
  pugi::xml_node before =
      parent.type() == pugi::node_document ? state_->detached : pugi::xml_node();
  if (reference) {
    before = pugi::xml_node(reference.Checked());
    if (before.parent() != parent) throw XmlError("The reference node is not a child of this node");
  }
  RequirePlace(parent, moved, state_->detached);
  // The node is already in place. pugixml refuses to move a node before itself, so without this
  // the call would end in the error below.
  if (moved == before) return child;
  const pugi::xml_node placed =
      before ? parent.insert_move_before(moved, before) : parent.append_move(moved);
  if (!placed) throw XmlError("The node cannot be moved here");
  return child;
}

XmlNode XmlNode::AppendNewElement(std::string_view name) {
  pugi::xml_node parent(Checked());
  // An element may take a new element with no further test, so it is built in place. For another
  // parent the detour through AppendChild applies RequirePlace, which for instance refuses a
  // second document element.
  if (parent.type() != pugi::node_element) return AppendChild(OwnerDocument().CreateElement(name));
  const std::string utf8Name = Utf8FromAnsi(name);
  RequireXmlName(utf8Name);
  const pugi::xml_node element =
      Completed(parent.append_child(pugi::node_element), utf8Name.c_str(), nullptr);
  return Wrap(element.internal_object());
}

XmlNode XmlNode::AppendNewText(std::string_view text) {
  pugi::xml_node parent(Checked());
  if (parent.type() != pugi::node_element) return AppendChild(OwnerDocument().CreateTextNode(text));
  const std::string utf8 = Utf8FromAnsi(text);
  RequireContentFits(pugi::node_pcdata, utf8);
  const char* value = utf8.empty() ? nullptr : utf8.c_str();
  return Wrap(Completed(parent.append_child(pugi::node_pcdata), nullptr, value).internal_object());
}

XmlNode XmlNode::RemoveChild(const XmlNode& child) {
  const pugi::xml_node parent(Checked());
  const pugi::xml_node removed(child.Checked());
  if (child.state_ != state_ || removed.parent() != parent) {
    throw XmlError("The node is not a child of this node");
  }
  state_->detached.append_move(removed);
  return child;
}

XmlNode XmlNode::SelectSingleNode(std::string_view xpath) const {
  const std::vector<XmlNode> nodes = SelectNodes(xpath);
  return nodes.empty() ? XmlNode() : nodes.front();
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath) const {
  const pugi::xml_node context(Checked());
  pugi::xpath_node_set found;
  try {
    const pugi::xpath_query query(Utf8FromAnsi(xpath).c_str());
    found = query.evaluate_node_set(context);
  } catch (const pugi::xpath_exception& error) {
    // pugixml counts the offset from 0 and the message counts from 1, so offset 4 is reported as
    // 5.
    throw XmlError("Invalid XPath '" + std::string(xpath) + "' at character " +
                   std::to_string(error.result().offset + 1) + ": " + error.what());
  }
  // Evaluation does not promise document order, which SelectSingleNode relies on when it takes the
  // front.
  found.sort();
  const pugi::xml_node hidden = state_->detached;
  const pugi::xml_node top = TreeTop(context, hidden);
  std::vector<XmlNode> nodes;
  for (const pugi::xpath_node& each : found) {
    if (each.attribute()) {
      throw XmlError("XPath '" + std::string(xpath) +
                     "' selects attributes; read them with GetAttribute");
    }
    // Detached nodes lie in the same pugixml document but belong to no tree but their own.
    const pugi::xml_node node = each.node();
    // A path such as //b starts from the pugixml root and so reaches the tree and the detached
    // nodes alike; comparing the tops keeps the results in the context's own tree. The holder
    // needs its own test because its top is the document node.
    if (node != hidden && TreeTop(node, hidden) == top) {
      nodes.push_back(Wrap(node.internal_object()));
    }
  }
  return nodes;
}
