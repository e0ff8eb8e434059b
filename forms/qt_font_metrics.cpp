#include "forms/qt_font_metrics.h"

#include "forms/stand_in_fonts.h"
#include "platform/text/encoding.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMeasuringHeight = 2664;
constexpr BYTE kDecorative = 0x50;

QString FaceName(const LOGFONTA& font) {
  return QString::fromStdU16String(Utf16FromAnsi(font.lfFaceName));
}

// Decorative fonts have one set of widths for every style.
FontStyle MeasuredStyle(const LOGFONTA& font, FontStyle style) {
  return (font.lfPitchAndFamily & kDecorative) == kDecorative ? StylePlain : style;
}

int Rounded(qreal value) { return static_cast<int>(std::lround(value)); }

FontMeasures MeasureAtFullHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  FontMeasures measures;
  for (int c = FontMeasures::kFirstCharacter; c < 256; ++c) {
    const char byte = static_cast<char>(c);
    const std::u16string character = Utf16FromAnsi(std::string_view(&byte, 1));
    measures.widths[c - FontMeasures::kFirstCharacter] =
        Rounded(metrics.horizontalAdvance(QChar(character[0])));
  }
  measures.lineHeight = Rounded(metrics.height());
  measures.pitch = Rounded(metrics.lineSpacing());
  measures.baseline = Rounded(metrics.ascent());
  return measures;
}

int Scaled(int value, int height) {
  return static_cast<int>(std::int64_t{value} * height / kMeasuringHeight);
}

bool GivesFace(const QFont& font, const QString& face, const StandInFont* standIn) {
  const QString family = QFontInfo(font).family();
  return family.compare(face, Qt::CaseInsensitive) == 0 ||
         (standIn != nullptr &&
          family.compare(QLatin1String(standIn->family), Qt::CaseInsensitive) == 0);
}

}  // namespace

QFont QtFontOf(const LOGFONTA& font, FontStyle style) {
  const QString face = FaceName(font);
  const StandInFont* standIn = FindStandInFont(face);
  QFont qtFont(face);
  qtFont.setPixelSize(kMeasuringHeight);
  qtFont.setBold((style & StyleBold) != 0 || (standIn != nullptr && standIn->bold));
  qtFont.setItalic((style & StyleItalic) != 0);
  qtFont.setHintingPreference(QFont::PreferNoHinting);
  qtFont.setKerning(false);
  return qtFont;
}

QtFontMetrics::Face& QtFontMetrics::FaceOf(const LOGFONTA& font) {
  if (faces_.empty()) {
    // Fonts belong to the application: they go with it.
    qAddPostRoutine([] { GetQtFontMetrics().Forget(); });
  }
  std::string key = FaceName(font).toLower().toStdString();
  if (MeasuredStyle(font, StyleBold) == StylePlain) key += "/decorative";
  return faces_[key];
}

bool QtFontMetrics::FaceFound(const LOGFONTA& font) {
  Face& face = FaceOf(font);
  if (!face.found) {
    const QString name = FaceName(font);
    const StandInFont* standIn = FindStandInFont(name);
    bool found = GivesFace(QtFontOf(font, StylePlain), name, standIn);
    if (!found && standIn != nullptr && InstallStandInFont(*standIn)) {
      found = GivesFace(QtFontOf(font, StylePlain), name, standIn);
    }
    face.found = found;
  }
  return *face.found;
}

FontMeasures QtFontMetrics::Measure(const LOGFONTA& font, FontStyle style, int height) {
  FaceFound(font);  // puts a stand-in in place before anything is measured
  style = MeasuredStyle(font, style);
  std::optional<FontMeasures>& full = FaceOf(font).measures[style];
  if (!full) full = MeasureAtFullHeight(QtFontOf(font, style));
  height = std::abs(height);
  FontMeasures measures;
  for (std::size_t i = 0; i < measures.widths.size(); ++i) {
    measures.widths[i] = Scaled(full->widths[i], height);
  }
  measures.lineHeight = Scaled(full->lineHeight, height);
  measures.pitch = Scaled(full->pitch, height);
  measures.baseline = Scaled(full->baseline, height);
  return measures;
}

QRawFont QtFontMetrics::DrawingFont(const LOGFONTA& font, FontStyle style, int height) {
  FaceFound(font);
  style = MeasuredStyle(font, style);
  QRawFont& full = FaceOf(font).drawing[style];
  if (!full.isValid()) full = QRawFont::fromFont(QtFontOf(font, style));
  QRawFont drawing = full;
  drawing.setPixelSize(std::abs(height));
  return drawing;
}

QtFontMetrics& GetQtFontMetrics() {
  static QtFontMetrics metrics;
  return metrics;
}

void RemoveFormFonts() {
  GetQtFontMetrics().Forget();
  RemoveStandInFonts();
}
