// Opening a forms-data file onto the templates of a forms folder, and saving it back:
// the form list and entries an open makes, the ways an open fails, round trips in both
// encodings, and saves that fail without harming the file.

#include "formcontent/form_set_document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win/presenter.h"
#include "platform/win/recording_presenter.h"
#include "util/tests/temp_folder.h"

namespace {

// Builds forms-data files from plain records, loads them into CFormSetDocument against a temporary
// forms folder, and checks the form list, the entries, the error texts and the bytes on disk.
// WriteFile stores the bytes that FormsDataBytes makes; Open loads them into a new document; Text
// selects a form and instance in the document's list and reads one box. The save tests then change
// boxes through that list, save, and either reopen the file or compare its bytes with those read
// before.
struct Field {
  std::uint32_t box;
  std::uint32_t instance;
  std::string text;
};

// The template name decides which form a record becomes, while the code is what the record calls
// itself. "SA101" with "SA10104.qvf" appears in the form list as "Employment".
struct Record {
  std::string formCode;
  std::string templateName;
  std::vector<Field> fields;
};

// The forms-data file of these records, in the encoding its name asks for.
std::string FormsDataBytes(const std::string& fileName, const std::vector<Record>& records,
                           const std::string& comment = {}) {
  // Nothing is written to the file here: the name only goes to the archive, and the bytes are
  // returned for the caller to store.
  CFormsData data;
  for (const Record& record : records) {
    auto form = std::make_unique<CFormRecord>();
    form->formCode = record.formCode;
    form->templateName = record.templateName;
    for (const Field& field : record.fields)
      form->SetFieldValue(field.box, field.instance, field.text);
    data.forms.push_back(std::move(form));
  }
  data.comment = comment;
  CArchive archive(fileName);
  data.Serialize(archive);
  return archive.Stored();
}

// Field 2, instances 1 to 3, is read as box "1.2" at box instances 0 to 2. Fields 3, 4 and 5
// together make the one date box "1.3": "5", "4" and "03" read as "5/4/3".
const Record kMainReturn = {"SA100",
                            "SA10004.qvf",
                            {{1, 0, "J Smith"},
                             {2, 1, "first"},
                             {2, 2, "second"},
                             {2, 3, "third"},
                             {3, 0, "5"},
                             {4, 0, "4"},
                             {5, 0, "03"}}};

// The forms folder and the data folder are kept apart, so a test can count the data files or place
// a template where it must not be found.
class FormSetDocumentTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    // Each stem is a template in the test data, installed under the file name that records refer
    // to. "XX104.qvf" is one that loads but has no validation name.
    for (const auto& [stem, fileName] : {std::pair{"sa100", "SA10004.qvf"},
                                         {"sa101", "SA10104.qvf"},
                                         {"sa104f", "SA104F04.qvf"},
                                         {"sa104s", "SA104S04.qvf"},
                                         {"unknown", "XX104.qvf"}}) {
      InstallTemplate(stem, formsFolder_, fileName);
    }
  }
  // Clears the global pointer before the presenter it points to is destroyed with the fixture.
  void TearDown() override { SetPresenter(nullptr); }

  static void InstallTemplate(const std::string& stem, const TempFolder& folder,
                              const std::string& fileName) {
    std::filesystem::copy_file(std::string(TEST_TEMPLATES) + "/" + stem + ".qvf",
                               folder / fileName);
  }

  std::string WriteFile(const std::string& fileName, const std::vector<Record>& records,
                        const std::string& comment = {}) {
    // The full path is passed for the archive's name too, so the extension that picks the encoding
    // is the one the file gets.
    return files_.Write(fileName, FormsDataBytes(files_ / fileName, records, comment));
  }

  // Opens `path` in a new document of the forms folder.
  std::unique_ptr<CFormSetDocument> Open(const std::string& path, bool expectOpened = true) {
    // The document is returned even when Load fails, so that a test can look at its error text and
    // at the forms it did load.
    auto document = std::make_unique<CFormSetDocument>(formsFolder_.Path(), files_.Path());
    bool mainFound = false;
    std::string mainCode;
    EXPECT_EQ(document->Load(path, mainFound, mainCode), expectOpened) << document->GetErrorText();
    return document;
  }

  static std::string Text(CFormSetDocument& document, const std::string& code,
                          std::int32_t instance, const std::string& boxId,
                          std::int32_t boxInstance = 0) {
    CFormList& list = document.GetFormList();
    // A missing form gives a marker text and not "", so it cannot be mistaken for an empty box.
    if (!list.SelectForm(code)) return "<no form " + code + ">";
    list.SetCurrentInstance(instance);
    // Has to follow SetCurrentInstance, which sets the box instance back to 0.
    list.SetCurrentBoxInstance(boxInstance);
    return list.GetBoxText(boxId, 0, 0);
  }

  RecordingPresenter presenter_;
  TempFolder formsFolder_;
  TempFolder files_;
};

