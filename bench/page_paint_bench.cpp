// Painting a full A4 tax-form page at 150 dots per inch: our painter into an image,
// text layout included, beside pdftoppm rendering the same page from the PDF our painter
// wrote of it. After the usual table it prints how many times longer ours takes.

#include "bench/process_run.h"
#include "bench/ratio_reporter.h"
#include "forms/page_painter.h"
#include "forms/render_context.h"
#include "platform/files/standard_output.h"
#include "platform/xml/xml_document.h"
#include "tools/qvfgen/build_template.h"
#include "util/tests/temp_folder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int kDpi = 150;
constexpr int kRows = 60;

std::string Number(int value) { return std::to_string(value); }

// Rows of captions and boxes with values down the page, as a tax form lays them out,
// under a shaded heading with a logo, framed sections and a tick column.
std::string Description() {
  // Coordinates are tenths of a millimetre on a page of 2100 by 2970, A4 upright.
  std::string page = R"(<area left="100" top="100" right="2000" bottom="260" back="2"/>
    <text left="300" top="120" right="1900" bottom="250" size="20"><c code="2"/>Self assessment: income and reliefs</text>
    <picture left="120" top="110" right="280" bottom="250"><metafile objects="2">
      <record function="020C" parameters="0064 0064"/>
      <record function="02FC" parameters="0000 00C0 0000 0000"/>
      <record function="012D" parameters="0000"/>
      <record function="0418" parameters="0064 0064 0000 0000"/>
    </metafile></picture>)";
  for (int row = 0; row < kRows; ++row) {
    // Rows are 42 apart and their boxes 36 high, which leaves a gap of 6. The last row, 59, runs
    // from 2778 to 2814 and so still fits the page; about three more would fill it.
    const int top = 300 + row * 42;
    const std::string y = Number(top);
    const std::string bottom = Number(top + 36);
    // Every tenth row opens a frame 420 high, exactly ten rows of 42, so the six frames meet
    // without overlapping.
    if (row % 10 == 0) {
      page += "<rect left='100' top='" + y + "' right='2000' bottom='" + Number(top + 420) +
              "' line-width='4' back='255'/>";
    }
    page += "<text left='120' top='" + y + "' right='1100' bottom='" + bottom + "' size='9'>" +
            Number(row + 1) + ". Income from employment, pensions and benefits, before tax taken off</text>";
    page += "<box left='1150' top='" + y + "' right='1700' bottom='" + bottom + "' id='" + Number(row + 1) +
            "' line-width='2' right-justify='1'><value>" + Number(1000 + row * 37) + ".00</value></box>";
    // Tick boxes are numbered from 500 and value boxes from 1, so the IDs stay distinct as long as
    // there are fewer than 500 rows.
    page += "<box left='1750' top='" + y + "' right='1790' bottom='" + bottom + "' id='" + Number(500 + row) +
            "' validation='2'><value>X</value></box>";
    page += "<diagonal left='1820' top='" + y + "' right='1980' bottom='" + bottom + "' line-width='1'/>";
  }
  return R"(<template default-font="1" default-size="370" default-style="4"><palette>
    <colour rgb="#000000"/><colour rgb="#FFFFFF"/><colour rgb="#C0E0C0"/></palette><page>)" +
         page + "</page></template>";
}

// Holds the form and the PDF made from it, so both benchmarks render the same page. The form must
// be built before the PDF is written, because writing it paints the form.
struct Fixture {
  Fixture() {
    XmlDocument description;
    if (!description.LoadXml(Description())) throw std::runtime_error("bad description");
    BuildTemplate(description, form);
    WritePdf(pdf);
  }

  CDocInfo& Doc() { return *form.GetDocInfo(); }

  // The one painting path for the PDF and the image; only the device differs. The painter ends
  // when it goes out of scope, which completes the page on the device.
  void Paint(QPaintDevice& device) {
    QPainter painter(&device);
    CRenderContext context(painter, Doc(), Doc().pages[0], 254, RenderTarget::Paper);
    PaintPage(context, RECT{0, 0, Doc().pageWidth, Doc().pageHeight});
  }

  void WritePdf(const std::string& path) {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the paper, as it is in the image.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(600);
    Paint(writer);
  }

  DescribedForm form;
  TempFolder folder;
  // Must stay declared after `folder`, because members are initialised in order of declaration and
  // this one uses the folder's path.
  std::string pdf = folder / "page.pdf";
};

Fixture* fixture = nullptr;

void BM_PaintPage(benchmark::State& state) {
  // Tenths of a millimetre become pixels: 2100 * 150 / 254 = 1240 wide and 2970 * 150 / 254 = 1753
  // high. Multiplying first keeps the integer division from losing more than a fraction of a
  // pixel.
  QImage image(2100 * kDpi / 254, 2970 * kDpi / 254, QImage::Format_RGB32);
  // Qt wants dots per metre: 150 * 10000 / 254 = 5905.
  image.setDotsPerMeterX(kDpi * 10000 / 254);
  image.setDotsPerMeterY(kDpi * 10000 / 254);
  for (auto _ : state) {
    // Writing the PDF and each earlier iteration have already painted this page. Dropping the
    // layout makes every iteration lay the text out again instead of using a kept result.
    fixture->Doc().pages[0].DropTextLayout();
    image.fill(Qt::white);
    fixture->Paint(image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PdftoppmPage(benchmark::State& state) {
  // With -singlefile the tool adds no page number to the name, so each iteration overwrites the
  // same image. The quotes keep a path with spaces in one piece.
  const std::string command = "pdftoppm -r " + Number(kDpi) + " -singlefile '" + fixture->pdf + "' '" +
                              (fixture->folder / "page") + "'";
  for (auto _ : state) {
    // The time includes starting the shell and the tool. If pdftoppm isn't installed the shell
    // exits with 127, which ends up here as a failure.
    if (RunMeasured(command).exitCode != 0) state.SkipWithError("pdftoppm failed");
  }
}

BENCHMARK(BM_PaintPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdftoppmPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  // Set before the application object, which reads it when constructed; unlike a default, it
  // replaces any value from outside.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Needs the application object above, since painting text in Qt relies on it for fonts.
  Fixture made;
  fixture = &made;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_PaintPage", "BM_PdftoppmPage");
  benchmark::Shutdown();
  return CloseStandardOutput("page_paint_bench", 0);
}
