// The forms-data XML of one form: saving a filled form, loading it into another window,
// collecting forms into one file, and what a damaged or foreign file gives.

#include "forms/download_form.h"
#include "forms/ff_file_exception.h"
#include "forms/tests/form_filler_fixture.h"
#include "forms/tests/form_xml_fixture.h"
#include "platform/tests/qt_application.h"
#include "platform/win/widget_window.h"
#include "platform/xml/xml_document.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <memory>
#include <optional>

namespace {

// Whether loading `file` into a fresh window throws, and what.
struct LoadResult {
  // Empty when nothing was thrown. Zero could not say so, as it is the code for a missing
  // template.
  std::optional<int> code;
  std::string text;
};

class FormXmlRoundTripTest : public FormXmlTest {
 protected:
  // Saves `values` from a window on the template, and loads the file into a second one.
  BoxValues RoundTrip(const BoxValues& values) {
    // The result is what the second window was told, so it shows which boxes the load touched. The
    // checks are EXPECT because ASSERT cannot be used in a function that returns a value.
    ValuesFiller first;
    first.values = values;
    EXPECT_TRUE(first.LoadForm(template_.c_str(), false));
    EXPECT_EQ(first.SaveFormToXML(nullptr, saved_.c_str(), template_.c_str()), 1);
    ValuesFiller second;
    EXPECT_EQ(second.LoadFormFromXML(nullptr, saved_.c_str(), forms_.c_str()), 1);
    return second.changed;
  }

  // The caller owns the filler, so a test can still see which boxes were changed before a throw.
  // Other exceptions are let through and fail the test.
  LoadResult Load(const std::string& xml, ValuesFiller& filler) {
    const std::string path = folder_.Write("load.xml", xml);
    try {
      filler.LoadFormFromXML(nullptr, path.c_str(), forms_.c_str());
    } catch (const CFFFileException& e) {
      return {e.GetCode(), e.what()};
    }
    return {};
  }

