#pragma once
// The fixed parts of the template file that its reader and writer share: sizes, the
// document header and the page header, as forms/FORMAT.md lays them out.

#include <cstddef>
#include <cstdint>

namespace template_format {

constexpr std::uint8_t kMagic = 208;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kShapeRecordSize = 40;
constexpr std::size_t kPageHeaderSize = 16;
constexpr std::size_t kShortPageHeaderSize = 8;  // what every page header holds
constexpr std::size_t kPropertiesSize = 328;
constexpr std::size_t kFontRecordSize = 34;
constexpr std::size_t kFaceSize = 32;
constexpr std::size_t kPaletteEntrySize = 4;

struct Header {
  std::uint8_t magic;
  std::uint8_t reserved;
  std::uint8_t recordSize;
  std::uint8_t paletteCount;
  std::uint8_t pageHeaderSize;
  std::uint8_t headerSize;
  std::uint8_t fontCount;
  std::uint8_t lineSpacing;
  std::uint8_t defaultFont;
  std::uint8_t defaultStyle;
  std::int16_t defaultSize;
  std::int16_t width;
  std::int16_t height;
  std::int16_t innerLeft;
  std::int16_t innerTop;
  std::int16_t rightMargin;   // width minus the inner rectangle's right
  std::int16_t bottomMargin;  // height minus the inner rectangle's bottom
  std::uint32_t pageCount;
  std::uint32_t propertiesLength;
};
static_assert(sizeof(Header) == kHeaderSize);

struct PageHeader {
  std::uint16_t poolLength;
  std::uint16_t shapeCount;
  std::int16_t canvasX;
  std::int16_t canvasY;
  // Only in page headers of 16 bytes or more.
  std::uint16_t pageScript;
  std::uint16_t orientation;
  char name[4];
};
static_assert(sizeof(PageHeader) == kPageHeaderSize);

}  // namespace template_format
