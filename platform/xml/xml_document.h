#pragma once
// An XML DOM document: load, parse, build, search and save. Texts, handles and XPath
// follow the rules written in xml_node.h. An XmlDocument is itself a handle: copies
// refer to the same document, which lives while any handle to it or its nodes lives.
//
// Files are read as UTF-8 (a byte-order mark is skipped; the declared encoding is not
// consulted) and saved as UTF-8, without indentation and with the declaration exactly
// as the document holds it; nothing is added. The saved text is the document's Xml().

#include "platform/xml/xml_error.h"
#include "platform/xml/xml_node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How Save writes line ends. Windows: each top-level line ends in CR LF, and a carriage
// return inside text is written as it stands, so that the next load reads a line feed
// there. Exact: each top-level line ends in LF, and a carriage return inside text is
// written "&#13;", so that the next load gives it back.
enum class XmlLineEnds { Windows, Exact };

class XmlDocument {
 public:
  // An empty document.
  XmlDocument();

  // Each replaces the content; on failure the document is left empty and ParseError()
  // says why. The path is used as the operating system's bytes.
  bool Load(const std::string& path);
  bool LoadXml(std::string_view text);
  // The bytes of a file, read as Load reads them.
  bool LoadUtf8(std::string_view utf8);
  const XmlParseError& ParseError() const;

  // Writes a temporary file beside `path` and renames it over `path`, so that a failure
  // leaves the former file as it was. Throws XmlError. Returns the bytes written.
  std::string Save(const std::string& path, XmlLineEnds lineEnds = XmlLineEnds::Windows) const;
  std::string Xml() const;

  // False by default: text nodes holding only white space are dropped by the next load.
  void SetPreserveWhitespace(bool preserve);
  bool PreserveWhitespace() const;

  // The document as a node: its top-level nodes are its children.
  XmlNode DocumentNode() const;
  // The top-level element, null when there is none.
  XmlNode DocumentElement() const;

  // Each returns a detached node; XmlError for an invalid name or a content that the
  // node kind cannot hold ("]]>" in CDATA, "?>" in a processing instruction).
  XmlNode CreateElement(std::string_view name);
  XmlNode CreateTextNode(std::string_view text);
  XmlNode CreateCdataSection(std::string_view text);
  // CreateProcessingInstruction("xml", "version=\"1.0\"") makes the XML declaration.
  XmlNode CreateProcessingInstruction(std::string_view target, std::string_view data);

  XmlNode SelectSingleNode(std::string_view xpath) const;
  std::vector<XmlNode> SelectNodes(std::string_view xpath) const;

 private:
  friend class XmlNode;
  explicit XmlDocument(std::shared_ptr<XmlDocumentState> state);

  std::shared_ptr<XmlDocumentState> state_;
};