  // The base class has made the folder and forms_ before these are initialised, so the template
  // can be copied here. The saved path names no file until a save writes one.
  const std::string template_ = AddTemplate("two_pages.qvf");
  const std::string saved_ = folder_ / "saved.xml";
};

TEST_F(FormXmlRoundTripTest, ValuesComeBackThroughTextChanged) {
  struct Case {
    const char* name;
    BoxValues saved;
    BoxValues loaded;
  };
  const Case kCases[] = {
      {"no field", {}, {}},
      {"instances 0, 1 and 2",
       {{{202, 1}, "12"}, {{203, 2}, "two"}, {{301, 0}, "turned"}},
       {{{202, 1}, "12"}, {{203, 2}, "two"}, {{301, 0}, "turned"}}},
      {"line breaks, markup and the pound sign",
       {{{202, 1}, "a\r\nb"}, {{203, 2}, "&<\xA3 "}, {{301, 0}, "#xD#xA"}},
       {{{202, 1}, "a\r\nb"}, {{203, 2}, "&<\xA3 "}, {{301, 0}, "\r\n"}}},
  };
  // The typed characters #xD#xA come back as a real line break, since the file marks breaks in the
  // same way and the two cannot be told apart. Boxes without a value cause no call to TextChanged.
  for (const Case& c : kCases) {
    EXPECT_EQ(RoundTrip(c.saved), c.loaded) << c.name;
  }
}

TEST_F(FormXmlRoundTripTest, TheFileNamesTheTemplateWithItsStampAndIsUtf8) {
  // 3 February 2005, 04:05 local time.
  std::tm local{};
  // Years count from 1900 and months from 0, so 105 and 1 are February 2005. The -1 below lets
  // mktime work out summer time, so the hour stays 4.
  local.tm_year = 105, local.tm_mon = 1, local.tm_mday = 3, local.tm_hour = 4, local.tm_min = 5;
  local.tm_isdst = -1;
  const utimbuf times{std::mktime(&local), std::mktime(&local)};
  ASSERT_EQ(utime(template_.c_str(), &times), 0);
  // The stamp must be set before this, as the save reads the template's modification time for the
  // Version attribute.
  RoundTrip({{{203, 2}, "\xA3"}, {{301, 0}, "x"}});

  XmlDocument saved;
  ASSERT_TRUE(saved.LoadUtf8(ReadBytes(saved_)));
  const XmlNode root = saved.DocumentElement();
  EXPECT_EQ(root.Name(), "MorvexFormsData");
  EXPECT_EQ(root.GetAttribute("xmlns"), "http://www.morvexworks.co.uk/formfillerfile");
  EXPECT_EQ(root.GetAttribute("Version"), "3");
  const XmlNode form = root.SelectSingleNode("Form");
  EXPECT_EQ(form.GetAttribute("Name"), "two_pages.qvf");
  EXPECT_EQ(form.GetAttribute("TabName"), "two_pages");
  EXPECT_EQ(form.GetAttribute("Version"), "03/02/2005  04:05");
  EXPECT_EQ(form.SelectSingleNode("Field[@ID='203']").GetAttribute("Instance"), "2");
  // Instance 0 is written without the attribute, and loading takes a missing one as 0.
  EXPECT_EQ(form.SelectSingleNode("Field[@ID='301']").GetAttribute("Instance"), std::nullopt);
  EXPECT_NE(ReadBytes(saved_).find("\xC2\xA3"), std::string::npos);
}

TEST_F(FormXmlRoundTripTest, SavingEndsTheOpenEditFirst) {
  for (const bool refuse : {false, true}) {
    ValuesFiller filler;
    filler.refuse = refuse;
    ASSERT_TRUE(filler.LoadForm(template_.c_str(), false));
    ASSERT_NO_FATAL_FAILURE(ShowActive(filler));
    // Keys go to the widget with the focus, so the window has to be active and the box open for
    // editing before the 9 is typed.
    filler.SetFocus(202, 1);
    QTest::keyClicks(QApplication::focusWidget(), "9");
    ProcessPendingEvents();
    ASSERT_TRUE(filler.IsEditing());
    // The pass before this one leaves a file, which would let the existence check below answer for
    // the wrong save.
    std::filesystem::remove(saved_);

    // A text the host refuses stays in the editor, and a file without it is no save.
    EXPECT_EQ(filler.SaveFormToXML(nullptr, saved_.c_str(), template_.c_str()), refuse ? 0 : 1);
    EXPECT_EQ(std::filesystem::exists(saved_), !refuse) << refuse;
    if (!refuse) {
      EXPECT_NE(ReadBytes(saved_).find(">9</Field>"), std::string::npos);
    }
    filler.CloseView();
    ProcessPendingEvents();
  }
}

TEST_F(FormXmlRoundTripTest, CollectedFormsMakeOneFile) {
  ValuesFiller filler;
  filler.values = {{{202, 1}, "first"}};
  ASSERT_TRUE(filler.LoadForm(template_.c_str(), false));
  // Starts as null and is passed to each call, so the forms gather in it until the one save writes
  // them with a single comment.
  std::unique_ptr<Gantry::CStr> collected;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(filler.AddMultiFormToXML(template_.c_str(), collected), 1);
  ASSERT_EQ(filler.SaveMultiFormsToXML(nullptr, saved_.c_str(), collected), 1);

  XmlDocument saved;
  ASSERT_TRUE(saved.LoadUtf8(ReadBytes(saved_))) << ReadBytes(saved_);
  EXPECT_EQ(saved.SelectNodes("/MorvexFormsData/Form").size(), 3u);
  EXPECT_EQ(saved.SelectNodes("/MorvexFormsData/Comment").size(), 1u);
  ValuesFiller loaded;
  loaded.LoadFormFromXML(nullptr, saved_.c_str(), forms_.c_str());
  EXPECT_EQ(loaded.changed, (BoxValues{{{202, 1}, "first"}}));
}

TEST_F(FormXmlRoundTripTest, AFileOfAFormSetLoadsItsFields) {
  ValuesFiller filler;
  const LoadResult result = Load(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<MorvexFormsData xmlns=\"http://www.morvexworks.co.uk/formfillerfile\" Version=\"3\">"
      "<Editable>0</Editable>"
      "<Form Name=\"two_pages.qvf\" TabName=\"two_pages\" Version=\"\">"
      "<UpdateURL>http://www.morvexworks.co.uk/downloads/eforms</UpdateURL>"
      "<Field ID=\"202\" Instance=\"1\">1#xD#xA2 \xC2\xA3</Field><Field ID=\"301\"/></Form>"
      "<Comment>note</Comment>"
      "<Attachment Content-type=\"text\" Name=\"a\"><![CDATA[x]]></Attachment>"
      "</MorvexFormsData>",
      filler);
  EXPECT_EQ(result.code, std::nullopt) << result.text;
  // The bytes C2 A3 become the single byte A3. Box 301 has no Instance and no content, and still
  // gives a call for instance 0 with an empty text.
  EXPECT_EQ(filler.changed, (BoxValues{{{202, 1}, "1\r\n2 \xA3"}, {{301, 0}, ""}}));
  EXPECT_TRUE(filler.IsReadOnly());
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(FormXmlRoundTripTest, LoadingReportsWhatIsWrongWithTheFile) {
  // SA104F.qvf is there for the case that asks for SA104.qvf, which has no file of its own.
  AddTemplate("SA104F.qvf");
  AddTemplate("x.qvf");
  // This copy lies beside the forms folder, so following the path ../outside.qvf would find it.
  // The case below expects it to be missing, because only the last part of a name is looked up,
  // and only in the forms folder.
  folder_.Write("outside.qvf", ReadBytes(template_));
  auto file = [](const std::string& root, const std::string& form) {
    return "<MorvexFormsData Version=\"3\"" + root + "><Form " + form +
           "><Field ID=\"202\" Instance=\"1\">v</Field></Form></MorvexFormsData>";
  };
  const BoxValues kLoaded{{{202, 1}, "v"}};
  struct Case {
    const char* name;
    std::string xml;
    // Unset where the load succeeds, 2 where the XML is at fault and 0 where the template is not
    // found.
    std::optional<int> code;
    std::string text;
    BoxValues loaded;
    std::vector<std::string> messages;
    bool readOnly;
  };
  // In the nested case the root is level 1, the seven a elements are levels 2 to 8 and b is level
  // 9, one past the limit.
  const Case kCases[] = {
      {"no root", "", 2,
       "XML Error:- Unable to open file\nThe file is cut short or malformed: No document element "
       "at line 1, column 1\n",
       {}, {}, false},
      {"other root", "<Other/>", 2,
       "XML Error:- documentElement is not <MorvexFormsData> (Other)\n", {}, {}, false},
      {"version 4", "<MorvexFormsData Version=\"4\"/>", 2, "XML Error:- Bad Version Number 4",
       {}, {}, false},
      {"nested nine deep",
       "<MorvexFormsData Version=\"3\"><a><a><a><a><a><a><a><b/></a></a></a></a></a></a></a>"
       "</MorvexFormsData>",
       2, "XML Error:- Unable to open file\nIts elements nest more than 8 levels deep, first at <b>\n",
       {}, {}, false},
      {"not editable", file(" Editable=\"0\"", "Name=\"two_pages.qvf\""), {}, "", kLoaded, {},
       true},
      {"SA104", file("", "Name=\"SA104.qvf\" TabName=\"SA104\""), {}, "", kLoaded, {}, false},
      {"stamp mismatch", file("", "Name=\"two_pages.qvf\" Version=\"01/01/1999  00:00\""), {}, "",
       kLoaded, {kVersionMismatchWarning}, false},
      {"missing template", file("", "Name=\"none.qvf\""), 0,
       "The form (none.qvf) on your system is missing.", {}, {}, false},
      {"no template name", file("", "Name=\"..\""), 0, "The form () on your system is missing.", {},
       {}, false},
      {"parent folder", file("", "Name=\"../x.qvf\""), {}, "", kLoaded, {}, false},
      {"absolute path", file("", "Name=\"/tmp/x.qvf\""), {}, "", kLoaded, {}, false},
      {"outside the folder", file("", "Name=\"../outside.qvf\""), 0,
       "The form (outside.qvf) on your system is missing.", {}, {}, false},
      {"bad box ID",
       "<MorvexFormsData><Form Name=\"x.qvf\"><Field ID=\"2x\"/></Form></MorvexFormsData>", 2,
       "XML Error:- Failed to read XML element:\n"
       "A Field's ID is not a 32-bit number: '2x'(80004005)",
       {}, {}, false},
  };
  for (const Case& c : kCases) {
    RecordingPresenter presenter;
    SetPresenter(&presenter);
    ValuesFiller filler;
    const LoadResult result = Load(c.xml, filler);
    EXPECT_EQ(result.code, c.code) << c.name;
    EXPECT_EQ(result.text, c.text) << c.name;
    // A load that throws has handed over no value; a stamp that differs only brings a warning, and
    // the value is still loaded.
    EXPECT_EQ(filler.changed, c.loaded) << c.name;
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter.MessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.messages) << c.name;
    EXPECT_EQ(filler.IsReadOnly() != 0, c.readOnly) << c.name;
  }
}

TEST_F(FormXmlRoundTripTest, SavingChoosesAFileAndKeepsTheOldOneOnFailure) {
  ValuesFiller filler;
  filler.values = {{{202, 1}, "new"}};
  ASSERT_TRUE(filler.LoadForm(template_.c_str(), false));
  const std::string readOnly = folder_.Write("locked.xml", "old");
  chmod(readOnly.c_str(), 0444);
  // A name the temporary file beside it cannot extend: no one can write there.
  const std::string unwritable = folder_.Write(std::string(245, 'n') + ".xml", "old");
  const std::string fifo = folder_ / "fifo.xml";
  // A FIFO opened for writing would wait for a reader, and replacing it would lose it, so the save
  // has to refuse it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;  // empty: the dialog asks
    // Used up in order by dialogs and message boxes alike: the locked file is chosen, ok closes
    // the warning, and the second dialog gives chosen.xml.
    std::vector<std::string> answers;
    int result;
    std::string written;  // the file that then holds the form, if any
    std::vector<std::string> messages;
  };
  const std::string chosen = folder_ / "chosen.xml";
  const Case kCases[] = {
      {"not forms data", folder_ / "a.txt", {}, 1, "", {}},
      {"cancelled", "", {"cancel"}, 0, "", {}},
      {"read-only, then another", "", {readOnly, "ok", chosen}, 1, chosen,
       {"The selected file is read-only. Please select another filename."}},
      {"unwritable", unwritable, {}, 0, "", {"File name too long"}},
      {"a FIFO", fifo, {}, 0, "", {"not a regular file"}},
  };
  for (const Case& c : kCases) {
    RecordingPresenter presenter(c.answers);
    SetPresenter(&presenter);
    EXPECT_EQ(filler.SaveFormToXML(nullptr, c.path.c_str(), template_.c_str()), c.result) << c.name;
    std::vector<std::string> texts;
    for (const RecordedMessageBox& box : presenter.MessageBoxes()) texts.push_back(box.text);
    EXPECT_EQ(texts, c.messages) << c.name;
    for (const RecordedFileDialog& dialog : presenter.FileDialogs()) {
      EXPECT_EQ(dialog.request.mode, FileDialogMode::Save) << c.name;
      EXPECT_EQ(dialog.request.defaultExtension, "xml") << c.name;
    }
    if (!c.written.empty()) {
      EXPECT_NE(ReadBytes(c.written).find(">new</Field>"), std::string::npos) << c.name;
    }
  }
  // The .txt case returns 1 without writing anything.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "a.txt"));
  EXPECT_EQ(ReadBytes(readOnly), "old");
  EXPECT_EQ(ReadBytes(unwritable), "old");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