TEST_F(FormSetDocumentTest, OpensEachRecordOntoItsTemplate) {
  const std::string path = WriteFile("return.qvd", {kMainReturn,
                                                    {"SA101", "SA10104.qvf", {{1, 0, "Acme"}}},
                                                    {"SA101", "SA10104.qvf", {{1, 0, "Widgets"}}},
                                                    {"SA104S", "sa104s04.qvf", {{1, 0, "short"}}},
                                                    {"SA104F", "SA104F04.qvf", {{1, 0, "full"}}}});
  // Loads directly instead of through Open, which keeps the two out values about the main form to
  // itself.
  CFormSetDocument document(formsFolder_.Path(), files_.Path());
  bool mainFound = false;
  std::string mainCode;
  ASSERT_TRUE(document.Load(path, mainFound, mainCode)) << document.GetErrorText();
  EXPECT_TRUE(mainFound);
  EXPECT_EQ(mainCode, "SA100");
  EXPECT_EQ(document.GetCurrentPath(), path);

  // Form name, validation name, instance and user form name of each record, in file order. SA104S
  // and SA104F share one form: both have the form name "SA104F" and become instances 0 and 1 of
  // "SA104", and only the last column keeps the record's own code.
  const std::vector<std::tuple<std::string, std::string, int, std::string>> expected = {
      {"SA100", "SA100", 0, "SA100"},
      {"SA101", "Employment", 0, "SA101"},
      {"SA101", "Employment", 1, "SA101"},
      {"SA104F", "SA104", 0, "SA104S"},
      {"SA104F", "SA104", 1, "SA104F"}};
  std::vector<std::tuple<std::string, std::string, int, std::string>> entries;
  for (const CFormEntry& entry : document.GetEntries()) {
    EXPECT_EQ(entry.presetOutcome, "");
    entries.emplace_back(entry.formName, entry.validationName, entry.instance, entry.userFormName);
  }
  EXPECT_EQ(entries, expected);

  CFormList& list = document.GetFormList();
  // Five records make three forms, as the two SA101 and the two SA104 records are instances of one
  // form each. The record with "sa104s04.qvf" is among them, so the case of a template name does
  // not matter.
  EXPECT_EQ(list.GetFormCount(), 3);
  EXPECT_EQ(list.GetInstanceCount("Employment"), 2);
  EXPECT_EQ(list.GetInstanceCount("SA104"), 2);
  EXPECT_EQ(Text(document, "SA100", 0, "1.1"), "J Smith");
  EXPECT_EQ(Text(document, "SA100", 0, "1.2", 2), "third");
  // The last part was stored as "03" and is shown without its zero.
  EXPECT_EQ(Text(document, "SA100", 0, "1.3"), "5/4/3");
  EXPECT_EQ(Text(document, "Employment", 0, "1.1"), "Acme");
  EXPECT_EQ(Text(document, "Employment", 1, "1.1"), "Widgets");
  EXPECT_EQ(Text(document, "SA104", 0, "1.1"), "short");
  EXPECT_EQ(Text(document, "SA104", 1, "1.1"), "full");
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(FormSetDocumentTest, AnEmptyFileOpensWithNoForms) {
  // A file of no bytes counts as a form set without forms, not as a damaged file.
  const std::string path = files_.Write("empty.qvd", "");
  auto document = Open(path);
  EXPECT_EQ(document->GetFormList().GetFormCount(), 0);
  EXPECT_TRUE(document->GetEntries().empty());
}

TEST_F(FormSetDocumentTest, AFormItCannotPlaceFailsTheOpenAfterTheOthersAreLoaded) {
  // A template outside the forms folder is not reached through a folder in the name.
  InstallTemplate("sa101", files_, "Outside.qvf");
  // Needed for the case that climbs out of the forms folder with "../" and goes down into the data
  // folder by its name.
  const std::string filesFolderName = std::filesystem::path(files_.Path()).filename();
  struct Case {
    Record unplaced;
    std::string reason;
  };
  const std::string searched = " (not loaded from the forms folder '" + formsFolder_.Path() + "')";
  // The template outside does exist, so these rows fail because of where it lies. The reason shows
  // just the last part of the name, whether the path uses slashes or backslashes.
  const Case kCases[] = {
      {{"SA102", "SA10204.qvf", {{1, 0, "x"}}}, "UnknownForm 'SA10204.qvf'" + searched},
      {{"SA101", "../" + filesFolderName + "/Outside.qvf", {}},
       "UnknownForm 'Outside.qvf'" + searched},
      {{"SA101", files_ / "Outside.qvf", {}}, "UnknownForm 'Outside.qvf'" + searched},
      {{"SA101", "C:\\Forms\\Outside.qvf", {}}, "UnknownForm 'Outside.qvf'" + searched},
      {{"XX", "XX104.qvf", {{1, 0, "x"}}}, "NoValidation 'XX104'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.unplaced.templateName);
    // The record that fails comes first, so finding "J Smith" afterwards shows that loading went
    // on past it.
    const std::string path = WriteFile("unplaced.qvx", {c.unplaced, kMainReturn});
    auto document = Open(path, false);
    EXPECT_EQ(document->GetErrorText(),
              "Unable to open Form Filler data file '" + path + "' because - " + c.reason);
    EXPECT_EQ(Text(*document, "SA100", 0, "1.1"), "J Smith");
  }
}

TEST_F(FormSetDocumentTest, AFileThatCannotBeOpenedOrReadOrIsTooLargeFails) {
  auto missing = Open(files_ / "missing.qvd", false);
  EXPECT_EQ(missing->GetErrorText(), "Invalid filename '" + files_ / "missing.qvd" +
                                         "' (the file cannot be read: No such file or directory)");
  // A folder can be named like a file but not read, and the system's own reason is carried into
  // the text.
  auto folder = Open(files_.Path(), false);
  EXPECT_EQ(folder->GetErrorText(),
            "Invalid filename '" + files_.Path() + "' (the file cannot be read: Is a directory)");

  // The length is given because the text holds nulls; without it the string would end after its
  // first byte.
  const std::string laterVersion = files_.Write("later.qvd", std::string("\x04\0\0\0", 4));
  auto damaged = Open(laterVersion, false);
  EXPECT_TRUE(damaged->GetErrorText().starts_with("Unable to open Form Filler data file '" +
                                                  laterVersion + "' because - "))
      << damaged->GetErrorText();
  // A file refused while being read leaves no half-read records in the document.
  EXPECT_TRUE(damaged->GetFormsData().forms.empty());

  // Sparse, so that refusing it by its size is all the test can afford.
  const std::string huge = WriteFile("huge.qvd", {kMainReturn});
  // One byte over the limit is the smallest size that must be refused.
  std::filesystem::resize_file(huge, CFormsData::kMaxFileBytes + 1);
  auto tooLarge = Open(huge, false);
  EXPECT_EQ(tooLarge->GetErrorText(),
            "Unable to open Form Filler data file '" + huge + "' because - File too large");
}

// The parameter is the file extension, which picks the encoding, so one test covers both.
class FormSetRoundTripTest : public FormSetDocumentTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(FormSetRoundTripTest, SavesAndReopensTheSameTexts) {
  const std::string extension = GetParam();
  const std::string path =
      WriteFile("return" + extension,
                {kMainReturn,
                 {"SA104S", "SA104S04.qvf", {{1, 0, "short"}}},
                 {"SA101", "SA10104.qvf", {{1, 0, "Acme"}, {2, 0, "line 1\r\nline 2"}}}},
                "a comment");
  auto document = Open(path);
  // The text holds "]]>", which ends a CDATA section in XML, together with angle brackets, so the
  // XML encoding has to carry them without losing or cutting the text.
  ASSERT_TRUE(document->AddAttachment("notes", "kept <as> ]]> is"));
  CFormList& list = document->GetFormList();
  ASSERT_TRUE(list.SelectForm("SA100"));
  // Box instance 1 is the second of the three texts, so "second" is replaced while "first" and
  // "third" must survive the save.
  list.SetCurrentBoxInstance(1);
  list.SetBoxText("1.2", 0, 0, "changed");

  const std::string savedPath = files_ / ("saved" + extension);
  ASSERT_TRUE(document->Save(savedPath)) << document->GetErrorText();
  // Saving under a new name makes that file the current one.
  EXPECT_EQ(document->GetCurrentPath(), savedPath);

  auto reopened = Open(savedPath);
  CFormsData& saved = reopened->GetFormsData();
  EXPECT_EQ(saved.comment, "a comment");
  EXPECT_EQ(saved.attachments, (std::map<std::string, std::string>{{"notes", "kept <as> ]]> is"}}));
  std::vector<std::pair<std::string, std::string>> records;
  for (const auto& record : saved.forms)
    records.emplace_back(record->formCode, record->templateName);
  // The order and codes of the records stay, but SA104S is saved with the template "SA104F04.qvf",
  // the one its form goes by.
  EXPECT_EQ(records,
            (std::vector<std::pair<std::string, std::string>>{
                {"SA100", "SA10004.qvf"}, {"SA104S", "SA104F04.qvf"}, {"SA101", "SA10104.qvf"}}));
  EXPECT_EQ(Text(*reopened, "SA100", 0, "1.1"), "J Smith");
  EXPECT_EQ(Text(*reopened, "SA100", 0, "1.2", 0), "first");
  EXPECT_EQ(Text(*reopened, "SA100", 0, "1.2", 1), "changed");
  EXPECT_EQ(Text(*reopened, "SA100", 0, "1.2", 2), "third");
  // The count is that of the selected form; the Text call just above has left SA100 selected.
  EXPECT_EQ(reopened->GetFormList().GetBoxInstanceCount("1.2"), 3);
  EXPECT_EQ(Text(*reopened, "SA100", 0, "1.3"), "5/4/3");
  EXPECT_EQ(Text(*reopened, "SA104", 0, "1.1"), "short");
  EXPECT_EQ(Text(*reopened, "Employment", 0, "1.2"), "line 1\r\nline 2");
}

INSTANTIATE_TEST_SUITE_P(Encodings, FormSetRoundTripTest, testing::Values(".qvd", ".xml"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Drops the dot, since a test name may not contain one: ".qvd" becomes
                           // "qvd".
                           return std::string(info.param).substr(1);
                         });

TEST_F(FormSetDocumentTest, ASaveWithoutAPathGoesToTheFileLastOpened) {
  const std::string path = WriteFile("return.qvd", {kMainReturn});
  auto document = Open(path);
  // The box is set in whichever form is selected, so the form is selected first.
  document->GetFormList().SelectForm("SA100");
  document->GetFormList().SetBoxText("1.1", 0, 0, "A Jones");
  // An empty path stands for the document's current path, here the file it was opened from.
  ASSERT_TRUE(document->Save("")) << document->GetErrorText();
  EXPECT_EQ(Text(*Open(path), "SA100", 0, "1.1"), "A Jones");
}

TEST_F(FormSetDocumentTest, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
  const std::string path = WriteFile("return.qvd", {kMainReturn});
  // Taken before the save, as the bytes to compare with afterwards.
  const std::string before = ReadBytes(path);
  auto document = Open(path);

  // The file-size limit cuts the write short with an error instead of a signal.
  const sighandler_t previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit previousLimit{};
  getrlimit(RLIMIT_FSIZE, &previousLimit);
  rlimit limit = previousLimit;
  // 16 bytes is less than the file needs, so the write fails after it has begun. Only the soft
  // limit is lowered, which lets the process raise it again without privileges.
  limit.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &limit);
  // The result is kept and checked later, so that the limit and the signal handler are back before
  // an assertion can leave the test or write a report.
  const bool saved = document->Save("");
  setrlimit(RLIMIT_FSIZE, &previousLimit);
  signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(document->GetErrorText().starts_with("Unable to save Form Filler data file '" + path +
                                                   "' because - "))
      << document->GetErrorText();
  EXPECT_EQ(ReadBytes(path), before);
  // The folder must hold one entry, the original file; a second one would be what the failed save
  // left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.Path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a temporary file was left";
}

TEST_F(FormSetDocumentTest, AFileThatCannotBeCreatedSaysWhy) {
  auto document = Open(WriteFile("return.qvd", {kMainReturn}));
  TempFolder readOnly;
  // Without write permission on the folder no file can be created in it, although it can still be
  // entered.
  std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_exec);
  struct Case {
    std::string target;
    const char* reason;
  };
  const Case kCases[] = {
      {files_ / "no folder/return.qvd", "No such file or directory"},
      {readOnly / "return.qvd", "Permission denied"},
  };
  for (const Case& c : kCases) {
    // Permissions do not hold back a privileged user.
    if (c.target.starts_with(readOnly.Path()) && access(readOnly.Path().c_str(), W_OK) == 0) {
      continue;
    }
    // Both rows use the same document, so a save that failed must not stop the next one from
    // reporting its own reason.
    EXPECT_FALSE(document->Save(c.target));
    EXPECT_EQ(document->GetErrorText(),
              "Invalid filename '" + c.target + "' (the file cannot be created: " + c.reason + ")");
  }
  std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_all);
}

