#pragma once
// CShape, one element of a page: the 40 bytes the template file holds for it, kept
// verbatim so bytes the form engine does not interpret are written back unchanged,
// and beside them what exists only in memory.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

static_assert(std::endian::native == std::endian::little,
              "shape records are read and written as little-endian bytes");

// The 40 bytes as the file lays them out.
struct CShapeRecord {
  std::uint8_t type;          // CFormInvisible::ShapeType
  std::uint8_t byte1;         // not interpreted
  std::uint8_t byte2;         // not interpreted
  std::uint8_t foreColour;    // palette index
  std::uint8_t backColour;    // palette index
  std::uint8_t flags;         // kNotFillInBox
  std::uint8_t byte6;         // not interpreted
  std::uint8_t byte7;         // not interpreted
  std::int16_t left;          // tenths of a millimetre
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
  std::uint16_t boxId;
  std::uint16_t textOffset;   // a text's text, a box's current value
  std::uint16_t scheduleId;   // boxes; texts hold the font height (size x 37) here
  std::uint8_t boxFlags;      // boxes: validation type, kRightJustify, kReadOnly
  std::int8_t instance;       // boxes; texts hold the font index here
  std::uint16_t scriptOffset; // box script
  std::uint16_t iridOffset;   // IR ID
  std::int32_t wideInstance;  // the instance widened on load
  std::uint8_t tail[8];       // not interpreted

  // Shape flags.
  static constexpr std::uint8_t kNotFillInBox = 2;
  // Box flag byte.
  static constexpr std::uint8_t kValidationMask = 63;
  static constexpr std::uint8_t kRightJustify = 64;
  static constexpr std::uint8_t kReadOnly = 128;

  // A text shape's font height and font index share the box fields.
  std::uint16_t FontHeight() const { return scheduleId; }
  int FontIndex() const { return instance; }
};

static_assert(sizeof(CShapeRecord) == 40);
static_assert(offsetof(CShapeRecord, left) == 8);
static_assert(offsetof(CShapeRecord, boxId) == 16);
static_assert(offsetof(CShapeRecord, boxFlags) == 22);
static_assert(offsetof(CShapeRecord, scriptOffset) == 24);
static_assert(offsetof(CShapeRecord, wideInstance) == 28);
static_assert(offsetof(CShapeRecord, tail) == 32);

struct CShape : CShapeRecord {
  static constexpr std::size_t kFileSize = sizeof(CShapeRecord);

  CShape() : CShapeRecord{} {}

  // A picture's Windows metafile bits; empty when it has none.
  std::vector<std::uint8_t> metafileBits;
  // Set on the box under the mouse in the fill-in window.
  std::uint32_t highlighted = 0;
};
