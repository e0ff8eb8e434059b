#include "forms/qt_font_metrics.h"
#include "forms/stand_in_fonts.h"
#include "forms/tests/rendering_support.h"
#include "forms/tests/template_test_support.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <string>

namespace {

const std::string kSixFaces = R"(
  <fonts>
    <font face="Times New Roman" pitch-and-family="18"/>
    <font face="Arial" pitch-and-family="34"/>
    <font face="Courier New" pitch-and-family="49"/>
    <font face="ITC Stone Sans" pitch-and-family="2"/>
    <font face="Widgebats" pitch-and-family="82" charset="2"/>
    <font face="Z: 3 of 9 BarCode" pitch-and-family="82"/>
  </fonts>)";

// Entry i answers for font i of kSixFaces, so both lists must keep the same order.
const char* const kStandIns[] = {"Liberation Serif", "Liberation Sans", "Liberation Mono",
                                 "DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"};

class StandInFonts : public TemplateTest {
 protected:
  // Saves a template with `fonts` and returns its path.
  std::string Save(const std::string& fonts) {
    // The name is fixed, so a second Save in one test overwrites the first template.
    const std::string path = folder_.filePath("fonts.qvf").toStdString();
    EXPECT_TRUE(BuildForm("<template>" + fonts + "<page/></template>")->SaveAs(path.c_str()));
    return path;
  }

  // A failed ASSERT leaves only this helper; the calling test goes on.
  void Load(const std::string& fonts, CFormInvisible& form) {
    ASSERT_TRUE(form.LoadForm(Save(fonts).c_str(), false));
  }

  QTemporaryDir folder_;
};

TEST_F(StandInFonts, TheSixFacesOfTemplatesResolveToTheirStandIns) {
  // Substitutions left by an earlier test would otherwise hide a load that installs none.
  RemoveFormFonts();
  OpenForm form;
  Load(kSixFaces, form);
  EXPECT_TRUE(MessageTexts().empty());
  const CDocInfo& doc = form.Doc();
  ASSERT_EQ(doc.fonts.GetSize(), std::size(kStandIns));
  for (std::size_t i = 0; i < std::size(kStandIns); ++i) {
    const LOGFONTA& font = doc.fonts[i].logFont;
    EXPECT_TRUE(doc.fonts[i].faceFound) << font.lfFaceName;
    // QFontInfo gives the family Qt matched, where QFont would only repeat the face asked for.
    const QFontInfo resolved(QtFontOf(font, StylePlain));
    EXPECT_EQ(resolved.family().toStdString(), kStandIns[i]) << font.lfFaceName;
  }
  EXPECT_TRUE(QFontInfo(QtFontOf(doc.fonts[4].logFont, StylePlain)).bold()) << "Widgebats";
}

TEST_F(StandInFonts, UnknownFacesAreReportedOnce) {
  OpenForm form;
  Load(R"(<fonts><font face="No Such Face"/><font face="Arial"/><font face="Nor This One"/></fonts>)",
       form);
  // Two of the three faces are unknown, yet they share one message; faceFound tells which they
  // were.
  EXPECT_EQ(MessageTexts().size(), 1u);
  EXPECT_FALSE(form.Doc().fonts[0].faceFound);
  EXPECT_TRUE(form.Doc().fonts[1].faceFound);
}

TEST_F(StandInFonts, UnloadingRemovesTheStandIns) {
  // The odd capitals check that the lookup ignores case.
  const StandInFont* barCode = FindStandInFont("z: 3 OF 9 barcode");
  ASSERT_NE(barCode, nullptr);
  ASSERT_TRUE(InstallStandInFont(*barCode));
  EXPECT_EQ(QFont::substitutes(barCode->face), QStringList{QString(barCode->family).toLower()});
  RemoveFormFonts();
  EXPECT_TRUE(QFont::substitutes(barCode->face).isEmpty());
  LOGFONTA font{};
  std::strcpy(font.lfFaceName, barCode->face);
  EXPECT_NE(QFontInfo(QtFontOf(font, StylePlain)).family(), barCode->family);
}

// The tick-mark face holds a cross at "X" and a tick at "Y"; its stand-in keeps them
// elsewhere, and they are measured as they are drawn.
TEST_F(StandInFonts, TheTickFacesMarksComeFromTheStandInsDingbats) {
  LOGFONTA ticks{};
  std::strcpy(ticks.lfFaceName, "Widgebats");
  ticks.lfPitchAndFamily = 82;
  ticks.lfCharSet = 2;
  LOGFONTA arial{};
  std::strcpy(arial.lfFaceName, "Arial");
  QtFontMetrics& metrics = GetQtFontMetrics();
  // "X" becomes U+2718 and "Y" U+2714, while "Z" has no mark and passes through.
  EXPECT_EQ(metrics.Characters(ticks, "XYZ"), u"\u2718\u2714Z");
  EXPECT_EQ(metrics.Characters(arial, "XYZ"), u"XYZ");
  const QFontMetricsF standIn(QtFontOf(ticks, StylePlain));
  const FontMeasures measures = metrics.Measure(ticks, StylePlain, 2664);
  EXPECT_EQ(measures.widths['Y' - FontMeasures::kFirstCharacter],
            std::lround(standIn.horizontalAdvance(QChar(0x2714))));
  // If both glyphs were equally wide, the check above would pass even with the plain "Y" measured.
  EXPECT_NE(measures.widths['Y' - FontMeasures::kFirstCharacter],
            std::lround(standIn.horizontalAdvance(QChar('Y'))));
}

class CountingMetrics : public FontMetrics {
 public:
  bool FaceFound(const LOGFONTA&) override { return ++calls, true; }
  FontMeasures Measure(const LOGFONTA&, FontStyle, int) override { return ++calls, FontMeasures{}; }
  int calls = 0;
};

TEST_F(StandInFonts, DataOnlyLoadsTouchNoFont) {
  const std::string path = Save(kSixFaces + R"(<fonts><font face="No Such Face"/></fonts>)");
  CountingMetrics metrics;
  // Saving came first, so its font lookups are not counted; the form is made after the swap, so
  // those of its constructor are.
  FontMetrics* previous = SetFontMetrics(&metrics);
  OpenForm form(CFormInvisible::DataOnly);
  // EXPECT rather than ASSERT, so that a failed load still puts the previous metrics back before
  // the counter is destroyed.
  EXPECT_TRUE(form.LoadForm(path.c_str(), false));
  SetFontMetrics(previous);
  EXPECT_EQ(metrics.calls, 0);
  EXPECT_TRUE(MessageTexts().empty());
}

}  // namespace
