/*
 * Paints a form box's highlight and text, on screen or in print. PaintBox fills in page units
 * first, then switches the context to text extents and hands tick boxes to PaintTick and other
 * text to BoxText, which works in font units. Measuring and drawing both follow the font selected
 * in the context, so it is selected before either. A leading '*' in a box's text marks it as
 * edited and is not drawn as part of ordinary text.
 */
#include "forms/box_painter.h"

#include "forms/form_invisible.h"
#include "forms/render_context.h"
#include "forms/shape_painters.h"
#include "forms/units.h"
#include "platform/win/colors.h"
#include "util/drawing.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

bool gShowEditedTicksInRed = false;

constexpr COLORREF kEditedColour = RGB(255, 0, 0);
constexpr int kHighlightFrame = 4;  // page units
constexpr int kTickFont = 7;
constexpr std::uint16_t kNoText = 0xFFFF;

// The two differ by the break taken with the line: a space, a tab, a CR or a CR LF is passed over
// but not drawn.
struct BoxLine {
  int length;   // characters drawn
  int advance;  // characters to the next line
};

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t'; }

// The next line of a box's text: at most `limit` characters, up to a carriage return
// (its line feed taken with it), and back to the last white space rather than through
// a word.
BoxLine NextLine(const char* text, int limit) {
  // With "one two three" and a limit of 8 the scan stops at the 't' of "three" and goes back to
  // the space at 7: seven characters are drawn and the next line starts at 8.
  int n = 0;
  while (text[n] != '\0' && text[n] != '\r' && n < limit) ++n;
  // Tested before the limit matters, so a line that is exactly full takes its own break with it
  // and leaves no empty line behind.
  if (text[n] == '\r') return {n, n + (text[n + 1] == '\n' ? 2 : 1)};
  if (text[n] == '\0' || IsWhiteSpace(text[n])) return {n, text[n] == '\0' ? n : n + 1};
  // Stops short of index 0, since a break there would draw an empty line. A word longer than the
  // limit is cut at the limit.
  for (int space = n - 1; space > 0; --space) {
    if (IsWhiteSpace(text[space])) return {space, space + 1};
  }
  return {n, n};
}

class BoxText {
 public:
  BoxText(CRenderContext& context, const RECT& rect, bool rightJustify, COLORREF colour)
      : context_(context),
        left_(static_cast<int>(ToFontUnits(rect.left))),
        top_(static_cast<int>(ToFontUnits(rect.top))),
        right_(static_cast<int>(ToFontUnits(rect.right))),
        bottom_(static_cast<int>(ToFontUnits(rect.bottom))),
        rightJustify_(rightJustify),
        colour_(colour) {}

  // The whole text on the first line.
  void DrawOneLine(const char* text) {
    // Right-justified text moves to the right edge only if it fits. In a box from 0 to 100, a
    // width of 30 starts at 70, while a width of 120 starts at 0 and keeps its beginning in view.
    const int length = static_cast<int>(std::strlen(text));
    const int width = Measure(text, length);
    const bool fromRight = rightJustify_ && width < right_ - left_;
    Draw(text, length, fromRight ? right_ - width : left_, top_);
  }

  // Counts the lines whose full font height fits, and at least one. A box 100 high with a font
  // height of 20 and a line height of 30 gives 80 / 30 + 1 = 3 lines, at 0, 30 and 60.
  void DrawLines(const char* text) {
    const CMeasuringContext& measures = context_.Measures();
    const int fontHeight = measures.GetLineHeight();
    const int spacing = context_.Doc().lineSpacing;
    const int lineHeight = spacing != 0 ? static_cast<int>(ToFontUnits(spacing)) : fontHeight;
    // A font of no height has room for one line; one with no "X" for the whole text.
    const int lines = lineHeight > 0
                          ? std::max(bottom_ - top_ - fontHeight, 0) / lineHeight + 1
                          : 1;
    const int xWidth = measures.GetWidth('X');
    const int perLine = xWidth > 0 ? (right_ - left_) / xWidth : INT_MAX;
    // In a box narrower than one 'X' the limit is 0 and NextLine may not advance; the line count
    // still ends the loop.
    for (int line = 0; line < lines && *text != '\0'; ++line) {
      // PaintBox has already taken the mark off the first line; a '*' that starts a later line is
      // dropped here.
      if (line > 0 && *text == '*') ++text;
      const BoxLine next = NextLine(text, perLine);
      const int x = rightJustify_ ? right_ - Measure(text, next.length) : left_;
      Draw(text, next.length, x, top_ + line * lineHeight);
      text += next.advance;
    }
  }

 private:
  // The cast keeps characters above 127 from becoming negative where char is signed.
  int Width(char c) const { return context_.Measures().GetWidth(static_cast<unsigned char>(c)); }

  int Measure(const char* text, int length) const {
    return BoxLineWidth(context_.Measures(), text, length);
  }

