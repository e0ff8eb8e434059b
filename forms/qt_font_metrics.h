#pragma once
// The form engine's font metrics on the system's fonts, through Qt. Each face is
// measured once in the process, in its four styles at 2,664 pixels (one font unit a
// pixel) without hinting, and scaled to the height asked; painting draws with the same
// fonts, placing each character by these widths, so what is measured is what is drawn.

#include "forms/font_metrics.h"

#include <QFont>
#include <QRawFont>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct StandInFont;

class QtFontMetrics : public FontMetrics {
 public:
  // Found when the font system gives the face itself or its stand-in; a face with a
  // stand-in that is not given at first has the stand-in installed and is tried again.
  bool FaceFound(const LOGFONTA& font) override;
  FontMeasures Measure(const LOGFONTA& font, FontStyle style, int height) override;

  // The font that draws `font` in `style` at `height` pixels.
  QRawFont DrawingFont(const LOGFONTA& font, FontStyle style, int height);
  // The characters that show `text`, in the system's code page, in `font`: measured
  // and drawn alike.
  std::u16string Characters(const LOGFONTA& font, std::string_view text);

  // Forgets every face measured (the stand-ins may have gone).
  void Forget() { faces_.clear(); }

 private:
  struct Face {
    std::optional<bool> found;
    const StandInFont* standIn = nullptr;  // when the stand-in draws the face
    std::array<std::optional<FontMeasures>, 4> measures;  // at 2,664
    std::array<QRawFont, 4> drawing;                      // at 2,664
  };

  Face& FaceOf(const LOGFONTA& font);

  std::map<std::string, Face> faces_;
};

// The one instance, used whenever a Qt application exists and no other metrics are set.
QtFontMetrics& GetQtFontMetrics();

// The Qt font for `font` in `style` at the measuring height.
QFont QtFontOf(const LOGFONTA& font, FontStyle style);

// Drops every measured face and removes the installed stand-ins.
void RemoveFormFonts();
