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

// Raised when a count or value does not fit the field the file gives it; says which.
struct FieldOverflow {
  std::string reason;
};

template <std::integral Field, std::integral Value>
Field Narrow(Value value, const std::string& field) {
  if (!std::in_range<Field>(value)) {
    throw FieldOverflow{field + " (" + std::to_string(value) +
                        ") is outside the template's range " +
                        std::to_string(std::numeric_limits<Field>::min()) + " to " +
                        std::to_string(std::numeric_limits<Field>::max())};
  }
  return static_cast<Field>(value);
}

// An empty array may give no address at all.
void Append(std::string& out, const void* bytes, std::size_t count) {
  if (count > 0) out.append(static_cast<const char*>(bytes), count);
}

void AppendU32(std::string& out, std::size_t value, const std::string& field) {
  const auto bytes = Narrow<std::uint32_t>(value, field);
  Append(out, &bytes, sizeof bytes);
}

// A spacing read from a 0 is written as 0 while it is still what 0 reads as, so that a
// template saves as it loaded even where the size gives a spacing the byte cannot hold.
// A spacing set since is written as it is.
std::uint8_t LineSpacingField(const CDocInfo& doc) {
  if (doc.lineSpacingFromSize && doc.lineSpacing == doc.defaultSize / 10) return 0;
  return Narrow<std::uint8_t>(doc.lineSpacing, "the line spacing");
}

Header MakeHeader(const CDocInfo& doc) {
  return Header{
      .magic = kMagic,
      .reserved = 0,
      .recordSize = kShapeRecordSize,
      .paletteCount = Narrow<std::uint8_t>(doc.palette.GetSize(), "the palette count"),
      .pageHeaderSize = kPageHeaderSize,
      .headerSize = kHeaderSize,
      .fontCount = Narrow<std::uint8_t>(doc.fonts.GetSize(), "the font count"),
      .lineSpacing = LineSpacingField(doc),
      .defaultFont = Narrow<std::uint8_t>(doc.defaultFont, "the default font"),
      .defaultStyle = Narrow<std::uint8_t>(doc.defaultStyle, "the default style"),
      .defaultSize = Narrow<std::int16_t>(doc.defaultSize, "the default size"),
      .width = Narrow<std::int16_t>(doc.pageWidth, "the page width"),
      .height = Narrow<std::int16_t>(doc.pageHeight, "the page height"),
      .innerLeft = Narrow<std::int16_t>(doc.inner.left, "the inner left"),
      .innerTop = Narrow<std::int16_t>(doc.inner.top, "the inner top"),
      .rightMargin = Narrow<std::int16_t>(doc.pageWidth - doc.inner.right, "the right margin"),
      .bottomMargin = Narrow<std::int16_t>(doc.pageHeight - doc.inner.bottom, "the bottom margin"),
      .pageCount = Narrow<std::uint32_t>(doc.pages.GetSize(), "the page count"),
      .propertiesLength = kPropertiesSize,
  };
}

void AppendFont(std::string& out, const CFontInfo& font, std::size_t index) {
  // A reader needs the face's NUL within its 32 bytes.
  const std::size_t faceLength = strnlen(font.logFont.lfFaceName, kFaceSize);
  if (faceLength == kFaceSize) {
    throw FieldOverflow{"the face of font " + std::to_string(index) + " has more than " +
                        std::to_string(kFaceSize - 1) + " characters"};
  }
  std::uint8_t record[kFontRecordSize] = {};
  record[0] = font.logFont.lfPitchAndFamily;
  std::memcpy(record + 1, font.logFont.lfFaceName, faceLength);
  record[kFontRecordSize - 1] = font.logFont.lfCharSet;
  Append(out, record, sizeof record);
}

// `number` counts pages from 1, as a reader of the message does.
void AppendPage(std::string& out, const CPage& page, std::size_t number) {
  const std::string ofPage = " of page " + std::to_string(number);
  PageHeader header{
      .poolLength = Narrow<std::uint16_t>(page.pool.GetLength(), "the text pool length" + ofPage),
      .shapeCount = Narrow<std::uint16_t>(page.shapes.GetSize(), "the shape count" + ofPage),
      .canvasX = page.canvasX,
      .canvasY = page.canvasY,
      .pageScript = page.pageScript,
      .orientation = Narrow<std::uint16_t>(page.orientation, "the orientation" + ofPage),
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
    AppendU32(out, shape.metafileBits.size(), "a picture's size" + ofPage);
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
  for (std::size_t index = 0; index < doc.fonts.GetSize(); ++index) {
    AppendFont(out, doc.fonts[index], index);
  }
  Append(out, doc.palette.GetData(), doc.palette.GetSize() * kPaletteEntrySize);
  for (std::size_t index = 0; index < doc.pages.GetSize(); ++index) {
    AppendPage(out, doc.pages[index], index + 1);
  }
  const Gantry::CStr& script = doc.formScript;
  AppendU32(out, script.GetLength(), "the form script's length");
  Append(out, static_cast<const char*>(script), script.GetLength());
  return out;
}

}  // namespace

int CFormInvisible::SaveAs(const char* path) const {
  return SaveAsWithReason(path).empty() ? 1 : 0;
}

std::string CFormInvisible::SaveAsWithReason(const char* path) const {
  if (path == nullptr) return "no file was named";
  const CDocInfo& doc = *GetDocInfo();
  std::optional<WaitCursor> waiting;
  if (!doc.dataOnly) waiting.emplace();
  std::string bytes;
  try {
    bytes = EncodeForm(*this, doc);
  } catch (const FieldOverflow& overflow) {
    return overflow.reason;
  }
  const std::error_code error = ReplaceFile(path, bytes);
  return error ? error.message() : std::string();
}
