/*
 * A caller loads an XMLReader, builds an XMLNodeCollection from it or from a node, and takes nodes
 * with GetNext until an empty one comes back. Required() guards the text arguments and Checked()
 * the node being read, while Dom() turns an XmlError thrown inside it into a ComError.
 */
#include "util/xml_reader.h"

#include "platform/com/runtime.h"

namespace {

// A DOM call that fails gives its HRESULT to the caller as an exception.
template <typename Call>
auto Dom(Call&& call) {
  try {
    return call();
  } catch (const XmlError&) {
    // Only XmlError is translated, so the E_POINTER that Checked() raises inside the call reaches
    // the caller unchanged.
    throw ComError(E_FAIL);
  }
}

const char* Required(const char* text) {
  if (text == nullptr) throw ComError(E_POINTER);
  return text;
}

}  // namespace

InitialiseCOM::InitialiseCOM() { CoInitialize(nullptr); }

InitialiseCOM::~InitialiseCOM() { CoUninitialize(); }

bool XMLReader::OpenFile(const char* path) { return document_.Load(Required(path)); }

bool XMLReader::SetXML(const char* xml) { return document_.LoadXml(Required(xml)); }

const XmlNode& XMLNode::Checked() const {
  if (node_.IsNull()) throw ComError(E_POINTER);
  return node_;
}

void XMLNode::GetName(std::string& name) const {
  name = Dom([&] { return Checked().Name(); });
}

void XMLNode::GetText(std::string& text) const {
  text = Dom([&] { return Checked().Text(); });
}

void XMLNode::GetAttribute(const char* name, std::string& value) const {
  Required(name);
  value = Dom([&] { return Checked().GetAttribute(name).value_or(""); });
}

XMLNodeCollection::XMLNodeCollection(const XMLReader& reader) : list_(std::make_shared<List>()) {
  const XmlNode root = reader.document_.DocumentElement();
  if (root.IsNull()) throw ComError(E_POINTER);
  // The children are fetched once, so GetCount keeps giving the full number however far GetNext
  // has walked.
  list_->nodes = Dom([&] { return root.ChildNodes(); });
}

XMLNodeCollection::XMLNodeCollection(const XMLNode& node) : list_(std::make_shared<List>()) {
  list_->nodes = Dom([&] { return node.Checked().ChildNodes(); });
}

long XMLNodeCollection::GetCount() const { return static_cast<long>(list_->nodes.size()); }

void XMLNodeCollection::GetNext(XMLNode& node) {
  // The position stays put at the end, so further calls keep giving empty nodes.
  if (list_->next >= list_->nodes.size()) {
    node = XMLNode();
    return;
  }
  node = XMLNode(list_->nodes[list_->next++]);
}
