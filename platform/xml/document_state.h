#pragma once
// What every handle of one document shares. Private to platform/xml.

#include "platform/xml/allocation.h"
#include "platform/xml/xml_error.h"

#include <pugixml.hpp>

struct XmlDocumentState {
  XmlDocumentState() { ContentReplaced(); }

  // After the pugixml document was loaded or emptied: earlier handles become stale and
  // a new holder of detached nodes is put back.
  void ContentReplaced() {
    ++generation;
    detached = {};  // none rather than a stale one, should memory run out
    detached = Completed(document.append_child(pugi::node_element), "detached", nullptr);
  }

  void Empty() {
    document.reset();
    ContentReplaced();
  }

  pugi::xml_document document;
  // Created and removed nodes live here, inside the document so that they can move into
  // the tree and old handles never dangle. It stays the document's last child, so that
  // it follows the real content in document order, and every walk, text and XPath
  // result leaves it out.
  pugi::xml_node detached;
  unsigned generation = 0;
  bool preserveWhitespace = false;
  XmlParseError parseError;
};

// Calls enter(node) before the node's children and leave(node) after them, for `root`
// and everything below it in document order. No recursion, so that depth is no limit.
template <class Enter, class Leave>
void WalkTree(pugi::xml_node root, Enter enter, Leave leave) {
  pugi::xml_node node = root;
  for (;;) {
    enter(node);
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    for (;;) {
      leave(node);
      if (node == root) return;
      if (pugi::xml_node next = node.next_sibling()) {
        node = next;
        break;
      }
      node = node.parent();
    }
  }
}
