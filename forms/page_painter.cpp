/*
 * Draws the shapes of the context's page in array order, so a later shape covers an earlier one. A
 * text goes to PaintText with its runs from the layout cached on the page; other types are looked
 * up in kPainters and skipped when not listed. The walk over shapes and the walk over runs advance
 * together, which holds only while the runs stay sorted by shape index. Before each draw the
 * context is put in page or text units, and it is left in page units.
 */
#include "forms/page_painter.h"

#include "forms/form_invisible.h"
#include "forms/render_context.h"
#include "forms/shape_painters.h"
#include "forms/text_layout.h"
#include "forms/units.h"

#include <cstring>

namespace {

enum class Units { Page, Text };

struct ShapePainter {
  std::uint8_t type;
  Units units;
  void (*paint)(CRenderContext&, const CShape&);
};

// Texts have a painter of their own, which needs the page's layout; type 6 is never
// drawn, nor any type missing here.
constexpr ShapePainter kPainters[] = {
    {CFormInvisible::ShapeRect, Units::Page, PaintRectangle},
    {CFormInvisible::ShapeBox, Units::Text, PaintBox},
    {CFormInvisible::ShapeFilledArea, Units::Page, PaintFilledArea},
    {CFormInvisible::ShapePicture, Units::Page, PaintPicture},
    {10, Units::Page, PaintFilledArea},
    {11, Units::Page, PaintTriangle},
    {12, Units::Page, PaintDiagonal},
};

const ShapePainter* PainterOf(std::uint8_t type) {
  for (const ShapePainter& painter : kPainters) {
    if (painter.type == type) return &painter;
  }
  return nullptr;
}

// Touching edges do not count: a shape with right 100 misses a clip with left 100. A line of no
// width at 50 still meets a clip from 0 to 100.
bool Meets(const CShape& shape, const RECT& clip) {
  return shape.left < clip.right && shape.right > clip.left && shape.top < clip.bottom &&
         shape.bottom > clip.top;
}

// Draws runs [first, end) of the layout, those of `shape`.
void PaintText(CRenderContext& context, const CShape& shape, const CTextLayout& layout,
               std::size_t first, std::size_t end) {
  const char* text = context.Page().pool.GetText(shape.textOffset);
  const std::size_t length = std::strlen(text);
  const COLORREF colour = context.PaletteColour(shape.foreColour);
  const auto left = static_cast<int>(ToFontUnits(shape.left));
  const auto top = static_cast<int>(ToFontUnits(shape.top));
  context.SelectFont(shape.FontIndex(), shape.FontHeight(), StylePlain);
  // SelectFont above chose plain, so a text that starts plain needs no SelectStyle call, which
  // would make the font again.
  int style = StylePlain;
  for (std::size_t i = first; i < end; ++i) {
    const CTextRun& run = layout.runs[i];
    // A layout cut short by memory may end inside a run.
    const auto count = static_cast<std::size_t>(run.count);
    if (run.start + count > length || run.firstWidth + count > layout.widths.size()) break;
    if (run.style != style) {
      style = run.style;
      context.SelectStyle(style);
    }
    context.DrawCharacters(left + run.x, top + run.y, text + run.start, run.count,
                           &layout.widths[run.firstWidth], colour);
  }
}

}  // namespace

void PaintPage(CRenderContext& context, const RECT& clip) {
  CPage& page = context.Page();
  if (!page.textLayout) page.textLayout = LayOutTexts(context, page);
  // This second owner keeps the runs alive to the end of the loop, even if the page's own pointer
  // is reset meanwhile.
  const std::shared_ptr<CTextLayout> layout = page.textLayout;
  std::size_t run = 0;
  for (std::uint32_t i = 0; i < page.shapes.GetSize(); ++i) {
    const CShape& shape = page.shapes[i];
    const bool meets = Meets(shape, clip);
    if (shape.type == CFormInvisible::ShapeText) {
      // Runs are in shape order: those of a text not drawn are passed over.
      const std::size_t first = run;
      while (run < layout->runs.size() && layout->runs[run].shape == i) ++run;
      if (meets && !(shape.flags & CShapeRecord::kNotFillInBox)) {
        context.UseTextExtents();
        PaintText(context, shape, *layout, first, run);
      }
      continue;
    }
    const ShapePainter* painter = PainterOf(shape.type);
    if (!meets || painter == nullptr || (shape.flags & CShapeRecord::kNotFillInBox)) continue;
    if (painter->units == Units::Text) {
      context.UseTextExtents();
    } else {
      context.UsePageExtents();
    }
    painter->paint(context, shape);
  }
  context.UsePageExtents();
}
