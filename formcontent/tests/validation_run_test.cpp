// Validation scripts run over an open form set: what the host functions give the
// script, the results of its warnings, the selection it leaves, and the texts of runs
// that fail.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "formcontent/form_set_document.h"
#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "util/tests/temp_folder.h"

namespace {

// A return of one main form with a list of three items and two employments, the first
// without a name.
constexpr char kReturn[] =
    "<?xml version=\"1.0\"?>"
    "<MorvexFormsData Version=\"3\">"
    "<Form Name=\"SA10004.qvf\" TabName=\"SA100\"><Field ID=\"1\">J Smith</Field>"
    "<Field ID=\"2\" Instance=\"1\">first</Field><Field ID=\"2\" Instance=\"2\">second</Field>"
    "<Field ID=\"2\" Instance=\"3\">third</Field></Form>"
    "<Form Name=\"SA10104.qvf\" TabName=\"SA101\"><Field ID=\"1\"></Field></Form>"
    "<Form Name=\"SA10104.qvf\" TabName=\"SA101\"><Field ID=\"1\">unknown</Field></Form>"
    "</MorvexFormsData>";

std::string Scripts(const std::string& scriptCase) {
  return std::string(VALIDATION_SCRIPTS) + "/" + scriptCase;
}

class ValidationRunTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/sa100.qvf",
                               formsFolder_ / "SA10004.qvf");
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/sa101.qvf",
                               formsFolder_ / "SA10104.qvf");
    path_ = files_.Write("Jo's return.xml", kReturn);
  }
  void TearDown() override { SetPresenter(nullptr); }

  // The return opened with the scripts of `scriptCase`.
  CFormSetDocument& Open(const std::string& scriptCase) {
    return OpenWithScriptsIn(Scripts(scriptCase));
  }
  CFormSetDocument& OpenWithScriptsIn(const std::string& validationFolder) {
    document_ = std::make_unique<CFormSetDocument>(formsFolder_.Path(), validationFolder);
    bool mainFound = false;
    std::string mainCode;
    EXPECT_TRUE(document_->Load(path_, mainFound, mainCode)) << document_->GetErrorText();
    return *document_;
  }

  RecordingPresenter presenter_;
  TempFolder formsFolder_;
  TempFolder files_;
  std::string path_;
  std::unique_ptr<CFormSetDocument> document_;
};

TEST_F(ValidationRunTest, WarningsOfAScriptThatWalksEveryBox) {
  CFormSetDocument& document = Open("walk");
  bool noWarnings = true;
  std::string results;
  ASSERT_TRUE(document.Validate("Quelsh", noWarnings, results)) << document.GetErrorText();
  EXPECT_FALSE(noWarnings);
  const std::string employment =
      "\t<FormResults FormName=\"SA101\" UserFormName=\"SA101\" BrelFormName=\"Employment\" ";
  EXPECT_EQ(results,
            "<?xml version=\"1.0\" standalone=\"no\" ?>\r\n"
            "<ELSValidationResults FormFile=\"" +
                files_.Path() +
                "/Jo&apos;s return.xml\">\r\n"
                "\t<FormResults FormName=\"SA100\" UserFormName=\"SA100\" BrelFormName=\"SA100\" "
                "FormInstance=\"0\" Outcome=\"Warnings\">\r\n\t\r\n"
                "\t<Warning BoxNumber=\"1.2\" BoxInstance=\"1\">\r\n"
                "\t\tSecond item, seen by Quelsh\r\n\t</Warning>\r\n\t</FormResults>\r\n" +
                employment +
                "FormInstance=\"0\" Outcome=\"Warnings\">\r\n\t\r\n"
                "\t<Warning BoxNumber=\"1.1\" BoxInstance=\"0\">\r\n"
                "\t\tNo name &amp; no &lt;title&gt;\r\n\t</Warning>\r\n\t</FormResults>\r\n" +
                employment +
                "FormInstance=\"1\" Outcome=\"Warnings\">\r\n\t\r\n"
                "\t<Warning BoxNumber=\"1.1\" BoxInstance=\"0\">\r\n"
                "\t\tName unknown\r\n\t</Warning>\r\n\t</FormResults>\r\n"
                "</ELSValidationResults>");
  // The selection the script left stays.
  EXPECT_EQ(document.GetFormList().GetCurrentFormCode(), "SA100");
  EXPECT_EQ(document.GetFormList().GetCurrentBoxInstance(), 2);
}

