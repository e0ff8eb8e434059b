/*
 * Fixture bytes are built by chained calls that append to one vector, and U8 is the step through
 * which the numbers and texts pass. Each Encode writes its fields in a fixed order and, for page
 * headers and shapes, then cuts or zero-fills the result to the size asked for. The blocks carry
 * no links to each other, so callers must join them in file order and keep the counts in the
 * header true to what follows.
 */
#include "forms/tests/template_encoder.h"

namespace template_encoder {

// Only the low eight bits are kept, so a negative field wraps: -1 through U16 gives FF FF.
Encoder& Encoder::U8(unsigned value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

// Low byte first: 444, or 0x01BC, is written BC 01.
Encoder& Encoder::U16(unsigned value) { return U8(value & 0xFF).U8(value >> 8 & 0xFF); }

Encoder& Encoder::U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }

Encoder& Encoder::Text(std::string_view text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<unsigned char>(text[i]) : 0);
  return *this;
}

Encoder& Encoder::Append(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

Encoder& Encoder::Zeros(std::size_t count) {
  bytes_.insert(bytes_.end(), count, 0);
  return *this;
}

// The fields come to 32 bytes whatever headerSize says; that value is written, not obeyed.
Bytes Encode(const Header& h) {
  return Encoder()
      .U8(h.magic).U8(0).U8(h.recordSize).U8(h.paletteCount)
      .U8(h.pageHeaderSize).U8(h.headerSize).U8(h.fontCount).U8(h.lineSpacing)
      .U8(h.defaultFont).U8(h.defaultStyle).U16(h.defaultSize)
      .U16(h.width).U16(h.height).U16(h.innerLeft).U16(h.innerTop)
      .U16(h.rightMargin).U16(h.bottomMargin)
      .U32(h.pageCount).U32(h.propertiesLength)
      .bytes();
}

// With the default length, "abc" gives 4 + 3 bytes and 321 zeros; a length under 4 cuts into the
// leading number.
Bytes Properties(std::string_view shortName, std::size_t length) {
  Bytes block = Encoder().U32(1).Text(shortName, shortName.size()).bytes();
  block.resize(length);
  return block;
}

Bytes Encode(const Font& font) {
  return Encoder().U8(font.pitchAndFamily).Text(font.face, 32).U8(font.charset).bytes();
}

// A size of 8 keeps the pool length, shape count and canvas position, and drops the script,
// orientation and name.
Bytes Encode(const PageHeader& p, std::size_t size) {
  Bytes header = Encoder()
                     .U16(p.poolLength).U16(p.shapeCount).U16(p.canvasX).U16(p.canvasY)
                     .U16(p.pageScript).U16(p.orientation).Text(p.name, 4)
                     .bytes();
  header.resize(size);
  return header;
}

// The fields and the tail fill 40 bytes; a size of 5 ends after `back`. Only the low byte of
// `instance` is written, and wideInstance is not derived from it, so a caller sets both.
Bytes Encode(const Shape& s, std::size_t size) {
  Encoder record;
  record.U8(s.type).U8(s.byte1).U8(s.byte2).U8(s.fore).U8(s.back).U8(s.flags).U8(s.byte6)
      .U8(s.byte7).U16(s.left).U16(s.top).U16(s.right).U16(s.bottom).U16(s.boxId)
      .U16(s.textOffset).U16(s.scheduleId).U8(s.boxFlags).U8(s.instance & 0xFF)
      .U16(s.scriptOffset).U16(s.iridOffset).U32(s.wideInstance);
  for (std::uint8_t byte : s.tail) record.U8(byte);
  Bytes bytes = record.bytes();
  bytes.resize(size);
  return bytes;
}

// The size is the caller's and is not checked against the body, so a block can claim any length;
// -5 is stored as FB FF.
Bytes Block(int size, std::string_view body) {
  Encoder block;
  block.U16(static_cast<unsigned>(size) & 0xFFFF).Text(body, body.size());
  return block.bytes();
}

Bytes Pool(std::initializer_list<std::string_view> texts) {
  Encoder pool;
  for (std::string_view text : texts) {
    // The 3 counts the two size bytes and the closing NUL: "ab" is stored as 05 00 61 62 00, which
    // puts the next text at offset 7.
    pool.Append(Block(static_cast<int>(text.size()) + 3, text)).U8(0);
  }
  return pool.bytes();
}

Bytes Picture(const Bytes& bits) {
  return Encoder().U32(static_cast<std::uint32_t>(bits.size())).Append(bits).bytes();
}

Bytes EmptyMetaFile() {
  // Type 1, 9 header words, version 0x0300, 12 words in all, no objects, the largest
  // record 3 words; then the end record.
  return Encoder().U16(1).U16(9).U16(0x0300).U32(12).U16(0).U32(3).U16(0)
      .U32(3).U16(0)
      .bytes();
}

// No NUL follows the text, and an empty script is four zero bytes.
Bytes Script(std::string_view text) {
  return Encoder().U32(static_cast<std::uint32_t>(text.size())).Text(text, text.size()).bytes();
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Encoder all;
  for (const Bytes& part : parts) all.Append(part);
  return all.bytes();
}

}  // namespace template_encoder
