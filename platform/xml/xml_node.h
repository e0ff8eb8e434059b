#pragma once
// A handle to one node of an XmlDocument.
//
// Texts: every text this API takes or gives (names, values, XPath expressions, the xml
// text) is Windows-1252, the system's own single-byte text, because every caller holds
// its texts that way; the document keeps UTF-8 and files are UTF-8. Characters that
// Windows-1252 lacks come back as "?" but are kept unchanged in the document and its file.
//
// Handles: copies are cheap and each keeps its document alive. A node made by a Create
// function is detached until it is inserted; a removed node, or a child replaced by
// SetText, stays detached in its document and may be read, changed and inserted again.
// Loading the document again makes every earlier handle stale. Using a null or stale
// handle throws XmlError; so do node kinds asked for what they do not have (attributes
// of a text node, children of a comment).
//
// XPath 1.0: names match as they are written, prefix included, without namespace
// resolution, so "//Body" finds Body under a root with a default namespace (xmlns="...").
// Use local-name() to ignore a prefix. A selection holding attributes is an error.
// Results hold only nodes of the context's own tree, never detached ones, though a
// position taken over a whole selection, as in "(//x)[last()]", may count those.

#include "platform/xml/xml_error.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}
struct XmlDocumentState;
class XmlDocument;

// The values are those of the DOM's node types.
enum class XmlNodeType {
  Element = 1,
  Text = 3,
  CdataSection = 4,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
};

struct XmlAttribute {
  std::string name;
  std::string value;
};

class XmlNode {
 public:
  XmlNode() = default;  // null

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return !IsNull(); }
  bool operator==(const XmlNode& other) const = default;

  XmlNodeType Type() const;
  // The element's or processing instruction's name; "#text", "#cdata-section",
  // "#comment" or "#document" for the others.
  std::string Name() const;
  // Of an element or the document: all text and CDATA below it, joined, as it stands.
  // Of any other node: its own content.
  std::string Text() const;
  // Whether Text is not empty, without making it.
  bool HasText() const;
  // Of an element: replaces its children with one text node (none for an empty text).
  // Of a text, CDATA, comment or processing instruction: replaces its content.
  void SetText(std::string_view text);
  // The node as XML text; for the document, each top-level node ends with CR LF.
  std::string Xml() const;

  // Null at the top of the tree and for a detached node.
  XmlNode Parent() const;
  XmlNode FirstChild() const;
  // Whether FirstChild is a node, without making one.
  bool HasChildNodes() const;
  XmlNode NextSibling() const;
  std::vector<XmlNode> ChildNodes() const;
  XmlDocument OwnerDocument() const;

  // Attributes, of elements only. A missing attribute reads as no value.
  std::optional<std::string> GetAttribute(std::string_view name) const;
  void SetAttribute(std::string_view name, std::string_view value);
  // Removing an attribute the element lacks does nothing.
  void RemoveAttribute(std::string_view name);
  std::vector<XmlAttribute> Attributes() const;

  // A child that already has a place moves. The document takes one element and any
  // processing instructions and comments, but no text. Each returns `child`.
  XmlNode AppendChild(const XmlNode& child);
  // A null `reference` appends.
  XmlNode InsertBefore(const XmlNode& child, const XmlNode& reference);
  // As AppendChild of a node the document has just created, failing as they would;
  // an element's new child is made in its place rather than moved there.
  XmlNode AppendNewElement(std::string_view name);
  XmlNode AppendNewText(std::string_view text);
  XmlNode RemoveChild(const XmlNode& child);

  // Null, or empty, when nothing matches; nodes come in document order.
  XmlNode SelectSingleNode(std::string_view xpath) const;
  std::vector<XmlNode> SelectNodes(std::string_view xpath) const;

 private:
  friend class XmlDocument;
  XmlNode(std::shared_ptr<XmlDocumentState> state, pugi::xml_node_struct* node);
  // The node, or XmlError for a null or stale handle.
  pugi::xml_node_struct* Checked() const;
  // A handle of this document; null for null.
  XmlNode Wrap(pugi::xml_node_struct* node) const;

  std::shared_ptr<XmlDocumentState> state_;
  pugi::xml_node_struct* node_ = nullptr;
  unsigned generation_ = 0;
};
