/*
 * Keeps the selected font, height and style, and measures a style only when a width or other
 * measure is first asked for. SelectFont empties the stored measures when the selection changes;
 * SelectStyle need not, since each style has its own slot.
 */
#include "forms/measuring_context.h"

#include "forms/doc_info.h"

#include <cstring>

void CMeasuringContext::SelectFont(const Container::CArray<CFontInfo>& fonts, int index,
                                   int height) {
  int chosen = -1;
  if (index >= 0 && static_cast<std::size_t>(index) < fonts.GetSize()) {
    chosen = index;
  } else if (!fonts.IsEmpty()) {
    chosen = 0;
  }
  const LOGFONTA font = chosen >= 0 ? fonts[chosen].logFont : LOGFONTA{};
  // The font itself is compared too, because the same index in another list can stand for a
  // different font.
  if (chosen != fontIndex_ || height != height_ ||
      std::memcmp(&font, &font_, sizeof font) != 0) {
    measures_ = {};
  }
  fontIndex_ = chosen;
  font_ = font;
  height_ = height;
}

int CMeasuringContext::GetWidth(unsigned char c) const {
  if (c < FontMeasures::kFirstCharacter) return 0;
  return Current().widths[c - FontMeasures::kFirstCharacter];
}

const FontMeasures& CMeasuringContext::Current() const {
  static const FontMeasures kNothing;
  FontMetrics* metrics = GetFontMetrics();
  if (fontIndex_ < 0 || metrics == nullptr) return kNothing;
  std::optional<FontMeasures>& slot = measures_[style_];
  if (!slot) slot = metrics->Measure(font_, style_, height_);
  return *slot;
}