  void Draw(const char* text, int length, int x, int y) {
    std::vector<int> widths(length);
    for (int i = 0; i < length; ++i) widths[i] = Width(text[i]);
    context_.DrawCharacters(x, y, text, length, widths.data(), colour_);
  }

  CRenderContext& context_;
  int left_, top_, right_, bottom_;
  bool rightJustify_;
  COLORREF colour_;
};

// The mark comes from the validation kind, not from the text. A text of just "*" is an edited box
// without a tick: a red '*' on screen when the flag is set, otherwise a blank. A longer text
// starting with '*' keeps its X or Y, in red under the same conditions.
void PaintTick(CRenderContext& context, const RECT& rect, unsigned validation, const char* text,
               COLORREF colour) {
  const bool onScreen = !context.Printing();
  char mark = validation == CFormInvisible::ValidationTickX ? 'X' : 'Y';
  if (std::strcmp(text, "*") == 0) mark = onScreen && gShowEditedTicksInRed ? '*' : ' ';
  if (onScreen && gShowEditedTicksInRed && text[0] == '*') colour = kEditedColour;
  const CDocInfo& doc = context.Doc();
  context.SelectFont(kTickFont, doc.defaultSize, StylePlain);
  const int width = context.Measures().GetWidth(static_cast<unsigned char>(mark));
  context.DrawCharacters(static_cast<int>(ToFontUnits(rect.left)),
                         static_cast<int>(ToFontUnits(rect.top)), &mark, 1, &width, colour);
}

}  // namespace

void ShowEditedTicksInRed(bool show) { gShowEditedTicksInRed = show; }

int BoxLineWidth(const CMeasuringContext& measures, const char* text, int length) {
  int width = 0;
  for (int i = 0; i < length; ++i) width += measures.GetWidth(static_cast<unsigned char>(text[i]));
  return width;
}

// Measures the whole text as one line, a leading '*' included, and returns page units. The
// document's measuring context is left with the default font and style selected.
SIZE MeasureBoxLine(CDocInfo& doc, const char* text) {
  CMeasuringContext& measures = doc.measuring;
  measures.SelectFont(doc.fonts, doc.defaultFont, doc.defaultSize);
  measures.SelectStyle(doc.defaultStyle);
  const int width = BoxLineWidth(measures, text, static_cast<int>(std::strlen(text)));
  return SIZE{static_cast<LONG>(ToPageUnits(width)), static_cast<LONG>(ToPageUnits(measures.GetLineHeight()))};
}

void PaintBox(CRenderContext& context, const CShape& box) {
  const int lineWidth = box.byte6;
  const RECT rect{box.left + lineWidth, box.top + lineWidth, box.right - lineWidth,
                  box.bottom - lineWidth};
  const bool onScreen = !context.Printing();
  // Compared by address, so focusBox must point at the very shape being painted, not at a copy.
  const bool focused = &box == context.focusBox;
  COLORREF colour = context.PaletteColour(box.foreColour);

  context.UsePageExtents();
  // Focus takes precedence over the highlight frame, and a focused box being edited gets neither.
  if (onScreen && box.highlighted && !focused) {
    FillSides(context.Painter(), rect, kHighlightFrame, SideLeft | SideTop | SideRight | SideBottom,
              GetSysColor(COLOR_HIGHLIGHT));
  } else if (onScreen && focused && !context.editing) {
    FillSolidRect(context.Painter(), rect, GetSysColor(COLOR_HIGHLIGHT));
    colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
  }
  context.UseTextExtents();

  // Checked only after the fills, so that an empty box still shows its focus or highlight.
  if (box.textOffset == 0 || box.textOffset == kNoText) return;
  const char* text = context.Page().pool.GetText(box.textOffset);
  if (*text == '\0') return;
  const unsigned validation = box.boxFlags & CShapeRecord::kValidationMask;
  // Ticks are handled before the editing test, so they are painted even while the focused box is
  // being edited.
  if (validation == CFormInvisible::ValidationTickX ||
      validation == CFormInvisible::ValidationTickY) {
    PaintTick(context, rect, validation, text, colour);
    return;
  }
  if (focused && context.editing) return;  // the editor shows it
  // The mark is removed in print too, but only the screen shows the edited colour, which also
  // replaces the highlight text colour of a focused box.
  if (*text == '*') {
    ++text;
    if (onScreen) colour = kEditedColour;
  }
  const CDocInfo& doc = context.Doc();
  context.SelectFont(doc.defaultFont, doc.defaultSize, doc.defaultStyle);
  BoxText lines(context, rect, (box.boxFlags & CShapeRecord::kRightJustify) != 0, colour);
  if (validation == CFormInvisible::ValidationOneLine) {
    lines.DrawOneLine(text);
  } else {
    lines.DrawLines(text);
  }
}
