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
  // Both bits of the mask must be set: 0x52 counts as decorative, 0x12 or 0x42 does not.
  return (font.lfPitchAndFamily & kDecorative) == kDecorative ? StylePlain : style;
}

int Rounded(qreal value) { return static_cast<int>(std::lround(value)); }

// `characters` are those that show the codes measured, in their order.
FontMeasures MeasureAtFullHeight(const QFont& font, std::u16string_view characters) {
  const QFontMetricsF metrics(font);
  FontMeasures measures;
  for (std::size_t i = 0; i < measures.widths.size(); ++i) {
    measures.widths[i] = Rounded(metrics.horizontalAdvance(QChar(characters[i])));
  }
  measures.lineHeight = Rounded(metrics.height());
  measures.pitch = Rounded(metrics.lineSpacing());
  measures.baseline = Rounded(metrics.ascent());
  return measures;
}

// Truncates after a 64-bit product that cannot overflow: at height 100, 1332 becomes 50 and 1331
// becomes 49.
int Scaled(int value, int height) {
  return static_cast<int>(std::int64_t{value} * height / kMeasuringHeight);
}

enum class Given { None, Face, StandIn };

// Qt quietly substitutes another font for a missing face, so the family it really chose is
// compared with the one asked for.
Given GivenFace(const QFont& font, const QString& face, const StandInFont* standIn) {
  const QString family = QFontInfo(font).family();
  if (family.compare(face, Qt::CaseInsensitive) == 0) return Given::Face;
  const bool standInGiven =
      standIn != nullptr && family.compare(QLatin1String(standIn->family), Qt::CaseInsensitive) == 0;
  return standInGiven ? Given::StandIn : Given::None;
}

// Every code from the first measured one to 255.
std::string_view CodesMeasured() {
  static const std::string codes = [] {
    std::string all;
    for (int c = FontMeasures::kFirstCharacter; c < 256; ++c) all += static_cast<char>(c);
    return all;
  }();
  return codes;
}

}  // namespace

QFont QtFontOf(const LOGFONTA& font, FontStyle style) {
  const QString face = FaceName(font);
  const StandInFont* standIn = FindStandInFont(face);
  QFont qtFont(face);
  qtFont.setPixelSize(kMeasuringHeight);
  qtFont.setBold((style & StyleBold) != 0 || (standIn != nullptr && standIn->bold));
  qtFont.setItalic((style & StyleItalic) != 0);
  // Hinting and kerning would make advances depend on size or neighbours, and scaled widths would
  // no longer fit the glyphs drawn.
  qtFont.setHintingPreference(QFont::PreferNoHinting);
  qtFont.setKerning(false);
  return qtFont;
}

QtFontMetrics::Face& QtFontMetrics::FaceOf(const LOGFONTA& font) {
  // An empty map means first use or a use after Forget; registering again then serves a later
  // application object too.
  if (faces_.empty()) {
    // Fonts belong to the application: they go with it.
    qAddPostRoutine([] { GetQtFontMetrics().Forget(); });
  }
  std::string key = FaceName(font).toLower().toStdString();
  // The suffix keeps a decorative and an ordinary font of one name apart, as their styles are
  // measured differently.
  if (MeasuredStyle(font, StyleBold) == StylePlain) key += "/decorative";
  return faces_[key];
}

bool QtFontMetrics::FaceFound(const LOGFONTA& font) {
  Face& face = FaceOf(font);
  if (!face.found) {
    const QString name = FaceName(font);
    const StandInFont* standIn = FindStandInFont(name);
    Given given = GivenFace(QtFontOf(font, StylePlain), name, standIn);
    if (given == Given::None && standIn != nullptr && InstallStandInFont(*standIn)) {
      given = GivenFace(QtFontOf(font, StylePlain), name, standIn);
    }
    face.found = given != Given::None;
    face.standIn = given == Given::StandIn ? standIn : nullptr;
  }
  return *face.found;
}

FontMeasures QtFontMetrics::Measure(const LOGFONTA& font, FontStyle style, int height) {
  FaceFound(font);  // puts a stand-in in place before anything is measured
  style = MeasuredStyle(font, style);
  std::optional<FontMeasures>& full = FaceOf(font).measures[style];
  if (!full) full = MeasureAtFullHeight(QtFontOf(font, style), Characters(font, CodesMeasured()));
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
  // Resizing a copy leaves the cached font at the measuring height for the next call.
  QRawFont drawing = full;
  drawing.setPixelSize(std::abs(height));
  return drawing;
}

std::u16string QtFontMetrics::Characters(const LOGFONTA& font, std::string_view text) {
  FaceFound(font);
  return StandInCharacters(FaceOf(font).standIn, text);
}

QtFontMetrics& GetQtFontMetrics() {
  static QtFontMetrics metrics;
  return metrics;
}

void RemoveFormFonts() {
  GetQtFontMetrics().Forget();
  RemoveStandInFonts();
}
