#pragma once
// The tests' own encoder of template files, field by field as the file lays them out,
// so that fixtures do not depend on the form's save code. Defaults are the values a
// saved template holds.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace template_encoder {

using Bytes = std::vector<std::uint8_t>;

class Encoder {
 public:
  Encoder& U8(unsigned value);
  Encoder& U16(unsigned value);
  Encoder& U32(std::uint32_t value);
  // The text zero-filled to `width` bytes; a text of `width` characters has no NUL.
  Encoder& Text(std::string_view text, std::size_t width);
  Encoder& Append(const Bytes& bytes);
  Encoder& Zeros(std::size_t count);

  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

struct Header {
  unsigned magic = 208;
  unsigned recordSize = 40;
  unsigned paletteCount = 0;
  unsigned pageHeaderSize = 16;
  unsigned headerSize = 32;
  unsigned fontCount = 0;
  unsigned lineSpacing = 0;
  unsigned defaultFont = 0;
  unsigned defaultStyle = 4;
  int defaultSize = 444;
  int width = 2100;
  int height = 2970;
  int innerLeft = 0;
  int innerTop = 0;
  int rightMargin = 0;   // page width minus inner right
  int bottomMargin = 0;  // page height minus inner bottom
  std::uint32_t pageCount = 0;
  std::uint32_t propertiesLength = 328;
};
Bytes Encode(const Header& header);

// A properties block of `length` bytes: the u32 1, then the short name, cut or
// zero-filled to the length.
Bytes Properties(std::string_view shortName, std::size_t length = 328);

struct Font {
  unsigned pitchAndFamily;
  std::string face;
  unsigned charset;
};
Bytes Encode(const Font& font);

struct PageHeader {
  unsigned poolLength = 0;
  unsigned shapeCount = 0;
  int canvasX = 0;
  int canvasY = 0;
  unsigned pageScript = 0;
  unsigned orientation = 0;
  std::string name{};
};
// The first `size` bytes of the header, zeros past 16.
Bytes Encode(const PageHeader& header, std::size_t size = 16);

struct Shape {
  unsigned type = 4;
  unsigned byte1 = 0;
  unsigned byte2 = 0;
  unsigned fore = 0;
  unsigned back = 1;
  unsigned flags = 0;
  unsigned byte6 = 0;
  unsigned byte7 = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  unsigned boxId = 0;
  unsigned textOffset = 0;
  unsigned scheduleId = 0;  // a text's font height
  unsigned boxFlags = 0;
  int instance = 0;  // a text's font index
  unsigned scriptOffset = 0;
  unsigned iridOffset = 0;
  std::uint32_t wideInstance = 0;
  std::uint8_t tail[8] = {};
};
// The first `size` bytes of the record.
Bytes Encode(const Shape& shape, std::size_t size = 40);

// A pool of used blocks, one per text in order; the first text lies at offset 2, each
// next one at the previous offset + its length + 3.
Bytes Pool(std::initializer_list<std::string_view> texts);
// An i16 block size followed by `body`, for pools made block by block.
Bytes Block(int size, std::string_view body);

// A picture's stored length and bits.
Bytes Picture(const Bytes& bits);
// The smallest sound metafile: the header and the end record.
Bytes EmptyMetaFile();

// The form script: its length and characters.
Bytes Script(std::string_view text);

Bytes Concat(std::initializer_list<Bytes> parts);

}  // namespace template_encoder
