#pragma once
// pugixml tells of a failed allocation only by a null node or attribute, or by a false
// from set_name or set_value, and goes on: unchecked, a node would go missing or stay
// without its name, or a text would be lost, without a word. Nodes and attributes are
// made and set through these, which throw std::bad_alloc, as a failed new does, and
// leave nothing half made. Private to platform/xml; texts are UTF-8.

#include <pugixml.hpp>

#include <new>

// `made`, a node just added (null if it could not be), given its name and its value where
// these are not null; when memory runs out, it is taken out again.
inline pugi::xml_node Completed(pugi::xml_node made, const char* name, const char* value) {
  if (made && (name == nullptr || made.set_name(name)) &&
      (value == nullptr || made.set_value(value))) {
    return made;
  }
  if (made) made.parent().remove_child(made);
  throw std::bad_alloc();
}

// The value of a text, CDATA, processing instruction or comment; when memory runs out,
// the node keeps the one it had.
inline void SetValue(pugi::xml_node node, const char* value) {
  if (!node.set_value(value)) throw std::bad_alloc();
}

// The attribute `name` of `element`, added when it is not there, takes `value`.
inline void SetAttributeValue(pugi::xml_node element, const char* name, const char* value) {
  pugi::xml_attribute attribute = element.attribute(name);
  const bool added = !attribute;
  if (added) attribute = element.append_attribute(name);
  if (attribute && attribute.set_value(value)) return;
  if (added && attribute) element.remove_attribute(attribute);
  throw std::bad_alloc();
}
