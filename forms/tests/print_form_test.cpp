// Printing a form to PDF, read back with pdfinfo, pdftotext and pdftoppm.

#include "forms/tests/failing_printer.h"
#include "forms/tests/form_filler_fixture.h"
#include "forms/tests/printed_pages.h"
#include "platform/print/print_dialog.h"
#include "platform/print/printer_dc.h"
#include "platform/tests/run_command.h"
#include "util/error_text.h"
#include "util/tests/temp_folder.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <utility>

namespace {

// One progress report. The defaulted equality lets a whole list of reports be compared at once.
struct Progress {
  unsigned done;
  unsigned total;
  bool operator==(const Progress&) const = default;
};

// A host that keeps box values and records the printing hooks.
class PrintingHost : public CFormFiller {
 public:
  Gantry::CStr GetFormTitle() const override { return "Printing test"; }
  void OnPrintNewPage() override { calls.push_back("new page"); }
  void OnNewCopy() override { calls.push_back("new copy"); }
  // The result decides whether printing goes ahead: with allowPrinting at 0, PrintForm returns 0
  // before a page is begun.
  int OnPrePrintForm(tagPDA&) override {
    calls.push_back("pre-print");
    return allowPrinting;
  }
  int OnPrintProgress(HWND, unsigned done, unsigned total, unsigned long&) const override {
    progress.push_back({done, total});
    return 1;
  }
  void RequestForText(int id, int instance, CBoxText& text) override {
    // A box without a stored value gets an empty string, because operator[] inserts one.
    text = values[{id, instance}].c_str();
  }
  int TextChanged(int id, int instance, CBoxText& text) override {
    values[{id, instance}] = static_cast<const char*>(text);
    return 1;
  }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::map<std::pair<int, int>, std::string> values;
  std::vector<std::string> calls;
  // Mutable because OnPrintProgress is const and still has to record its reports.
  mutable std::vector<Progress> progress;
  int allowPrinting = 1;
};

// While one lives, no file of this process grows past `bytes`: a write beyond fails, as
// on a full disk, whoever the process runs as. The signal such a write raises is ignored.
class FileSizeLimit {
 public:
  // With the signal ignored, a write past the limit returns EFBIG instead of ending the process.
  // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft limit
  // again without privileges.
  explicit FileSizeLimit(rlim_t bytes) : formerSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &former_);
    rlimit limit = former_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler does. In the other order, a write between the
    // two steps could still end the process.
    setrlimit(RLIMIT_FSIZE, &former_);
    std::signal(SIGXFSZ, formerSignal_);
  }
  // A copy would restore the limit and the handler a second time, possibly while another limit is
  // in force.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit former_{};
  void (*formerSignal_)(int);
};

