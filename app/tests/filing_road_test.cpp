// The filing road inside the program's own process: the record view's commands, and
// the message file as it is while the road needs it and after.

#include "app/tests/filing_road_fixture.h"
#include "filing/converter/xml_converter_interface.h"
#include "platform/com/com_ptr.h"
#include "platform/com/dispatch_object.h"
#include "platform/tests/hive_lock_holder.h"
#include "platform/tests/refused_write.h"
#include "platform/win/presenter.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace filing_test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

// Answers every message box with OK and every file dialog with `chosenFile`, and notes
// each box with what lay in the temporary folder while it was shown.
class WatchingPresenter final : public Presenter {
 public:
  explicit WatchingPresenter(const TempFolder& temporary) : temporary_(temporary) {}

  struct TemporaryEntry {
    std::filesystem::path path;  // relative to the temporary folder
    std::filesystem::perms permissions;
    std::string content;
  };
  struct Shown {
    std::string text;
    DWORD helpContext;
    std::vector<TemporaryEntry> temporaryEntries;
  };

  int ShowMessageBox(const MessageBoxRequest& request) override {
    Shown shown{request.text, request.helpContext, {}};
    for (const std::string& entry : temporary_.Entries()) {
      const std::string path = temporary_ / entry;
      const std::filesystem::file_status status = std::filesystem::status(path);
      shown.temporaryEntries.push_back(
          {entry, status.permissions(),
           std::filesystem::is_regular_file(status) ? ReadFile(path) : std::string()});
    }
    messages.push_back(shown);
    return IDOK;
  }
  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    fileDialogs.push_back(request);
    return chosenFile;
  }

  std::vector<Shown> messages;
  std::vector<FileDialogRequest> fileDialogs;
  std::optional<std::string> chosenFile;

 private:
  const TempFolder& temporary_;
};

class FilingRoadInProcessTest : public FilingRoadTest {
 protected:
  void SetUp() override {
    FilingRoadTest::SetUp();
    const char* temporaryFolder = std::getenv("TMPDIR");
    if (temporaryFolder) savedTemporaryFolder_ = temporaryFolder;
    setenv("TMPDIR", temporary_.Path().c_str(), 1);
    SetPresenter(&presenter_);
  }
  void TearDown() override {
    SetPresenter(nullptr);
    if (savedTemporaryFolder_) {
      setenv("TMPDIR", savedTemporaryFolder_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    FilingRoadTest::TearDown();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& shown : presenter_.messages) texts.push_back(shown.text);
    return texts;
  }

  WatchingPresenter presenter_{temporary_};

 private:
  std::optional<std::string> savedTemporaryFolder_;
};

// The converted message lies in a folder of its own below the temporary folder while
// the user is told of the invalid tax reference, and is gone with its folder afterwards.
TEST_F(FilingRoadInProcessTest, TheMessageFileLivesOnlyWhileTheRoadNeedsIt) {
  const std::string path = WriteReturn("return.qvz", SmallReturn("12345", "100"));

  View().ImportForFiling(path, 0);

  ASSERT_THAT(presenter_.messages, SizeIs(1));
  const WatchingPresenter::Shown& shown = presenter_.messages[0];
  EXPECT_EQ(shown.text,
            "The Tax Reference that you have entered is invalid\nPlease press F1 for more "
            "information.");
  EXPECT_EQ(shown.helpContext, 106u) << "the topic \"What tax reference should I use?\"";
  // A folder that only this user may enter, and the message in it.
  ASSERT_THAT(shown.temporaryEntries, SizeIs(2));
  const WatchingPresenter::TemporaryEntry& folder = shown.temporaryEntries[0];
  const WatchingPresenter::TemporaryEntry& file = shown.temporaryEntries[1];
  EXPECT_EQ(folder.permissions, std::filesystem::perms::owner_all);
  EXPECT_EQ(file.path, folder.path / "XMLOut.xml");
  EXPECT_THAT(file.content, HasSubstr("<TaxDeducted>100.00</TaxDeducted>"));
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
}

// In place of the component: writes the message where it is told to, then fails with
// an automation error. The road calls nothing else.
class ConverterFailingAfterWriting final : public DispatchObject<_XMLConverter> {
 public:
  ConverterFailingAfterWriting() : DispatchObject(IID__XMLConverter, {}) {}

