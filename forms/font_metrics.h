#pragma once
// What the form engine needs to know of a font to measure texts and boxes. The
// painter's own, over the system's fonts, serves every process that has a Qt GUI
// application; a form used only for its data never asks.

#include "platform/win/logfont.h"

#include <array>

// Styles as texts carry them.
enum FontStyle : int { StylePlain = 0, StyleItalic = 1, StyleBold = 2, StyleBoldItalic = 3 };

// One font in one style at one height; every value in font units (1/2664 inch).
struct FontMeasures {
  static constexpr int kFirstCharacter = 32;
  std::array<int, 224> widths{};  // characters 32 to 255
  int lineHeight = 0;
  int pitch = 0;     // line height plus the font's external leading
  int baseline = 0;  // ascent
};

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // False when the system has neither the face nor a stand-in for it.
  virtual bool FaceFound(const LOGFONTA& font) = 0;
  virtual FontMeasures Measure(const LOGFONTA& font, FontStyle style, int height) = 0;
};

// The metrics installed, else the system's fonts when a Qt GUI application exists,
// else null (every measure is then 0).
FontMetrics* GetFontMetrics();
// Installs `metrics` (not owned; null for the default) and returns the one it replaces.
FontMetrics* SetFontMetrics(FontMetrics* metrics);