void SetUpPdf(QPrinter& printer, const std::string& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// Each page's size in whole points, as "595x842".
std::vector<std::string> PageSizes(const std::string& pdf) {
  // pdfinfo lists sizes page by page only when given a range. Pages after 99 would not be counted.
  const ProcessResult info = RunCommand("pdfinfo -f 1 -l 99 " + Quoted(pdf));
  EXPECT_EQ(info.exitCode, 0) << info.output;
  static const std::regex kSize(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
  std::vector<std::string> sizes;
  // The iterator refers to both the text and the expression without copying them, so both must
  // outlive the loop.
  for (auto it = std::sregex_iterator(info.output.begin(), info.output.end(), kSize);
       it != std::sregex_iterator(); ++it) {
    // Rounding hides fractions of a point: an A4 height of 841.89 becomes 842.
    sizes.push_back(std::to_string(std::lround(std::stod((*it)[1]))) + "x" +
                    std::to_string(std::lround(std::stod((*it)[2]))));
  }
  return sizes;
}

// Page `page` at 254 dots per inch: one pixel a tenth of a millimetre.
QImage PageImage(const std::string& pdf, int page, const std::string& folder) {
  const std::string stem = folder + "/page";
  const std::string number = std::to_string(page);
  // With -singlefile the page number is left out of the file name, so each call writes the same
  // page.ppm and replaces the one before. The returned image is already in memory by then.
  const ProcessResult run = RunCommand("pdftoppm -r 254 -f " + number + " -l " + number +
                                       " -singlefile " + Quoted(pdf) + " " + Quoted(stem));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return QImage(QString::fromStdString(stem + ".ppm"));
}

// The smallest rectangle holding every pixel within `area` that `matches`.
template <typename Match>
QRect Bounds(const QImage& image, const QRect& area, Match matches) {
  // Uniting with a null rectangle gives the other one, so the first match starts the bounds.
  // Without a match the result stays null, which callers test with isEmpty.
  QRect found;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (matches(image.pixel(x, y))) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

bool Dark(QRgb pixel) { return qGray(pixel) < 64; }

// Each test gets its own folder, a host with the three-page form loaded and a job for pages 1 to 3
// on a PDF printer. Tests change job_ or host_ as needed and then call Print, which writes to
// pdf_. Dialogs and message boxes go to presenter_, which records them and gives queued answers.
class PrintFormTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(host_->LoadForm((std::string(TEST_TEMPLATES) + "/printing.qvf").c_str(), false));
    SetUpPdf(printer_, pdf_);
    job_.hDC = &printer_;
    job_.nFromPage = 1;
    job_.nToPage = 3;
    job_.nCopies = 1;
  }

  void TearDown() override {
    // The host goes first, while the presenter is still set and pending events can be handled. The
    // presenter is detached last, because it is a member and its address must not stay in use
    // after the fixture is gone.
    host_.reset();
    ProcessPendingEvents();
    SetPresenter(nullptr);
  }

  void Show() {
    ASSERT_NO_FATAL_FAILURE(ShowActive(*host_));
  }

  // With inDocument false the form starts and ends its own print job. With true it adds its pages
  // to a document that the caller has started and must end.
  int Print(bool inDocument = false) { return host_->PrintForm(nullptr, &job_, inDocument); }

  bool PdfExists() const { return QFileInfo::exists(QString::fromStdString(pdf_)); }

  QTemporaryDir folder_;
  // Initialised from folder_, so it must stay declared after it.
  const std::string pdf_ = folder_.filePath("form.pdf").toStdString();
  RecordingPresenter presenter_;
  std::unique_ptr<PrintingHost> host_ = std::make_unique<PrintingHost>();
  QPrinter printer_{QPrinter::HighResolution};
  PRINTDLGA job_;
};

TEST_F(PrintFormTest, EachPageIsPrintedInItsOrientation) {
  ASSERT_EQ(Print(), 1);
  // The second page is landscape, so its width and height are swapped while its neighbours stay
  // upright.
  EXPECT_EQ(PageSizes(pdf_), (std::vector<std::string>{"595x842", "842x595", "595x842"}));
  EXPECT_EQ(PageWords(pdf_), (std::vector<std::string>{"one", "two", "three"}));
  const ProcessResult info = RunCommand("pdfinfo " + Quoted(pdf_));
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Title: +Printing test\n"))) << info.output;
}

// Collated copies run through the form again, and OnNewCopy is called between them: once for two
// copies. Repeating each page never calls it. OnPrintNewPage counts printed pages, so two copies
// of three pages give 6 either way. A copy count of 0 prints one copy.
TEST_F(PrintFormTest, CopiesAreCollatedOrEachPageRepeated) {
  struct Case {
    WORD copies;
    bool collate;
    std::vector<std::string> words;
    int newCopies;
  };
  const Case kCases[] = {
      {2, true, {"one", "two", "three", "one", "two", "three"}, 1},
      {2, false, {"one", "one", "two", "two", "three", "three"}, 0},
      {0, true, {"one", "two", "three"}, 0},
  };
  for (const Case& c : kCases) {
    // One host serves all the cases, so earlier calls would add to the counts.
    host_->calls.clear();
    job_.nCopies = c.copies;
    job_.Flags = c.collate ? PD_COLLATE : 0;
    ASSERT_EQ(Print(), 1);
    EXPECT_EQ(PageWords(pdf_), c.words) << c.copies << c.collate;
    EXPECT_EQ(host_->Count("new copy"), c.newCopies) << c.copies << c.collate;
    EXPECT_EQ(host_->Count("new page"), static_cast<int>(c.words.size())) << c.copies << c.collate;
  }
}

TEST_F(PrintFormTest, TheInnerRectangleKeepsItsPlaceOnThePaper) {
  // Beyond the printer's own margins the form's margins set where the page falls.
  printer_.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  job_.nToPage = 1;
  ASSERT_EQ(Print(), 1);
  const QImage page = PageImage(pdf_, 1, folder_.path().toStdString());
  ASSERT_EQ(page.width(), 2100);
  // One pixel is a tenth of a millimetre, so pixel positions compare directly with form units. The
  // search is held to rows 600 to 1599 to keep other dark marks from widening the bounds.
  const QRect area = Bounds(page, QRect(0, 600, 2100, 1000), Dark);
  EXPECT_NEAR(area.left(), 500, 5);
  EXPECT_NEAR(area.top(), 700, 5);
  // QRect::right is the last column inside, so adding 1 gives the exclusive edge. The expected
  // square is 40 mm wide, from 500 to 900, with half a millimetre of tolerance.
  EXPECT_NEAR(area.right() + 1, 900, 5);
  EXPECT_NEAR(area.bottom() + 1, 1100, 5);
}

TEST_F(PrintFormTest, AFocusedEditedBoxPrintsPlain) {
  host_->values[{801, 1}] = "*123";
  Show();
  // SetCurrentPage counts from 0 and the job's pages from 1, so 2 here and nFromPage = 3 below are
  // the same page.
  host_->SetCurrentPage(2);
  host_->SetFocus(801, 1);
  ProcessPendingEvents();
  job_.nFromPage = 3;
  ASSERT_EQ(Print(), 1);
  // The PDF holds just the form's third page, which is therefore page 1 of the file.
  const QImage page = PageImage(pdf_, 1, folder_.path().toStdString());
  const QRect box(300, 700, 700, 100);
  EXPECT_FALSE(Bounds(page, box, Dark).isEmpty()) << "the value is printed";
  // Black text smoothed into white has nearly equal channels and passes as uncoloured. A gap of
  // more than 40 between green and another channel means a real tint.
  const auto coloured = [](QRgb pixel) {
    const int green = qGreen(pixel);
    return std::abs(qRed(pixel) - green) > 40 || std::abs(qBlue(pixel) - green) > 40;
  };
  EXPECT_TRUE(Bounds(page, box, coloured).isEmpty()) << "no focus fill, no red";
}

TEST_F(PrintFormTest, PrintingEndsAnOpenEditKeepingItsText) {
  Show();
  host_->SetCurrentPage(2);
  host_->SetFocus(801, 1);
  // The first key opens the editor, which takes the next.
  for (const char* key : {"4", "2"}) {
    QTest::keyClicks(QApplication::focusWidget(), key);
    ProcessPendingEvents();
  }
  // Makes sure an edit really is open, or the checks after printing would prove nothing.
  ASSERT_TRUE(host_->IsEditing());
  ASSERT_EQ(Print(), 1);
  EXPECT_FALSE(host_->IsEditing());
  // The text arrives through TextChanged when the edit ends. The extra parentheses keep the macro
  // from splitting its arguments at the comma inside the braces.
  EXPECT_EQ((host_->values[{801, 1}]), "42");
}

// Ticked boxes print the stand-in family's cross and tick, not the letters the tick-mark
// face holds them at.
TEST_F(PrintFormTest, TickBoxesPrintCrossAndTickMarks) {
  // Replaces the form loaded in SetUp; the job keeps its printer and output file.
  ASSERT_TRUE(host_->LoadForm((std::string(TEST_TEMPLATES) + "/ticks.qvf").c_str(), false));
  host_->values[{1, 0}] = "X";
  host_->values[{2, 0}] = "X";
  job_.nToPage = 1;
  ASSERT_EQ(Print(), 1);
  const ProcessResult text = RunCommand("pdftotext " + Quoted(pdf_) + " -");
  EXPECT_EQ(text.exitCode, 0) << text.output;
  // Both boxes hold "X", yet one must print a cross and the other a tick: the mark comes from the
  // box, not from its value.
  EXPECT_THAT(text.output, testing::HasSubstr("\u2718"));
  EXPECT_THAT(text.output, testing::HasSubstr("\u2714"));
  EXPECT_THAT(text.output, testing::Not(testing::ContainsRegex("[XY]")));
}

// The refusal must come before anything visible happens: no progress report, no page and no output
// file.
TEST_F(PrintFormTest, ARefusingHostPrintsNothing) {
  host_->allowPrinting = 0;
  EXPECT_EQ(Print(), 0);
  EXPECT_TRUE(host_->progress.empty());
  EXPECT_EQ(host_->Count("new page"), 0);
  EXPECT_FALSE(PdfExists());
}

TEST_F(PrintFormTest, ProgressIsToldFirstAndLast) {
  ASSERT_EQ(Print(), 1);
  // Two shapes on the first page, one on the second, two on the third.
  EXPECT_EQ(host_->progress, (std::vector<Progress>{{0, 5}, {5, 5}}));
}

// The caller owns the document from StartDocA to EndDoc, and both calls to Print add their pages
// to it: three, then one, in a single file.
TEST_F(PrintFormTest, FormsPrintedInOneDocumentShareOneJob) {
  DOCINFOA info;
  info.lpszDocName = "Two forms";
  ASSERT_GT(StartDocA(&printer_, &info), 0);
  ASSERT_EQ(Print(true), 1);
  job_.nToPage = 1;
  ASSERT_EQ(Print(true), 1);
  EXPECT_TRUE(printer_.paintingActive()) << "the document is still the caller's";
  ASSERT_GT(EndDoc(&printer_), 0);
  EXPECT_EQ(PageWords(pdf_), (std::vector<std::string>{"one", "two", "three", "one"}));
}

TEST_F(PrintFormTest, ThePageRangeIsHeldToTheForm) {
  struct Case {
    WORD from;
    WORD to;
    int result;
    std::vector<std::string> words;
  };
  // A start of 0 becomes page 1, and an end past the form becomes page 3, so 2-9 prints two pages.
  // A range that starts after the last page, or ends before it starts, prints nothing and returns
  // 0.
  const Case kCases[] = {
      {0, 5, 1, {"one", "two", "three"}},
      {2, 9, 1, {"two", "three"}},
      {4, 5, 0, {}},
      {3, 2, 0, {}},
  };
  for (const Case& c : kCases) {
    // Removes the file of the previous case, which would otherwise make PdfExists true for a range
    // that prints nothing.
    QFile::remove(QString::fromStdString(pdf_));
    job_.nFromPage = c.from;
    job_.nToPage = c.to;
    EXPECT_EQ(Print(), c.result) << c.from << "-" << c.to;
    if (c.result != 0) {
      EXPECT_EQ(PageWords(pdf_), c.words) << c.from << "-" << c.to;
    } else {
      EXPECT_FALSE(PdfExists()) << c.from << "-" << c.to;
    }
  }
}

// Printing must not move the page the user is on, whether the job succeeds or the host refuses it.
TEST_F(PrintFormTest, TheCurrentPageIsRestored) {
  host_->SetCurrentPage(1);
  ASSERT_EQ(Print(), 1);
  EXPECT_EQ(host_->GetCurrentPage(), 1u);
  host_->allowPrinting = 0;
  ASSERT_EQ(Print(), 0);
  EXPECT_EQ(host_->GetCurrentPage(), 1u);
}

TEST_F(PrintFormTest, AFailedPageEndsTheJob) {
  FailingPrinter failing;
  SetUpPdf(failing, pdf_);
  QPrinter unwritable(QPrinter::HighResolution);
  SetUpPdf(unwritable, folder_.filePath("missing/form.pdf").toStdString());
  // The cast is needed because a braced list in a range-based for must hold a single type. One
  // printer fails by its own class, the other because its output folder does not exist.
  for (QPrinter* printer : {static_cast<QPrinter*>(&failing), &unwritable}) {
    // Assigning a new value clears the recorded boxes but keeps the object's address, so the
    // presenter set in SetUp stays in place.
    presenter_ = RecordingPresenter();
    job_.hDC = printer;
    EXPECT_EQ(Print(), 0);
    ASSERT_EQ(presenter_.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter_.MessageBoxes()[0].caption, "Form Printing Error");
    EXPECT_TRUE(presenter_.MessageBoxes()[0].text.starts_with(
        "Failed to print due to the following reason: "))
        << presenter_.MessageBoxes()[0].text;
    EXPECT_FALSE(printer->paintingActive());
    EXPECT_FALSE(PdfExists());
    // A printer with a job still open would refuse a second document, so a successful start shows
    // that the failed one was closed. The probe job is then aborted.
    EXPECT_GT(StartDocA(printer, nullptr), 0) << "no job is left open";
    AbortDoc(printer);
  }
}

// A PDF file that cannot be written whole fails the job, naming the file: an earlier file
// of that name stays as it was, and nothing of the new one is left beside it.
TEST_F(PrintFormTest, APdfFileThatCannotBeWrittenWholeFailsTheJob) {
  constexpr rlim_t kRoom = 4096;  // far less than the form's PDF
  const std::optional<std::string> kEarlierFiles[] = {std::nullopt, "%PDF-1.4 earlier"};
  for (const std::optional<std::string>& earlier : kEarlierFiles) {
    QFile::remove(QString::fromStdString(pdf_));
    if (earlier) std::ofstream(pdf_, std::ios::binary) << *earlier;
    presenter_ = RecordingPresenter();
    // Without a job, PrintForm asks through the print dialog, and this answer names the PDF to
    // write.
    presenter_.QueueAnswer(pdf_);
    int printed = 1;
    {
      // The limit covers the whole process, so it is lifted as soon as PrintForm returns and does
      // not touch the checks that follow.
      const FileSizeLimit limit(kRoom);
      printed = host_->PrintForm(nullptr, nullptr, false);
    }
    EXPECT_EQ(printed, 0) << earlier.has_value();
    ASSERT_EQ(presenter_.MessageBoxes().size(), 1u) << earlier.has_value();
    EXPECT_EQ(presenter_.MessageBoxes()[0].caption, "Form Printing Error");
    EXPECT_EQ(presenter_.MessageBoxes()[0].text,
              "Failed to print due to the following reason: Cannot write the file " + pdf_ +
                  ": " + GetLastErrorString(EFBIG));
    // Hidden files are listed too, so a partly written file under a dotted temporary name would
    // also be noticed.
    const QStringList left = QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, earlier ? QStringList{"form.pdf"} : QStringList{})
        << left.join(", ").toStdString();
    if (earlier) {
      EXPECT_EQ(ReadBytes(pdf_), *earlier);
    }
  }
}

