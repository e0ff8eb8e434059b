#pragma once
// One element of a description with the attributes it may carry. Reading, an attribute
// the element may not carry, a number that is no whole decimal or lies outside its
// field, and a missing required attribute are errors that name the element; writing,
// a value equal to its default is left out, so that a description says only what
// differs from a new form.

#include "platform/xml/xml_document.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DescribedElement {
 public:
  // `where` names the element for messages: "page 2, shape 5 <box>".
  DescribedElement(const XmlNode& node, std::string where,
                   std::initializer_list<std::string_view> attributes);
  // The attributes of either list.
  DescribedElement(const XmlNode& node, std::string where,
                   std::span<const std::string_view> attributes,
                   std::span<const std::string_view> moreAttributes);

  long Number(std::string_view name, long low, long high, long fallback) const;
  long RequiredNumber(std::string_view name, long low, long high) const;
  std::string Text(std::string_view name, std::string_view fallback = "") const;
  // The child elements; text between them may only be white space.
  std::vector<XmlNode> Children() const;

  const XmlNode& Node() const { return node_; }
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  std::optional<long> OptionalNumber(std::string_view name, long low, long high) const;

  XmlNode node_;
  std::string where_;
};

// Sets the attribute unless the value is the default.
void SetNumber(XmlNode& element, std::string_view name, long value, long fallback);
void SetText(XmlNode& element, std::string_view name, std::string_view value,
             std::string_view fallback = "");

// Appends an element to a container on a line of its own, indented by its depth, so
// that a written description reads as it is nested; readers ignore white space between
// elements.
XmlNode AppendIndented(XmlDocument& document, XmlNode& container, std::string_view name,
                       int depth);
// Ends a container that holds elements with a line at its own depth.
void CloseIndented(XmlDocument& document, XmlNode& container, int depth);
