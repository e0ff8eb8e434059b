/*
 * Reads and checks one description element, and writes attributes and indentation for the other
 * direction. The constructor refuses unknown attributes, so the getters have only missing and
 * malformed values to deal with. The number getters share one parser and differ in what a missing
 * attribute means. Refusals go through Fail, which puts the element's place in front of the
 * message.
 */
#include "tools/qvfgen/description_element.h"

#include "tools/qvfgen/description_error.h"

#include <algorithm>
#include <charconv>

// The list is used only while the constructor runs, so viewing the caller's temporary array
// through a span is enough.
DescribedElement::DescribedElement(const XmlNode& node, std::string where,
                                   std::initializer_list<std::string_view> attributes)
    : DescribedElement(node, std::move(where), std::span(attributes.begin(), attributes.end()),
                       {}) {}

DescribedElement::DescribedElement(const XmlNode& node, std::string where,
                                   std::span<const std::string_view> attributes,
                                   std::span<const std::string_view> moreAttributes)
    : node_(node), where_(std::move(where)) {
  const auto allowed = [&](const std::string& name) {
    return std::find(attributes.begin(), attributes.end(), name) != attributes.end() ||
           std::find(moreAttributes.begin(), moreAttributes.end(), name) != moreAttributes.end();
  };
  for (const XmlAttribute& attribute : node.Attributes()) {
    if (!allowed(attribute.name)) Fail("has no attribute " + attribute.name);
  }
}

std::optional<long> DescribedElement::OptionalNumber(std::string_view name, long low,
                                                     long high) const {
  const std::optional<std::string> text = node_.GetAttribute(name);
  if (!text) return std::nullopt;
  long value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, value);
  // Both bounds are allowed values. from_chars takes a minus sign but no plus sign or leading
  // space, and the check of the end refuses "12pt".
  if (error != std::errc() || stop != end || value < low || value > high) {
    Fail(std::string(name) + " \"" + *text + "\" is not a whole number from " +
         std::to_string(low) + " to " + std::to_string(high));
  }
  return value;
}

long DescribedElement::Number(std::string_view name, long low, long high, long fallback) const {
  // The fallback stands in for a missing attribute only; a malformed one still throws. The
  // fallback itself is not checked against the range.
  return OptionalNumber(name, low, high).value_or(fallback);
}

long DescribedElement::RequiredNumber(std::string_view name, long low, long high) const {
  const std::optional<long> value = OptionalNumber(name, low, high);
  if (!value) Fail("needs " + std::string(name));
  return *value;
}

std::string DescribedElement::Text(std::string_view name, std::string_view fallback) const {
  return node_.GetAttribute(name).value_or(std::string(fallback));
}

// Gives the child elements in document order; comments are passed over.
std::vector<XmlNode> DescribedElement::Children() const {
  std::vector<XmlNode> elements;
  for (const XmlNode& child : node_.ChildNodes()) {
    if (child.Type() == XmlNodeType::Element) {
      elements.push_back(child);
    } else if (child.Type() == XmlNodeType::Text &&
               child.Text().find_first_not_of(" \t\r\n") != std::string::npos) {
      Fail("holds text outside its elements");
    }
  }
  return elements;
}

void DescribedElement::Fail(const std::string& what) const {
  throw DescriptionError(where_ + ": " + what);
}

void SetNumber(XmlNode& element, std::string_view name, long value, long fallback) {
  // A reader must use the same fallback as the writer, or a value left out here comes back as
  // another.
  if (value != fallback) element.SetAttribute(name, std::to_string(value));
}

void SetText(XmlNode& element, std::string_view name, std::string_view value,
             std::string_view fallback) {
  if (value != fallback) element.SetAttribute(name, value);
}

XmlNode AppendIndented(XmlDocument& document, XmlNode& container, std::string_view name,
                       int depth) {
  // Two spaces for each level: depth 2 gives a line break and four spaces.
  container.AppendChild(document.CreateTextNode("\n" + std::string(2 * depth, ' ')));
  return container.AppendChild(document.CreateElement(name));
}

void CloseIndented(XmlDocument& document, XmlNode& container, int depth) {
  // An element without children gets no line break and so stays empty.
  if (container.FirstChild()) {
    container.AppendChild(document.CreateTextNode("\n" + std::string(2 * depth, ' ')));
  }
}
