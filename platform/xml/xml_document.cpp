/*
 * Implements a document as a handle on shared state, which its copies and nodes hold too. Loading
 * funnels into LoadUtf8, which parses into the existing state and then renews its generation, so
 * this handle stays usable while nodes taken earlier become stale. Creation converts Windows-1252
 * text to UTF-8, checks it and adds the node under the hidden holder, from where the insert
 * methods of XmlNode move it into the tree. Searches and Xml() are passed on to the document node.
 */
#include "platform/xml/xml_document.h"

#include "platform/files/regular_file.h"
#include "platform/files/replace_file.h"
#include "platform/text/encoding.h"
#include "platform/xml/allocation.h"
#include "platform/xml/document_state.h"
#include "platform/xml/node_rules.h"
#include "platform/xml/xml_parser.h"
#include "platform/xml/xml_writer.h"

namespace {

// A new node among the detached ones. Only elements and processing instructions take
// the name; text, CDATA and processing instructions take the content.
pugi::xml_node_struct* AddDetached(XmlDocumentState& state, pugi::xml_node_type type,
                                   std::string_view name, std::string_view content) {
  const std::string utf8Name = Utf8FromAnsi(name);
  const std::string utf8Content = Utf8FromAnsi(content);
  const bool named = type == pugi::node_element || type == pugi::node_pi;
  // The checks come before the node is made, so a refused name or content leaves nothing behind
  // among the detached nodes.
  if (named) RequireXmlName(utf8Name);
  RequireContentFits(type, utf8Content);
  return Completed(state.detached.append_child(type), named ? utf8Name.c_str() : nullptr,
                   utf8Content.empty() ? nullptr : utf8Content.c_str())
      .internal_object();
}

}  // namespace

XmlDocument::XmlDocument() : state_(std::make_shared<XmlDocumentState>()) {}

XmlDocument::XmlDocument(std::shared_ptr<XmlDocumentState> state) : state_(std::move(state)) {}

bool XmlDocument::Load(const std::string& path) {
  std::string bytes;
  const int error = ReadRegularFile(path, bytes);
  if (error == 0) return LoadUtf8(bytes);
  // Empty() leaves parseError alone, so the reason can be set after it. It also makes nodes of the
  // former content stale, although nothing was parsed.
  state_->Empty();
  state_->parseError = {"Cannot read '" + path + "': " + RegularFileErrorText(error)};
  return false;
}

bool XmlDocument::LoadXml(std::string_view text) { return LoadUtf8(Utf8FromAnsi(text)); }

bool XmlDocument::LoadUtf8(std::string_view utf8) {
  XmlDocumentState& state = *state_;
  // ContentReplaced or Empty must follow on both paths: until then state.detached still refers to
  // a node of the former content.
  state.parseError = ParseXml(state.document, utf8, state.preserveWhitespace);
  const bool loaded = state.parseError.reason.empty();
  if (loaded) {
    state.ContentReplaced();
  } else {
    state.Empty();  // drop what was read before the fault
  }
  return loaded;
}

const XmlParseError& XmlDocument::ParseError() const { return state_->parseError; }

std::string XmlDocument::Save(const std::string& path, XmlLineEnds lineEnds) const {
  // The holder is passed along so that the writer can leave it out. The result stays UTF-8,
  // whereas Xml() converts to Windows-1252.
  std::string bytes = WriteXml(state_->document, state_->detached, lineEnds);
  const std::error_code error = ReplaceFile(path, bytes);
  if (error) throw XmlError("Cannot save '" + path + "': " + error.message());
  return bytes;
}

std::string XmlDocument::Xml() const { return DocumentNode().Xml(); }

void XmlDocument::SetPreserveWhitespace(bool preserve) { state_->preserveWhitespace = preserve; }

bool XmlDocument::PreserveWhitespace() const { return state_->preserveWhitespace; }

XmlNode XmlDocument::DocumentNode() const {
  // This handle records the current generation like any other node, so it must be fetched again
  // after a load.
  return XmlNode(state_, state_->document.internal_object());
}

XmlNode XmlDocument::DocumentElement() const {
  // The holder of detached nodes is an element too, but never the document's.
  for (pugi::xml_node node : state_->document.children()) {
    if (node.type() == pugi::node_element && node != state_->detached) {
      return XmlNode(state_, node.internal_object());
    }
  }
  return XmlNode();
}

XmlNode XmlDocument::CreateElement(std::string_view name) {
  return XmlNode(state_, AddDetached(*state_, pugi::node_element, name, {}));
}

XmlNode XmlDocument::CreateTextNode(std::string_view text) {
  return XmlNode(state_, AddDetached(*state_, pugi::node_pcdata, {}, text));
}

XmlNode XmlDocument::CreateCdataSection(std::string_view text) {
  return XmlNode(state_, AddDetached(*state_, pugi::node_cdata, {}, text));
}

XmlNode XmlDocument::CreateProcessingInstruction(std::string_view target, std::string_view data) {
  return XmlNode(state_, AddDetached(*state_, pugi::node_pi, target, data));
}

XmlNode XmlDocument::SelectSingleNode(std::string_view xpath) const {
  return DocumentNode().SelectSingleNode(xpath);
}

std::vector<XmlNode> XmlDocument::SelectNodes(std::string_view xpath) const {
  return DocumentNode().SelectNodes(xpath);
}
