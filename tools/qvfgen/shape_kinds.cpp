/*
 * Looks up shape kinds in one constant table, by element name or by type number. Both lookups
 * return a pointer into the table, valid for the whole run, or null when no row matches, which the
 * caller must check.
 */
#include "tools/qvfgen/shape_kinds.h"

namespace {

// Shared by all kinds, so the lists below name only what a kind adds.
constexpr std::string_view kEvery[] = {"left", "top", "right", "bottom", "fore", "back", "flags"};
constexpr std::string_view kRect[] = {"sides", "line-width"};
constexpr std::string_view kText[] = {"font", "size", "style"};
constexpr std::string_view kBox[] = {"line-width",    "id",         "instance", "schedule",
                                     "validation", "right-justify", "read-only"};
constexpr std::string_view kArea[] = {"type"};
constexpr std::string_view kLine[] = {"direction", "line-width"};

// Filled areas of type 10 are painted as those of type 5.
constexpr ShapeKind kShapeKinds[] = {
    {"rect", 2, 0, kRect},     {"text", 3, 0, kText},         {"box", 4, 0, kBox},
    {"area", 5, 10, kArea},    {"picture", 7, 0, {}},         {"triangle", 11, 0, kLine},
    {"diagonal", 12, 0, kLine},
};

}  // namespace

const std::span<const std::string_view> kShapeAttributes = kEvery;

const ShapeKind* FindShapeKind(std::string_view element) {
  for (const ShapeKind& kind : kShapeKinds) {
    if (kind.element == element) return &kind;
  }
  return nullptr;
}

// Types 5 and 10 both find the area row, so a caller that needs the exact type must keep it, as
// the describer does with its type attribute.
const ShapeKind* FindShapeKind(unsigned shapeType) {
  for (const ShapeKind& kind : kShapeKinds) {
    if (kind.TakesType(shapeType)) return &kind;
  }
  return nullptr;
}
