/*
 * Measures text and boxes with the single CMeasuringContext in docInfo_, whose selected font and
 * style last from one call to the next. GetTextSize selects the current font at an enlarged
 * height, adds up character widths and scales the sum down. GetTextHeight does this line by line,
 * asking GetWordWrapCharacter where to break. GetWordWrapCharacter and GetBaseline select no font,
 * so a call that does must come before them.
 */
#include "forms/form_invisible.h"
#include "forms/units.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Follows the style codes of a text: bytes below 32. The first code met sets the
// style, later ones toggle the italic and bold bits they carry, and bit 4 always
// means plain.
class StyleCodes {
 public:
  StyleCodes(CMeasuringContext& context, const char* text, int style) : context_(context) {
    // A text that opens with a code gets no style here, because that code sets it in Apply. An
    // empty text also selects nothing and keeps the context's previous style.
    if (static_cast<unsigned char>(text[0]) >= 32) {
      style_ = StyleOfCode(style);
      context_.SelectStyle(style_);
    }
  }

  void Apply(unsigned char code) {
    // Only the low four bits count, so code 20 acts as 4 and gives plain.
    code &= 15;
    if (!codeMet_ || (code & 4)) {
      style_ = StyleOfCode(code);
    } else {
      // With exclusive or, repeating a code undoes its effect.
      style_ ^= code & StyleBoldItalic;
    }
    codeMet_ = true;
    context_.SelectStyle(style_);
  }

 private:
  CMeasuringContext& context_;
  int style_ = StylePlain;
  bool codeMet_ = false;
};

std::size_t MeasuredLength(const char* text, int length) {
  // A negative length means up to the terminator; otherwise the text ends at the length or the
  // terminator, whichever comes first.
  return length < 0 ? std::strlen(text) : strnlen(text, length);
}

}  // namespace

void CFormInvisible::GetBoxDimensions(const CShape* box, SIZE& capacity, SIZE& cell) const {
  capacity = cell = SIZE{0, 0};
  const CDocInfo& doc = *docInfo_;
  if (doc.dataOnly) return;
  CMeasuringContext& context = docInfo_->measuring;
  context.SelectFont(doc.fonts, doc.defaultFont, doc.defaultSize);  // already in font units
  context.SelectStyle(doc.defaultStyle);
  const std::int64_t width = context.GetWidth('X');
  const std::int64_t lineHeight = context.GetLineHeight();
  // The template's line spacing belongs to its default font; a stand-in font keeps
  // its own pitch.
  const std::int64_t pitch = context.GetSelectedFont() == doc.defaultFont && doc.lineSpacing
                                 ? ToFontUnits(doc.lineSpacing)
                                 : context.GetPitch();
  const std::int64_t boxWidth = ToFontUnits(box->right - box->left);
  const std::int64_t boxHeight = ToFontUnits(box->bottom - box->top);
  capacity.cx = width > 0 ? static_cast<LONG>(boxWidth / width) : 0;
  // The last row needs only its line height, not a full pitch: a box height of 80 with line height
  // 20 and pitch 30 gives (80 - 20) / 30 + 1 = 3 rows, where 80 / 30 would give 2. A box lower
  // than one line still has one row.
  capacity.cy = pitch > 0 ? static_cast<LONG>(std::max<std::int64_t>(boxHeight - lineHeight, 0) / pitch + 1) : 1;
  cell = SIZE{static_cast<LONG>(width), static_cast<LONG>(lineHeight)};
}

SIZE CFormInvisible::GetStringSize(const char* text, int length, int style) const {
  CMeasuringContext& context = docInfo_->measuring;
  StyleCodes codes(context, text, style);
  std::int64_t sum = 0;
  const std::size_t n = MeasuredLength(text, length);
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 32) {
      codes.Apply(c);
    } else {
      sum += context.GetWidth(c);
    }
  }
  // Added without regard to the characters, so an empty text still has a height.
  const std::int64_t height = context.GetPitch() + std::abs(context.GetSelectedHeight());
  return SIZE{static_cast<LONG>(ToPageUnits(sum)), static_cast<LONG>(ToPageUnits(height))};
}

SIZE CFormInvisible::GetTextSize(const char* text, int length) const {
  if (docInfo_->dataOnly || text == nullptr) return SIZE{0, 0};
  // Measured at a height about ten times larger for precision, then scaled back.
  const auto height = ToFontUnits(static_cast<std::int64_t>(currentSize_ * double{kPointsToFontUnits}));
  docInfo_->measuring.SelectFont(docInfo_->fonts, currentFont_, static_cast<int>(height));
  const SIZE size = GetStringSize(text, length, currentStyle_);
  // GetStringSize has converted to page units once already; this second conversion takes out the
  // enlarged height.
  return SIZE{static_cast<LONG>(ToPageUnits(size.cx)), static_cast<LONG>(ToPageUnits(size.cy))};
}

int CFormInvisible::GetWordWrapCharacter(const char* text, int length, unsigned width,
                                         int style) const {
  if (docInfo_->dataOnly || text == nullptr || text[0] == 0 || length == 0) return 0;
  CMeasuringContext& context = docInfo_->measuring;
  StyleCodes codes(context, text, style);
  // The factor of ten matches the enlarged height that GetTextSize selects, so the limit and the
  // summed widths are on the same scale.
  const std::int64_t limit = ToFontUnits(width) * 10;
  const std::size_t n = MeasuredLength(text, length);
  std::int64_t sum = 0;
  std::size_t lastSpace = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 32) {
      codes.Apply(c);
      continue;
    }
    sum += context.GetWidth(c);
    // Gives the index of the last space, or of the overflowing character when no space came after
    // the start. If "ab cdef" overflows at 'e' the result is 2; if "abcdef" does, it is 4.
    if (sum > limit) return static_cast<int>(lastSpace > 0 ? lastSpace : i);
    if (c == ' ') lastSpace = i;
  }
  return static_cast<int>(n);
}

int CFormInvisible::GetTextHeight(const char* text, int length, int width) const {
  if (docInfo_->dataOnly || text == nullptr) return 0;
  int height = 0;
  for (;;) {
    const SIZE line = GetTextSize(text, length);
    if (line.cx <= width) return height + line.cy;
    const int wrap = GetWordWrapCharacter(text, length, width, currentStyle_);
    if (wrap == 0) return 1;  // not even one character fits
    height += line.cy;
    // The wrap index points at the space itself, so the spaces are skipped and belong to neither
    // line. As wrap is above 0 here, each pass moves forward and the loop ends.
    text += wrap;
    while (*text == ' ') ++text;
    length = -1;
  }
}

int CFormInvisible::GetBaseline() const {
  if (docInfo_->dataOnly) return 0;
  return static_cast<int>(ToPageUnits(docInfo_->measuring.GetBaseline()));
}
