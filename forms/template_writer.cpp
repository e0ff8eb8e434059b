// Saving the form as a template file (forms/FORMAT.md). The whole file is made in
// memory and replaces the former one in one step, so a failed save leaves it as it was;
// a value too large for its field fails the save instead of being cut.

#include "forms/form_invisible.h"
#include "forms/template_format.h"
#include "platform/files/replace_file.h"
#include "platform/win/wait_cursor.h"

#include <concepts>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <utility>

using namespace template_format;

namespace {

// Raised when a count or value does not fit the field the file gives it.
struct FieldOverflow {};

template <std::integral Field, std::integral Value>
Field Narrow(Value value) {
  if (!std::in_range<Field>(value)) throw FieldOverflow{};
  return static_cast<Field>(value);
}

// An empty array may give no address at all.
void Append(std::string& out, const void* bytes, std::size_t count) {
  if (count > 0) out.append(static_cast<const char*>(bytes), count);
}

void AppendU32(std::string& out, std::size_t value) {
  const auto field = Narrow<std::uint32_t>(value);
  Append(out, &field, sizeof field);
}

// A spacing read from a 0 is written as 0 while it is still what 0 reads as, so that a
// template saves as it loaded even where the size gives a spacing the byte cannot hold.
// A spacing set since is written as it is.
std::uint8_t LineSpacingField(const CDocInfo& doc) {
  if (doc.lineSpacingFromSize && doc.lineSpacing == doc.defaultSize / 10) return 0;
  return Narrow<std::uint8_t>(doc.lineSpacing);
}

Header MakeHeader(const CDocInfo& doc) {
  return Header{
      .magic = kMagic,
      .reserved = 0,
      .recordSize = kShapeRecordSize,
      .paletteCount = Narrow<std::uint8_t>(doc.palette.GetSize()),
      .pageHeaderSize = kPageHeaderSize,
      .headerSize = kHeaderSize,
      .fontCount = Narrow<std::uint8_t>(doc.fonts.GetSize()),
      .lineSpacing = LineSpacingField(doc),
      .defaultFont = Narrow<std::uint8_t>(doc.defaultFont),
      .defaultStyle = Narrow<std::uint8_t>(doc.defaultStyle),
      .defaultSize = Narrow<std::int16_t>(doc.defaultSize),
      .width = Narrow<std::int16_t>(doc.pageWidth),
      .height = Narrow<std::int16_t>(doc.pageHeight),
      .innerLeft = Narrow<std::int16_t>(doc.inner.left),
      .innerTop = Narrow<std::int16_t>(doc.inner.top),
      .rightMargin = Narrow<std::int16_t>(doc.pageWidth - doc.inner.right),
      .bottomMargin = Narrow<std::int16_t>(doc.pageHeight - doc.inner.bottom),
      .pageCount = Narrow<std::uint32_t>(doc.pages.GetSize()),
      .propertiesLength = kPropertiesSize,
  };
}

void AppendFont(std::string& out, const CFontInfo& font) {
  // A reader needs the face's NUL within its 32 bytes.
  const std::size_t faceLength = strnlen(font.logFont.lfFaceName, kFaceSize);
  if (faceLength == kFaceSize) throw FieldOverflow{};
  std::uint8_t record[kFontRecordSize] = {};
  record[0] = font.logFont.lfPitchAndFamily;
  std::memcpy(record + 1, font.logFont.lfFaceName, faceLength);
  record[kFontRecordSize - 1] = font.logFont.lfCharSet;
  Append(out, record, sizeof record);
}

void AppendPage(std::string& out, const CPage& page) {
  PageHeader header{
      .poolLength = Narrow<std::uint16_t>(page.pool.GetLength()),
      .shapeCount = Narrow<std::uint16_t>(page.shapes.GetSize()),
      .canvasX = page.canvasX,
      .canvasY = page.canvasY,
      .pageScript = page.pageScript,
      .orientation = Narrow<std::uint16_t>(page.orientation),
      .name = {},
  };
  std::memcpy(header.name, page.name, sizeof header.name);
  Append(out, &header, sizeof header);
  for (const CShape& shape : page.shapes) {
    Append(out, static_cast<const CShapeRecord*>(&shape), kShapeRecordSize);
  }
  Append(out, page.pool.GetData(), page.pool.GetLength());
  for (const CShape& shape : page.shapes) {
    if (shape.type != CFormInvisible::ShapePicture) continue;
    AppendU32(out, shape.metafileBits.size());
    Append(out, shape.metafileBits.data(), shape.metafileBits.size());
  }
}

std::string EncodeForm(const CFormInvisible& form, const CDocInfo& doc) {
  std::string out;
  const Header header = MakeHeader(doc);
  Append(out, &header, sizeof header);
  DocProperties properties;
  form.GetDocumentProperties(properties);
  Append(out, &properties, sizeof properties);
  for (const CFontInfo& font : doc.fonts) AppendFont(out, font);
  Append(out, doc.palette.GetData(), doc.palette.GetSize() * kPaletteEntrySize);
  for (const CPage& page : doc.pages) AppendPage(out, page);
  const Gantry::CStr& script = doc.formScript;
  AppendU32(out, script.GetLength());
  Append(out, static_cast<const char*>(script), script.GetLength());
  return out;
}

}  // namespace

int CFormInvisible::SaveAs(const char* path) const {
  if (path == nullptr) return 0;
  const CDocInfo& doc = *GetDocInfo();
  std::optional<WaitCursor> waiting;
  if (!doc.dataOnly) waiting.emplace();
  std::string bytes;
  try {
    bytes = EncodeForm(*this, doc);
  } catch (const FieldOverflow&) {
    return 0;
  }
  return ReplaceFile(path, bytes) ? 0 : 1;
}
