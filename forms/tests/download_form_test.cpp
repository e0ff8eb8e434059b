// Downloading a template from a loopback web server: what the user is asked and told,
// and that a failed download leaves the template as it was.

#include "forms/download_form.h"
#include "forms/ff_file_exception.h"
#include "forms/tests/form_xml_fixture.h"
#include "tools/test_gateway/test_gateway.h"

#include <sys/stat.h>

#include <optional>

using test_gateway::RequestKind;
using test_gateway::Scenario;
using test_gateway::TestGateway;

namespace {

// Expected when the transfer itself fails, as with a refused connection or fewer bytes than the
// server announced. kNotATemplate is for a transfer that ended normally but brought something that
// is not a whole template.
constexpr char kCannotFind[] = "Cannot find the form to download. Download aborted.";
constexpr char kNotATemplate[] =
    "There was a problem and a template file could not be located. You may need to re-install "
    "the forms viewer, or request an updated template from the person who sent you this file.";
constexpr char kCannotWrite[] = "Cannot write to destination form file";
constexpr char kOutOfDate[] =
    "The form (t.qvf) on your system is out of date.\nWould you like to download latest version of "
    "form?";
constexpr char kMissing[] =
    "The form (t.qvf) on your system is missing.\nWould you like to download latest version of "
    "form?";

// A whole template, larger than one read, from the tests' own templates.
std::string Template(const char* name) {
  return ReadBytes(std::string(TEST_TEMPLATES) + "/" + name + ".qvf");
}

// The mask drops the file type and keeps the permission bits. A path that cannot be read gives 0.
mode_t Mode(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Read-only means that no one, owner included, has a write bit. A missing file has mode 0 and
// passes too, so the tests compare the file's bytes as well.
bool IsReadOnly(const std::string& path) { return (Mode(path) & 0222) == 0; }

class DownloadFormTest : public FormXmlTest {
 protected:
  // The name shown to the user is fixed to match the prompts above. The missing flag alone picks
  // the prompt: a non-zero value asks about a missing form even when the destination exists.
  int Download(const std::string& url, int missing, const std::string& destination) {
    return DownloadForm(url.c_str(), "t.qvf", destination.c_str(), missing);
  }

  // Written afresh for each test, as the fixture is built anew. The escape ends before "old"
  // because "o" is not a hexadecimal digit.
  const std::string destination_ = folder_.Write("forms/t.qvf", "\xD0old template");
};

TEST_F(DownloadFormTest, StoresTheTemplateReadOnlyAndAgainOverIt) {
  Scenario scenario;
  scenario.files["/t.qvf"] = Template("two_pages");
  TestGateway server(scenario);
  // The answer has to be queued before the call, which asks its question while it runs.
  presenter_.QueueAnswer("yes");
  EXPECT_EQ(Download(server.Url("/t.qvf"), 0, destination_), 1);
  EXPECT_EQ(ReadBytes(destination_), Template("two_pages"));
  EXPECT_TRUE(IsReadOnly(destination_));
  // One box in all: a download that succeeds asks its question and reports nothing afterwards.
  ASSERT_EQ(presenter_.MessageBoxes().size(), 1u);
  const RecordedMessageBox& prompt = presenter_.MessageBoxes()[0];
  EXPECT_EQ(prompt.text, kOutOfDate);
  EXPECT_EQ(prompt.caption, "Form download");
  EXPECT_EQ(prompt.buttons, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(prompt.icon, static_cast<UINT>(MB_ICONQUESTION));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("User-Agent"), "Morvex Form Filler");

  // The first download left the file read-only, so this one shows that a stored template can still
  // be replaced. Other contents are served, since the same bytes would not show whether anything
  // was written.
  Scenario newer;
  newer.files["/t.qvf"] = Template("ticks");
  TestGateway second(newer);
  presenter_.QueueAnswer("yes");
  EXPECT_EQ(Download(second.Url("/t.qvf"), 1, destination_), 1);
  EXPECT_EQ(ReadBytes(destination_), Template("ticks"));
  EXPECT_TRUE(IsReadOnly(destination_));
}

TEST_F(DownloadFormTest, DecliningKeepsTheTemplate) {
  struct Case {
    int missing;
    std::vector<std::string> messages;
  };
  // Declining counts as success, with a result of 1, in both cases. Only an out-of-date form
  // brings a second message, as the old template is still there to be used.
  const Case kCases[] = {
      {1, {kMissing}},
      {0, {kOutOfDate, kVersionMismatchWarning}},
  };
  Scenario scenario;
  scenario.files["/t.qvf"] = Template("two_pages");
  TestGateway server(scenario);
  for (const Case& c : kCases) {
    RecordingPresenter presenter({"no"});
    SetPresenter(&presenter);
    EXPECT_EQ(Download(server.Url("/t.qvf"), c.missing, destination_), 1) << c.missing;
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter.MessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.messages) << c.missing;
  }
  // The question comes before any contact with the server, so a "no" must leave no request behind.
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(ReadBytes(destination_), "\xD0old template");
}

TEST_F(DownloadFormTest, AFailedDownloadLeavesTheTemplateAsItWas) {
  Scenario scenario;
  scenario.files["/html"] = "<html><body>Moved</body></html>";
  scenario.files["/t.qvf"] = Template("two_pages");
  for (const char* path : {"/cut", "/cut_unannounced", "/oversized", "/oversized_unannounced"}) {
    scenario.files[path] = Template("two_pages");
  }
  // Begins with the same byte as the old template but goes on with filler, so a check of the first
  // byte alone would let it through.
  scenario.files["/first_byte"] = "\xD0" + std::string(2500, 'x');
  // A cut file with an announced length fails as a transfer, because the bytes received fall short
  // of it. Without a length the transfer seems complete, and only the check of the contents can
  // reject it; hence the two different messages below.
  scenario.cutFiles = {"/cut", "/cut_unannounced"};
  scenario.oversizedFiles = {"/oversized", "/oversized_unannounced"};
  scenario.unannouncedFiles = {"/cut_unannounced", "/oversized_unannounced"};
  TestGateway server(scenario);
  Scenario notFound;
  notFound.files["/t.qvf"] = "<html><body>Not Found</body></html>";
  notFound.httpStatus[RequestKind::File] = 404;
  TestGateway notFoundServer(notFound);
  // The server is started only to obtain an address that was really in use. Its URL has to be read
  // before reset stops it, after which connections to it are refused.
  std::optional<TestGateway> closed(std::in_place, Scenario{});
  const std::string refused = closed->Url("/t.qvf");
  closed.reset();
  // A name the temporary file beside it cannot extend: no one can write there.
  const std::string unwritable =
      folder_.Write("forms/" + std::string(245, 't') + ".qvf", "\xD0old template");

  struct Case {
    const char* name;
    std::string url;
    std::string destination;
    const char* message;
  };
  // The file URL names the existing destination itself, so it fails for its scheme and not for
  // want of a file. The unwritable case serves a good template, which leaves the destination as
  // the only cause of failure.
  const Case kCases[] = {
      {"404 page", notFoundServer.Url("/t.qvf"), destination_, kNotATemplate},
      {"200 page", server.Url("/html"), destination_, kNotATemplate},
      {"cut mid-way", server.Url("/cut"), destination_, kCannotFind},
      {"cut mid-way, no length", server.Url("/cut_unannounced"), destination_, kNotATemplate},
      {"only its first byte", server.Url("/first_byte"), destination_, kNotATemplate},
      {"oversized", server.Url("/oversized"), destination_, kNotATemplate},
      {"oversized, no length", server.Url("/oversized_unannounced"), destination_, kNotATemplate},
      {"refused", refused, destination_, kCannotFind},
      {"file URL", "file://" + folder_ / "forms/t.qvf", destination_, kCannotFind},
      {"unwritable", server.Url("/t.qvf"), unwritable, kCannotWrite},
  };
  for (const Case& c : kCases) {
    RecordingPresenter presenter({"yes"});
    SetPresenter(&presenter);
    // Taken before the download and compared after it, because a successful one makes the file
    // read-only and a failed one must not.
    const mode_t mode = Mode(c.destination);
    EXPECT_EQ(Download(c.url, 0, c.destination), 0) << c.name;
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter.MessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string>{kOutOfDate, c.message})) << c.name;
    EXPECT_EQ(ReadBytes(c.destination), "\xD0old template") << c.name;
    EXPECT_EQ(Mode(c.destination), mode) << c.name;
  }
  // The two are t.qvf and the file with the long name. A temporary file left by any of the cases
  // would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(forms_), {}), 2)
      << "no file left behind";
}

