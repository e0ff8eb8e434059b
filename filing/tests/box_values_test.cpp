// Box values: the format keywords on box texts from the program's window, and box
// texts from FormContent.

#include "filing/converter/box_values.h"
#include "filing/converter/module_state.h"
#include "filing/converter/xml_converter_interface.h"
#include "filing/tests/box_query_window.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/scratch_folder.h"
#include "filing/tests/server_registration.h"
#include "platform/com/runtime.h"
#include "platform/tests/temp_registry.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BoxValuesTest : public testing::Test {
 protected:
  BoxValuesTest() {
    state_.sourceMode = SourceMode::WindowMessages;
    state_.applicationWindow = window_.Handle();
  }

  // Both numbers are 0, in keeping with the instance under which SetBox stores an answer by
  // default.
  std::string Value(const std::string& specification) {
    return boxes_.GetValue(specification, 0, 0);
  }

  BoxQueryWindow window_;
  ErrorDialogWatcher dialogs_;
  ConverterState state_;
  // Built from state_, so it must stay declared after it: members are constructed in order of
  // declaration.
  BoxValues boxes_{state_};
};

TEST_F(BoxValuesTest, FormatsEachKeyword) {
  // Three lines, the middle one padded and the last empty: "/2" yields "Town" without its blanks,
  // while "/5" lies past the end and yields nothing.
  const std::string kAddress = "1 High St\r\n  Town  \r\n";
  const struct {
    // The window answers only to the exact key "SA100|F250". The cases with blanks around the
    // parts or with "/2" after the box therefore also show that these are taken off before the
    // window is asked.
    const char* specification;
    std::string boxText;
    const char* value;
  } kCases[] = {
      {"SA100|F250|MONEY", "1234.5", "1234.50"},
      {" SA100 | F250 | money ", "1234.5", "1234.50"},
      {"SA100|F250|MONEY", "-0.125", "-0.13"},
      {"SA100|F250|MONEY", "1,250", "1250.00"},
      {"SA100|F250|MONEY", "n/a", "n/a"},
      {"SA100|F250|DATE", "5/4/2004", "2004-04-05"},
      {"SA100|F250|DATE", "soon", "soon"},
      {"SA100|F250|TICKBOX", "n", "no"},
      {"SA100|F250|TICKBOX", "?", "no"},
      {"SA100|F250|TICKBOX", "y", "yes"},
      {"SA100|F250|TICKBOX", "", ""},
      {"SA100|F250|TICKBOX", "X", "X"},
      {"SA100|F250/2|ADDRESS", kAddress, "Town"},
      {"SA100|F250/5|ADDRESS", kAddress, ""},
      {"SA100|F250|ADDRESS", kAddress, ""},
      {"SA100|F250/0|SPLIT", "a|b|c|d|e", "a"},
      {"SA100|F250/5|SPLIT", "a|b|c|d|e", ""},
      {"SA100|F250|NOBARSTRING", "12|34", "1234"},
      {"SA100|F250|NINO", "ab|12|34|56|c", "AB123456C"},
      {"SA100|F250|MARITALSTRING", "Married", "M"},
      {"SA100|F250|MARITALSTRING", "SEPERATED", "P"},
      {"SA100|F250|MARITALSTRING", "SEPARATED", "SEPARATED"},
      {"SA100| Hello world |INLINE", "", "Hello world"},
      {"SA100|F250|",
       "\xA3"
       "5",
       "&#163;5"},
      {"SA100|F250|OTHER", "as it is", "as it is"},
      {"SA100|F250", "two parts", ""},
      {"SA100|F250|MONEY|X", "four parts", ""},
  };
  for (const auto& c : kCases) {
    window_.SetBox("SA100|F250", c.boxText);
    EXPECT_EQ(Value(c.specification), c.value) << c.specification << " on " << c.boxText;
  }
  // Texts that do not fit their keyword, such as "n/a" for MONEY, and specifications with two or
  // four parts are settled without an error dialog.
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(BoxValuesTest, ChecksTheTaxReference) {
  const struct {
    const char* boxText;
    SHORT result;
    const char* value;
  } kCases[] = {
      {"1234567890", kConversionWritten, "1234567890"},
      {"123456789", kInvalidTaxReference, ""},
      {"12345678901", kInvalidTaxReference, ""},
      {"12345 7890", kInvalidTaxReference, ""},
      {"", kInvalidTaxReference, ""},
  };
  for (const auto& c : kCases) {
    // Both values are reset for each case, or the outcome of one case could pass for that of the
    // next. The reference belongs to the thread's state, so it would even outlast this fixture.
    state_.result = kConversionWritten;
    ThisThreadState().currentTaxReference.clear();
    window_.SetBox("SA100|F1", c.boxText);
    EXPECT_EQ(Value("SA100|F1|CUSTOM1"), c.value) << c.boxText;
    EXPECT_EQ(state_.result, c.result) << c.boxText;
    EXPECT_EQ(ThisThreadState().currentTaxReference, c.value) << c.boxText;
  }
}

// With a person, "Y" gives 200 and "N" or an empty box gives 100. Without a person the multiplier
// is left alone, as it is for "19b.2", since the box name counts in exact case.
TEST_F(BoxValuesTest, BoxNineteenBTwoSetsThePersonsMultiplier) {
  const struct {
    const char* box;
    const char* boxText;
    bool person;
    LONG multiplier;
  } kCases[] = {
      {"19B.2", "Y", true, 200}, {"19B.2", "N", true, 100}, {"19B.2", "", true, 100},
      {"19B.2", "Y", false, 0},  {"19b.2", "Y", true, 0},
  };
  for (const auto& c : kCases) {
    state_.person = c.person;
    // Starts from zero, so that an expected 0 means the multiplier was not touched.
    state_.irMark.multiplier = COleCurrency();
    window_.SetBox(std::string("SA100|") + c.box, c.boxText);
    // Read for its effect on the state alone; the value returned is of no interest here.
    Value(std::string("SA100|") + c.box + "|TICKBOX");
    EXPECT_EQ(state_.irMark.multiplier, COleCurrency(c.multiplier, 0)) << c.box << c.boxText;
  }
}

// A line holds a measure of 110, so 250 plain characters break into 110, 110 and 30. Each line
// written ends in CR LF, blank lines are dropped and trailing blanks go.
TEST_F(BoxValuesTest, WrapsAdditionalInformationAtItsMeasure) {
  const std::string plain(250, 'a');
  const std::string ampersand = "&" + std::string(249, 'a');
  const struct {
    std::string boxText;
    std::string value;
  } kCases[] = {
      {plain, std::string(110, 'a') + "\r\n" + std::string(110, 'a') + "\r\n" +
                  std::string(30, 'a') + "\r\n"},
      // "&" measures 5 in the message, so the first line gives back four characters.
      {ampersand, "&" + std::string(105, 'a') + "\r\n" + std::string(110, 'a') + "\r\n" +
                      std::string(34, 'a') + "\r\n"},
      {"one\r\n\r\ntwo   ", "one\r\ntwo\r\n"},
      {"\r\r", ""},
  };
  for (const auto& c : kCases) {
    window_.SetBox("SA100|F1", c.boxText);
    EXPECT_EQ(Value("SA100|F1|ADDINF"), c.value) << c.boxText;
  }
}

TEST_F(BoxValuesTest, ReadsTheWholeAnswerTheWindowGives) {
  for (std::size_t length : {1023u, 2000u}) {
    window_.SetBox("SA100|F1", std::string(length, 'x'));
    EXPECT_EQ(Value("SA100|F1|"), std::string(1023, 'x')) << length;
  }
}

// An empty value writes no element unless it is mandatory or the debug flag is set. ADDINF writes
// one element per line, so an empty text gives none even when mandatory.
TEST_F(BoxValuesTest, AddDataWritesOneElementPerValueOrLine) {
  window_.SetBox("SA100|TEXT", "first\r\nsecond");
  const struct {
    const char* specification;
    bool mandatory;
    bool debug;
    const char* xml;
  } kCases[] = {
      {"SA100|EMPTY|", false, false, "<P/>"},
      {"SA100|EMPTY|", true, false, "<P><E></E></P>"},
      {"SA100|EMPTY|", false, true, "<P><E></E></P>"},
      {"SA100|EMPTY|ADDINF", true, false, "<P/>"},
      {"SA100|TEXT|ADDINF", false, false, "<P><E>first</E><E>second</E></P>"},
  };
  for (const auto& c : kCases) {
    XmlDocument document;
    // A fresh document and parent for each case, so that the compared XML holds only what this
    // call added.
    XmlNode parent = document.DocumentNode().AppendChild(document.CreateElement("P"));
    state_.debugFlag = c.debug;
    boxes_.AddData(parent, "E", c.specification, 0, c.mandatory, 0);
    EXPECT_EQ(parent.Xml(), c.xml) << c.specification;
  }
}

// ADDRESS counts its lines from 1, so "/0" is out of range, whereas SPLIT counts from 0 and fails
// only below that. A part that is no number is a type mismatch.
TEST_F(BoxValuesTest, ReportsAFailingFormatAtItsKeyword) {
  const struct {
    const char* specification;
    const char* support;
  } kCases[] = {
      {"SA100|F1/x|ADDRESS",
       "Error number: 13\nSource: Skeiner\nGetValue failed to get ADDRESS - "
       "Type mismatch"},
      {"SA100|F1/0|ADDRESS",
       "Error number: 9\nSource: Skeiner\nGetValue failed to get ADDRESS - "
       "Subscript out of range"},
      {"SA100|F1/-1|SPLIT",
       "Error number: 9\nSource: Skeiner\nGetValue failed to get SPLIT - "
       "Subscript out of range"},
  };
  window_.SetBox("SA100|F1", "a|b");
  for (const auto& c : kCases) {
    EXPECT_EQ(Value(c.specification), "");
    // back() needs a list that is not empty, so this check has to end the test where an EXPECT
    // would go on.
    ASSERT_FALSE(dialogs_.Shown().empty());
    EXPECT_EQ(dialogs_.Shown().back().support, c.support);
  }
}

// Forms data through the stand-in FormContent.
class FormContentBoxesTest : public BoxValuesTest {
 protected:
  // COM has to be running before the object is created. The members already exist at this point,
  // so the temporary registry is in place when the server is registered.
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RegisterServer(FAKE_FORM_CONTENT);
    ASSERT_EQ(CoCreateInstance(CLSID_FormContent, nullptr, CLSCTX_INPROC_SERVER, IID_IFormContent,
                               state_.formContent.OutVoid()),
              S_OK);
    state_.sourceMode = SourceMode::FormsData;
  }
  void TearDown() override {
    // The object must be released while COM is still running, hence before CoUninitialize and not
    // in the destructor of state_.
    state_.formContent.Reset();
    CoUninitialize();
  }
  // Kept out of SetUp so that a test can also ask for a box before a file is open. An ASSERT that
  // fails here ends this helper, not the test that called it.
  void Open(const std::string& contents) {
    const std::string file = folder_ / "return.txt";
    WriteFileBytes(file, contents);
    ASSERT_EQ(state_.formContent->put_FormsFolder(BstrFromAnsi(folder_.Path()).Get()), S_OK);
    ASSERT_EQ(state_.formContent->Open(BstrFromAnsi(file).Get()), S_OK);
  }

  TempRegistry registry_;
  ScratchFolder folder_;
};