  // The path of the last message written.
  static inline std::string written;

  HRESULT ConvertQxToXML(VARIANT varTargetFile, SHORT* result) override {
    const std::string path = AnsiFromBstr(varTargetFile.bstrVal);
    if (std::ofstream(path) << "<Key Type=\"UTR\">1234567890</Key>") written = path;
    *result = kConversionWritten;
    return E_FAIL;
  }

  HRESULT ConvertFFToXML(VARIANT, VARIANT, BSTR*, VARIANT_BOOL*, VARIANT_BOOL*, SHORT*) override {
    return E_NOTIMPL;
  }
  HRESULT LoadIRMarkBoxes() override { return E_NOTIMPL; }
  HRESULT ConvertQxToXMLDebug(VARIANT, SHORT*) override { return E_NOTIMPL; }
  HRESULT ConvertQxToXMLDebugEx(VARIANT, SHORT*) override { return E_NOTIMPL; }
  HRESULT ConvertFFToXMLEx(VARIANT, VARIANT, BSTR*, VARIANT_BOOL*, VARIANT_BOOL*, VARIANT*,
                           SHORT*) override {
    return E_NOTIMPL;
  }
  HRESULT CalculateFFIRMarkValue(VARIANT, BSTR*, VARIANT_BOOL*, BSTR*) override {
    return E_NOTIMPL;
  }
  HRESULT CalculateQxIRMarkValue(LONG*, BSTR*) override { return E_NOTIMPL; }
  HRESULT ConvertQxToXMLEx(VARIANT, LONG*, VARIANT_BOOL*, BSTR*, SHORT*) override {
    return E_NOTIMPL;
  }
  HRESULT SubmitReturn(VARIANT, VARIANT, LONG, VARIANT) override { return E_NOTIMPL; }
  HRESULT SubmitDirect(VARIANT, VARIANT, VARIANT, VARIANT*, VARIANT*, LONG*, VARIANT,
                       VARIANT*) override {
    return E_NOTIMPL;
  }
  HRESULT SetVersion(VARIANT) override { return E_NOTIMPL; }
  HRESULT SetYearOfAssessment() override { return E_NOTIMPL; }
  HRESULT GetCurrentUTR(BSTR*) override { return E_NOTIMPL; }
  HRESULT DoGatewayPolling(VARIANT*, VARIANT*, LONG*, VARIANT*, VARIANT*) override {
    return E_NOTIMPL;
  }
  HRESULT ParentHandlesErrors(VARIANT) override { return E_NOTIMPL; }
  HRESULT GetList(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT, VARIANT*,
                  VARIANT*) override {
    return E_NOTIMPL;
  }
};

IUnknown* CreateConverterFailingAfterWriting() {
  return static_cast<_XMLConverter*>(new ConverterFailingAfterWriting);
}

constexpr ServerClass kConverterFailingAfterWriting[] = {
    {CLSID_XMLConverter, "XMLConverter", nullptr, "Apartment", nullptr,
     &CreateConverterFailingAfterWriting},
};

// An automation error once the message is written ends the road as if the component
// could not be used; the taxpayer's message goes with its folder all the same.
TEST_F(FilingRoadInProcessTest, AConversionFailingAfterWritingTheMessageLeavesNoFile) {
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(ServerGetClassObject(kConverterFailingAfterWriting, CLSID_XMLConverter,
                                 IID_IClassFactory, factory.OutVoid()),
            S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_XMLConverter, factory.Get(), CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  const std::string path = WriteReturn("return.qvz", SmallReturn("1234567890", "100"));

  View().ImportForFiling(path, 0);
  CoRevokeClassObject(cookie);

  EXPECT_THAT(ConverterFailingAfterWriting::written, StartsWith(temporary_.Path() + "/"));
  ASSERT_THAT(presenter_.messages, SizeIs(1));
  EXPECT_EQ(presenter_.messages[0].text,
            "Unable to create temporary data to send return.\nTry reinstalling Fendrake Lomux.");
  // Gone before the user is told, and nothing left after.
  EXPECT_THAT(presenter_.messages[0].temporaryEntries, IsEmpty());
  EXPECT_THAT(temporary_.Entries(), IsEmpty());
}

// An IRmark run whose mark cannot be stored names the registry's reason, and says that
// the registry still holds the file's earlier mark only when it read that mark, found it
// another return's and could not remove it. A registry another program holds is named
// as in use, with no claim about what it holds.
TEST_F(FilingRoadInProcessTest, AnIRMarkRunThatCannotStoreItsMarkClaimsOnlyWhatItRead) {
  constexpr char kCannotStore[] = "Unable to store the IRmark of this return: ";
  struct Case {
    const char* name;
    std::function<std::shared_ptr<void>()> hinder;
    std::string message;
  };
  const Case kCases[] = {
      {"the registry in use by another program",
       [this] {
         return std::make_shared<HiveLockHolder>(registry_.Folder(), "local_machine.db",
                                                 "BEGIN EXCLUSIVE");
       },
       std::string(kCannotStore) +
           "the registry is in use by another program; try again when that program has "
           "finished."},
      {"every write refused as on a full disk", [] { return std::make_shared<WritesRefused>(); },
       std::string(kCannotStore) +
           "there is not enough space on the disk.\nThe registry still holds the IRmark stored "
           "earlier for this file, which is not this return's."},
  };
  const std::string path = WriteReturn("return.qvz", SmallReturn("1234567890", "100"));
  for (const Case& c : kCases) {
    ASSERT_EQ(filing::StoreIRMark(path, "another return's").error, ERROR_SUCCESS) << c.name;
    presenter_.messages.clear();
    {
      const std::shared_ptr<void> hindrance = c.hinder();
      EXPECT_FALSE(View().ImportForFiling(path, 1)) << c.name;
    }
    EXPECT_THAT(MessageTexts(), testing::ElementsAre(c.message)) << c.name;
  }
}

TEST_F(FilingRoadInProcessTest, OpeningAFendrakeFileAsksForOneAndFilesIt) {
  struct Case {
    const char* name;
    std::optional<std::string> chosen;
    std::vector<std::string> messages;
  };
  const Case kCases[] = {
      {"cancelled", std::nullopt, {}},
      {"a file that is not there", returns_ / "none.qvz",
       {"Unable to open Fendrake Home file.",
        "Unable to open this Fendrake file.\nPossibly because it has already been opened\n"
        "(Ensure that you have exited Fendrake\nbefore trying again).",
        "Unable to create temporary data to send return.\nTry reinstalling Fendrake Lomux."}},
  };
  for (const Case& c : kCases) {
    presenter_.messages.clear();
    presenter_.fileDialogs.clear();
    presenter_.chosenFile = c.chosen;
    View().HasData = 1;

    EXPECT_TRUE(View().OnCmdMsg(ID_OPEN_CONSUMER_FILE)) << c.name;

    ASSERT_THAT(presenter_.fileDialogs, SizeIs(1)) << c.name;
    const FileDialogRequest& dialog = presenter_.fileDialogs[0];
    EXPECT_EQ(dialog.mode, FileDialogMode::Open) << c.name;
    EXPECT_EQ(dialog.filter, "Morvex Fendrake file (*.qvz)|*.qvz|All Files (*.*)|*.*||") << c.name;
    EXPECT_EQ(dialog.defaultExtension, "qvz") << c.name;
    EXPECT_EQ(MessageTexts(), c.messages) << c.name;
    // A cancelled dialog leaves the Return data as it was; a chosen file is read afresh.
    EXPECT_EQ(View().HasData, c.chosen ? 0 : 1) << c.name;
  }
}

}  // namespace
}  // namespace filing_test