TEST_F(PrintFormTest, ADocumentThatCannotStartIsReported) {
  // A printer holds one document at a time.
  ASSERT_GT(StartDocA(&printer_, nullptr), 0);
  EXPECT_EQ(Print(), 0);
  ASSERT_EQ(presenter_.MessageBoxes().size(), 1u);
  EXPECT_EQ(presenter_.MessageBoxes()[0].caption, "Form Printing Error");
  // A failed start shows the plain error text, without the "Failed to print" opening used when a
  // job fails later on.
  EXPECT_EQ(presenter_.MessageBoxes()[0].text, GetLastErrorString(EINVAL));
  EXPECT_EQ(host_->Count("new page"), 0);
  // A job abandoned before its first page leaves a file of that name alone.
  QFile earlier(QString::fromStdString(pdf_));
  // Opening for writing creates an empty file after the job has started, so AbortDoc meets a file
  // that the job did not write and must not delete it.
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.close();
  AbortDoc(&printer_);
  EXPECT_TRUE(PdfExists());
}

// With a null job the dialog offers the full range, 1 to 3, collated and with no selection. The
// queued path becomes the output file, and a "cancel" answer makes PrintForm return 0.
TEST_F(PrintFormTest, WithoutAJobTheDialogAsksAndItsPrinterIsUsed) {
  presenter_.QueueAnswer(pdf_);
  ASSERT_EQ(host_->PrintForm(nullptr, nullptr, false), 1);
  ASSERT_EQ(presenter_.PrintDialogs().size(), 1u);
  const RecordedPrintDialog& dialog = presenter_.PrintDialogs()[0];
  EXPECT_EQ(std::make_pair(dialog.minPage, dialog.maxPage), std::make_pair(1, 3));
  EXPECT_EQ(std::make_pair(dialog.fromPage, dialog.toPage), std::make_pair(1, 3));
  EXPECT_TRUE(dialog.collate);
  EXPECT_FALSE(dialog.selection);
  EXPECT_EQ(PageWords(pdf_), (std::vector<std::string>{"one", "two", "three"}));

  presenter_.QueueAnswer("cancel");
  EXPECT_EQ(host_->PrintForm(nullptr, nullptr, false), 0);
}

TEST_F(PrintFormTest, AJobWithoutAPrinterPrintsOnTheOneItNames) {
  // With no printer in the job, the output named in devNames decides where the pages go, and the
  // printer set up by the fixture is not used.
  job_.hDC = nullptr;
  job_.devNames.output = pdf_;
  ASSERT_EQ(Print(), 1);
  EXPECT_EQ(PageWords(pdf_), (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
