#pragma once
// CMeasuringContext, the selected font, height and style that measuring works with,
// and the measures of that font taken from the process's font metrics.

#include "forms/font_metrics.h"

#include <array>
#include <optional>

struct CFontInfo;
namespace Container { template <class T> class CArray; }

// The style a style code or style value names: bit 4 means plain, else its italic
// and bold bits count.
inline FontStyle StyleOfCode(int code) {
  return (code & 4) ? StylePlain : static_cast<FontStyle>(code & StyleBoldItalic);
}

class CMeasuringContext {
 public:
  // Selects font `index` of `fonts` at `height` font units. An index outside the
  // list selects font 0; with no fonts (or no metrics) every measure is 0.
  void SelectFont(const Container::CArray<CFontInfo>& fonts, int index, int height);
  void SelectStyle(int style) { style_ = StyleOfCode(style); }

  // The width of character `c` (32 to 255) in the selected style; 0 below 32.
  int GetWidth(unsigned char c) const;
  int GetLineHeight() const { return Current().lineHeight; }
  int GetPitch() const { return Current().pitch; }
  int GetBaseline() const { return Current().baseline; }
  // The index of the font really selected, -1 when none.
  int GetSelectedFont() const { return fontIndex_; }
  int GetSelectedHeight() const { return height_; }
  FontStyle GetSelectedStyle() const { return style_; }

 private:
  const FontMeasures& Current() const;

  int fontIndex_ = -1;
  LOGFONTA font_{};
  int height_ = 0;
  FontStyle style_ = StylePlain;
  // Measures of the selected font and height per style, taken on first use.
  mutable std::array<std::optional<FontMeasures>, 4> measures_;
};
