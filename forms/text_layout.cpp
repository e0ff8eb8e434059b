#include "forms/text_layout.h"

#include "forms/form_invisible.h"
#include "forms/render_context.h"
#include "forms/units.h"

#include <new>

namespace {

struct Placed {
  int index;  // in the text
  int style;
  int width;
  int x;
  int line;
};

// Where each character of one text goes, line by line.
class LineBreaker {
 public:
  LineBreaker(CRenderContext& context, int wrapWidth) : context_(context), wrap_(wrapWidth) {}

  std::vector<Placed> Place(const char* text) {
    for (int i = 0; text[i] != '\0'; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c == '\r') {
        NewLine();
        if (text[i + 1] == '\n') ++i;
      } else if (c == '\n') {
        // a line feed counts only after a carriage return
      } else if (c < 32 && c != '\t') {
        ApplyCode(c, i == 0);
      } else {
        PlaceCharacter(i, c == '\t' ? 0 : context_.Measures().GetWidth(c));
        if (c == ' ') wordFirst_ = placed_.size();
      }
    }
    return std::move(placed_);
  }

 private:
  // The first code sets the style; later ones toggle its italic and bold bits, and
  // bit 4 makes it plain.
  void ApplyCode(unsigned char code, bool first) {
    code &= 15;
    if (first || (code & 4)) {
      style_ = StyleOfCode(code);
    } else {
      style_ ^= code & StyleBoldItalic;
    }
    context_.SelectStyle(style_);
  }

  void NewLine() {
    ++line_;
    x_ = 0;
    lineFirst_ = wordFirst_ = placed_.size();
  }

  void PlaceCharacter(int index, int width) {
    // A character that goes beyond the width moves the word being built to a new line
    // when an earlier word holds this one, else starts one itself; the only character
    // of a line stays on it however wide it is.
    while (x_ + width > wrap_ && placed_.size() > lineFirst_) {
      if (wordFirst_ > lineFirst_) {
        ++line_;
        x_ = 0;
        for (std::size_t k = wordFirst_; k < placed_.size(); ++k) {
          placed_[k].line = line_;
          placed_[k].x = x_;
          x_ += placed_[k].width;
        }
        lineFirst_ = wordFirst_;
      } else {
        NewLine();
      }
    }
    placed_.push_back({index, style_, width, x_, line_});
    x_ += width;
  }

  CRenderContext& context_;
  int wrap_;
  int style_ = StylePlain;
  int line_ = 0;
  int x_ = 0;
  std::size_t lineFirst_ = 0;
  std::size_t wordFirst_ = 0;
  std::vector<Placed> placed_;
};

// Characters next to each other in the text, on one line and in one style, make a run.
void AddRuns(const std::vector<Placed>& placed, std::uint32_t shape, int lineHeight,
             CTextLayout& layout) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const bool continues = i > 0 && p.index == placed[i - 1].index + 1 &&
                           p.line == placed[i - 1].line && p.style == placed[i - 1].style;
    if (continues) {
      ++layout.runs.back().count;
    } else {
      layout.runs.push_back({shape, p.style, p.index, 1, p.x, p.line * lineHeight,
                             layout.widths.size()});
    }
    layout.widths.push_back(p.width);
  }
}

}  // namespace

std::shared_ptr<CTextLayout> LayOutTexts(CRenderContext& context, const CPage& page) {
  auto layout = std::make_shared<CTextLayout>();
  try {
    for (std::uint32_t i = 0; i < page.shapes.GetSize(); ++i) {
      const CShape& shape = page.shapes[i];
      if (shape.type != CFormInvisible::ShapeText) continue;
      context.SelectFont(shape.FontIndex(), shape.FontHeight(), StylePlain);
      const int lineHeight = context.Measures().GetPitch();
      const auto wrap = static_cast<int>(ToFontUnits(shape.right - shape.left + 1));
      LineBreaker breaker(context, wrap);
      AddRuns(breaker.Place(page.pool.GetText(shape.textOffset)), i, lineHeight, *layout);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: the texts laid out so far are drawn, the rest are not.
  }
  return layout;
}
