// Printing a form on the printers of a print service: a job counts as printed only when
// the service took all of it, and what went wrong is said, naming the printer.

#include "forms/tests/failing_printer.h"
#include "forms/tests/form_filler_fixture.h"
#include "forms/tests/printed_pages.h"
#include "platform/print/print_dialog.h"
#include "platform/tests/full_disk.h"
#include "platform/tests/test_print_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPageFailure = "Failed to print due to the following reason: ";

// What a print left: its result and the texts of its message boxes, all captioned as
// printing errors.
struct Outcome {
  int result;
  std::vector<std::string> messages;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
  out << outcome.result;
  for (const std::string& message : outcome.messages) out << " / " << message;
  return out;
}

class PrintToServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!TestPrintService::Runs()) GTEST_SKIP() << "a print service of the test's own runs as root";
    ASSERT_TRUE(folder_.isValid());
    ASSERT_EQ(service_.Start({{"Office"}, {"Closed", false}, {"Paused", true, true}}), "");
    SetPresenter(&presenter_);
    ASSERT_TRUE(host_.LoadForm((std::string(TEST_TEMPLATES) + "/printing.qvf").c_str(), false));
  }

  void TearDown() override { SetPresenter(nullptr); }

  // Prints the whole form on the printer the job names, or through the dialog.
  Outcome PrintOn(const std::string& printer) {
    presenter_ = RecordingPresenter();
    int result = 0;
    if (printer.empty()) {
      presenter_.QueueAnswer("ok");
      result = host_.PrintForm(nullptr, nullptr, false);
    } else {
      PRINTDLGA job;
      job.devNames.device = printer;
      job.nFromPage = 1;
      job.nToPage = 3;
      result = host_.PrintForm(nullptr, &job, false);
    }
    Outcome outcome{result, {}};
    for (const RecordedMessageBox& box : presenter_.MessageBoxes()) {
      EXPECT_EQ(box.caption, "Form Printing Error");
      outcome.messages.push_back(box.text);
    }
    return outcome;
  }

  // The number words of each job's pages, or the job's state when it was not printed.
  std::vector<std::string> Printed(const std::string& queue) {
    std::vector<std::string> printed;
    for (const TestJob& job : service_.Jobs(queue)) {
      if (job.state != IPP_JSTATE_COMPLETED) {
        printed.push_back("state " + std::to_string(job.state));
        continue;
      }
      std::string words;
      for (const std::string& word : PageWords(job.document)) words += word + " ";
      printed.push_back(words);
    }
    return printed;
  }

  QTemporaryDir folder_;
  TestPrintService service_{folder_.filePath("service").toStdString()};
  RecordingPresenter presenter_;
  CFormFiller host_;
};

TEST_F(PrintToServiceTest, AJobCountsAsPrintedOnlyWhenTheServiceTookIt) {
  struct Case {
    const char* printer;
    Outcome outcome;
    std::vector<std::string> printed;
  };
  const std::string pending = "state " + std::to_string(IPP_JSTATE_PENDING);
  const Case kCases[] = {
      {"Office", {1, {}}, {"one two three "}},
      // A stopped printer holds the job, to print it when started again.
      {"Paused", {1, {}}, {pending}},
      {"Closed", {0, {kPageFailure + std::string("the printer 'Closed' does not accept jobs")}},
       {}},
      {"Nobody", {0, {"there is no printer named 'Nobody'"}}, {}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(PrintOn(c.printer), c.outcome) << c.printer;
    EXPECT_EQ(Printed(c.printer), c.printed) << c.printer;
  }
}

// The job goes to the service as it is drawn: a temporary folder with no room left
// takes nothing from it.
TEST_F(PrintToServiceTest, AFullTemporaryFolderDoesNotCutTheJob) {
  const std::string temporary = folder_.filePath("tmp").toStdString();
  std::filesystem::create_directory(temporary);
  const ChildOutcome child = RunInChild(
      [&] {
        if (!full_disk::MountFullDiskOver(temporary)) _exit(own_mounts::kNoMounts);
        setenv("TMPDIR", temporary.c_str(), 1);
        const Outcome outcome = PrintOn("Office");
        std::ostringstream answer;
        answer << outcome;
        return answer.str();
      },
      own_mounts::kTimeLimit);
  ASSERT_EQ(child.exitCode, 0) << child.answer;
  EXPECT_EQ(child.answer, "1");
  EXPECT_EQ(Printed("Office"), std::vector<std::string>{"one two three "});
}

TEST_F(PrintToServiceTest, AJobThatFailsPartWaySendsNothing) {
  FailingPrinter failing;
  failing.setPrinterName("Office");
  PRINTDLGA job;
  job.hDC = &failing;
  job.nFromPage = 1;
  job.nToPage = 3;
  EXPECT_EQ(host_.PrintForm(nullptr, &job, false), 0);
  EXPECT_EQ(presenter_.MessageBoxes().size(), 1u);
  EXPECT_EQ(Printed("Office"), std::vector<std::string>{});
}

TEST_F(PrintToServiceTest, APrintServiceThatIsDownIsSaid) {
  service_.Stop();
  // A printer named in the job, and the one the dialog offers.
  for (const char* printer : {"Office", ""}) {
    EXPECT_EQ(PrintOn(printer), (Outcome{0, {"the print service cannot be reached"}}))
        << printer;
  }
}

}  // namespace
