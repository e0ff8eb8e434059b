#pragma once
// The shape elements of a description, each with its shape type and the attributes it
// may carry beside those every shape has: the one table the builder and the describer
// share.

#include <cstdint>
#include <span>
#include <string_view>

struct ShapeKind {
  std::string_view element;
  std::uint8_t type;
  std::uint8_t otherType;  // a second type the element stands for, 0 when none
  std::span<const std::string_view> attributes;

  bool TakesType(unsigned shapeType) const {
    return shapeType == type || (otherType != 0 && shapeType == otherType);
  }
};

// The attributes of every shape: its rectangle, colours and flags.
extern const std::span<const std::string_view> kShapeAttributes;

// Null for an element that is no shape.
const ShapeKind* FindShapeKind(std::string_view element);
// Null for a type no description gives.
const ShapeKind* FindShapeKind(unsigned shapeType);