TEST_F(FormContentBoxesTest, ReadsTheBoxOfTheFormInstance) {
  // The box line names form, instance, box and text. Only instance 1 has a value; instance 0 reads
  // as empty, without an error.
  Open("main SA100\nbox SA101 1 F250 1234.5\n");
  EXPECT_EQ(boxes_.GetValue("SA101|F250|MONEY", 1, 0), "1234.50");
  EXPECT_EQ(boxes_.GetValue("SA101|F250|MONEY", 0, 0), "");
  EXPECT_TRUE(dialogs_.Shown().empty());
}

// Three failures in turn: no file open yet, a form the file lacks, and a count of box instances
// that the object does not support. FormContent's own errors arrive with an empty source, the last
// one with the component's.
TEST_F(FormContentBoxesTest, QuotesFormContentFailuresAtTheirStep) {
  EXPECT_EQ(Value("SA100|F250|"), "");
  Open("main SA100\n");
  EXPECT_EQ(Value("SA999|F250|"), "");
  EXPECT_EQ(boxes_.GetNumBoxInstances("SA100|F250|", 0), 0);
  EXPECT_EQ(dialogs_.Supports(),
            (std::vector<std::string>{
                "Error number: -2147467259 (80004005)\nSource: \nGetBoxContent failed to set "
                "current form 'SA100' - No File open",
                "Error number: -2147467259 (80004005)\nSource: \nGetBoxContent failed to set "
                "current form 'SA999' - Unable to set form 'SA999'",
                "Error number: 438\nSource: Skeiner\nGetNumBoxInstances failed to get box instance "
                "count - box 'F250' - Object doesn't support this property or method"}));
}

// The plain fixture never sets formContent, so the count fails at its first step, even in window
// mode, and comes back as 0. Comparing the full list also shows that one dialog appears and no
// second one follows.
TEST_F(BoxValuesTest, CountsNoBoxInstancesWithoutFormContent) {
  EXPECT_EQ(boxes_.GetNumBoxInstances("SA100|F250|", 0), 0);
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 91\nSource: Skeiner\nGetNumBoxInstances "
                                     "failed to set current form SA100 - Object variable or "
                                     "With block variable not set"});
}

}  // namespace