TEST_F(FormSetDocumentTest, ADocumentThatFailedToOpenIsNotSavedOverItsFile) {
  // The second record has no template, so the open fails and the document lacks that form. Saving
  // it over the file would lose the record.
  const std::string path =
      WriteFile("return.qvd", {kMainReturn, {"SA102", "SA10204.qvf", {{1, 0, "x"}}}});
  const std::string before = ReadBytes(path);
  auto document = Open(path, false);

  EXPECT_FALSE(document->Save(""));
  EXPECT_EQ(document->GetErrorText(), "Unable to save Form Filler data file '" + path +
                                          "' because - the file was not opened completely");
  // The same file under another spelling, with "/./" in it, is refused too, so comparing the two
  // paths as plain text would not be enough.
  EXPECT_FALSE(document->Save(files_.Path() + "/./return.qvd"));
  EXPECT_EQ(ReadBytes(path), before);

  // Another target is allowed, because the file that was not fully opened keeps its contents.
  EXPECT_TRUE(document->Save(files_ / "elsewhere.qvd")) << document->GetErrorText();
}

TEST_F(FormSetDocumentTest, DocumentsOfTwoFormsFoldersSaveWithTheirOwnTemplates) {
  TempFolder otherForms;
  // The template goes under a different file name than in the first folder, so the name saved in a
  // record tells which folder it came from.
  InstallTemplate("sa100_other_folder", otherForms, "SA10005.qvf");
  const std::string first = WriteFile("first.qvd", {kMainReturn});
  const std::string second =
      WriteFile("second.qvd", {{"SA100", "SA10005.qvf", {{1, 0, "B Brown"}}}});

  auto firstDocument = Open(first);
  ASSERT_TRUE(firstDocument->Save("")) << firstDocument->GetErrorText();
  CFormSetDocument secondDocument(otherForms.Path(), files_.Path());
  bool mainFound = false;
  std::string mainCode;
  ASSERT_TRUE(secondDocument.Load(second, mainFound, mainCode)) << secondDocument.GetErrorText();
  ASSERT_TRUE(secondDocument.Save("")) << secondDocument.GetErrorText();

  // Checked after the second document has loaded and saved, so a template name shared between
  // documents would show up in the first.
  EXPECT_EQ(firstDocument->GetFormsData().forms.at(0)->templateName, "SA10004.qvf");
  EXPECT_EQ(secondDocument.GetFormsData().forms.at(0)->templateName, "SA10005.qvf");
}

TEST_F(FormSetDocumentTest, ADateWithTooFewPartsFailsTheSaveAndLeavesTheFile) {
  const std::string path = WriteFile("return.qvd", {kMainReturn});
  const std::string before = ReadBytes(path);
  auto document = Open(path);
  document->GetFormList().SelectForm("SA100");
  // Two parts where the box is stored in three fields, as "5/4/3" is, so the text cannot be split
  // up for saving.
  document->GetFormList().SetBoxText("1.3", 0, 0, "1/2");
  // This failure is thrown, where the other failed saves here return false and set an error text;
  // a caller of Save has to handle both.
  EXPECT_THROW(document->Save(""), std::invalid_argument);
  // The exception comes before the file is replaced, so its bytes are still those read at the
  // start.
  EXPECT_EQ(ReadBytes(path), before);
}

}  // namespace