TEST_F(DownloadFormTest, LoadingAFileOffersTheDownload) {
  Scenario scenario;
  scenario.files["/two_pages.qvf"] = ReadBytes(std::string(TEST_TEMPLATES) + "/two_pages.qvf");
  TestGateway server(scenario);
  // Each call overwrites the same load.xml, so the returned path has to be used before the next
  // call. Its single field is what lets a successful load be counted as one change.
  auto file = [&](const char* name, const char* version) {
    return folder_.Write(
        "load.xml", "<MorvexFormsData Version=\"3\"><Form Name=\"" + std::string(name) +
                        "\" Version=\"" + version + "\" UpdateURL=\"" +
                        server.Url("/two_pages.qvf") +
                        "\"><Field ID=\"202\" Instance=\"1\">v</Field></Form></MorvexFormsData>");
  };
  struct Case {
    const char* name;
    const char* answer;
    const char* version;
    std::optional<std::string> error;
    bool loaded;
  };
  // The order matters. Declining leaves the form missing for the second case, whose download then
  // provides the file that the third finds out of date by its version.
  const Case kCases[] = {
      {"missing, declined", "no", "", "The form (two_pages.qvf) on your system is missing.", false},
      {"missing, fetched", "yes", "", std::nullopt, true},
      {"out of date, fetched", "yes", "01/01/1999  00:00", std::nullopt, true},
  };
  for (const Case& c : kCases) {
    RecordingPresenter presenter({c.answer});
    SetPresenter(&presenter);
    // A new filler for each case keeps its list of changes from adding up, so the size is 1 after
    // a load and 0 after a refusal.
    ValuesFiller filler;
    std::optional<std::string> error;
    try {
      filler.LoadFormFromXML(nullptr, file("two_pages.qvf", c.version).c_str(), forms_.c_str());
    } catch (const CFFFileException& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error) << c.name;
    EXPECT_EQ(filler.changed.size(), c.loaded ? 1u : 0u) << c.name;
  }
  // One request for each of the two accepted downloads. The third case would leave the count at 1
  // if it loaded the template already there without fetching it again.
  EXPECT_EQ(server.Requests().size(), 2u);
}

}  // namespace
