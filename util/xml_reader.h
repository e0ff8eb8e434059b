#pragma once
// Read access to an XML document: a document, the child nodes of an element, and one
// node. Texts are the system's single-byte code page. Copies share what they hold,
// so a node or list stays usable after the object it came from is gone, and copies of
// one list share its position. Every failure raises ComError: E_POINTER for an empty
// node or a document without an element, E_FAIL for what the node cannot give.

#include "platform/com/com_error.h"
#include "platform/xml/xml_document.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// COM is started on this thread for the object's life.
class InitialiseCOM {
 public:
  InitialiseCOM();
  ~InitialiseCOM();
  InitialiseCOM(const InitialiseCOM&) = delete;
  InitialiseCOM& operator=(const InitialiseCOM&) = delete;
};

class XMLReader {
 public:
  // True when the document loaded; a document that does not parse is not an error.
  bool OpenFile(const char* path);
  bool SetXML(const char* xml);

 private:
  friend class XMLNodeCollection;
  XmlDocument document_;
};

class XMLNode {
 public:
  XMLNode() = default;  // empty

  void GetName(std::string& name) const;
  // The text of the node and everything below it.
  void GetText(std::string& text) const;
  // An attribute the element lacks gives an empty text.
  void GetAttribute(const char* name, std::string& value) const;

 private:
  friend class XMLNodeCollection;
  explicit XMLNode(XmlNode node) : node_(std::move(node)) {}
  const XmlNode& Checked() const;

  XmlNode node_;
};

class XMLNodeCollection {
 public:
  // The child nodes of the document element.
  explicit XMLNodeCollection(const XMLReader& reader);
  explicit XMLNodeCollection(const XMLNode& node);

  long GetCount() const;
  // The next node of the list; an empty node after the last.
  void GetNext(XMLNode& node);

 private:
  struct List {
    std::vector<XmlNode> nodes;
    std::size_t next = 0;
  };
  std::shared_ptr<List> list_;
};