TEST_F(ValidationRunTest, ScriptWithoutWarnings) {
  CFormSetDocument& document = Open("clean");
  bool noWarnings = false;
  std::string results;
  ASSERT_TRUE(document.Validate("Quelsh", noWarnings, results)) << document.GetErrorText();
  EXPECT_TRUE(noWarnings);
  EXPECT_NE(results.find("FormInstance=\"1\" Outcome=\"NoWarnings\" />\r\n</ELS"),
            std::string::npos)
      << results;
}

TEST_F(ValidationRunTest, RunsThatFail) {
  struct Case {
    const char* scriptCase;
    std::string error;
  };
  const Case kCases[] = {
      {"missing", "Unable to load validation file '" + Scripts("missing") +
                      "/Quelsh.val' because :\nNo such file or directory"},
      // The missing semicolon is found at the brace on the next line.
      {"compile_error", Scripts("compile_error") + "/Quelsh.val(2) : error Expecting ';'"},
      // An error inside an included file is placed at the directive, with the file's own
      // line in the message.
      {"include_error", Scripts("include_error") + "/Quelsh.val(1) : error " +
                            Scripts("include_error") + "/checks.inc(2) : error Expecting"},
      {"run_error", "Failed to run because Divide by zero\n"},
  };
  for (const Case& c : kCases) {
    CFormSetDocument& document = Open(c.scriptCase);
    bool noWarnings = true;
    std::string results = "left over";
    EXPECT_FALSE(document.Validate("Quelsh", noWarnings, results)) << c.scriptCase;
    EXPECT_EQ(document.GetErrorText().substr(0, c.error.size()), c.error) << c.scriptCase;
    EXPECT_FALSE(noWarnings);
    EXPECT_EQ(results, "");
  }
}

// The script, and any file it loads, is read only from a regular file of a bounded
// size: a FIFO would hold the run, a device would be read until the memory ran out.
TEST_F(ValidationRunTest, ScriptsAreReadOnlyFromRegularFilesOfABoundedSize) {
  TempFolder scripts;
  const std::string script = scripts / "Quelsh.val";
  const auto loadFailure = [&](const std::string& reason) {
    return "Unable to load validation file '" + script + "' because :\n" + reason;
  };
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string error;
  };
  const Case kCases[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(script.c_str(), 0600), 0); },
       loadFailure("not a regular file")},
      {"link to a device", [&] { std::filesystem::create_symlink("/dev/zero", script); },
       loadFailure("not a regular file")},
      {"over the limit",
       [&] {
         scripts.Write("Quelsh.val", "");
         ASSERT_EQ(truncate(script.c_str(), 16 * 1024 * 1024 + 1), 0);
       },
       loadFailure("File too large")},
      {"loading a device",
       [&] {
         scripts.Write("Quelsh.val", "Void main() { String s = LoadFileContents(\"/dev/zero\"); }");
       },
       "Failed to run because Cannot read the file /dev/zero: not a regular file\n"},
  };
  for (const Case& c : kCases) {
    std::filesystem::remove(script);
    c.make();
    CFormSetDocument& document = OpenWithScriptsIn(scripts.Path());
    bool noWarnings = true;
    std::string results = "left over";
    EXPECT_FALSE(document.Validate("Quelsh", noWarnings, results)) << c.name;
    EXPECT_EQ(document.GetErrorText(), c.error) << c.name;
    EXPECT_EQ(results, "") << c.name;
  }
}

}  // namespace
