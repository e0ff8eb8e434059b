/*
 * Checks what the user sees from ShowError, Exception, DisplayMessage and AfxMessageBoxf.
 * MessageTest installs a RecordingPresenter, so boxes are recorded instead of shown, and a test
 * that needs an answer queues it before the call. Texts named by an id come from the test
 * program's own string table.
 */
#include "platform/win/recording_presenter.h"
#include "util/exception.h"
#include "util/message_box.h"
#include "util/std_error.h"
#include "util/tests/program_strings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class MessageTest : public testing::Test {
 protected:
  MessageTest() { SetPresenter(&presenter_); }
  // The presenter is a member of this fixture, so its pointer must be withdrawn before the member
  // is destroyed.
  ~MessageTest() override { SetPresenter(nullptr); }

  // Fails once a second box has been recorded, so tests use it before they show another and read
  // later boxes from the back of the list.
  const RecordedMessageBox& OnlyBox() const {
    EXPECT_EQ(presenter_.MessageBoxes().size(), 1u);
    return presenter_.MessageBoxes().back();
  }

  RecordingPresenter presenter_;
};

}  // namespace

TEST_F(MessageTest, ShowErrorShowsTheStandardText) {
  struct Case {
    StdError error;
    const char* text;
  };
  // kStdErrorNone has no text of its own and shows the fallback sentence.
  const Case kCases[] = {
      {kStdErrorNone, "Standard error string could not be found"},
      {kStdErrorNoText, "You must enter some text."},
      {kStdErrorBadDate2, "You must enter a valid date"},
      {kStdErrorNoValue4, "You must enter a value"},
  };
  for (const Case& c : kCases) {
    ShowError(c.error);
    const RecordedMessageBox& box = presenter_.MessageBoxes().back();
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.buttons, MB_OK);
    EXPECT_EQ(box.icon, 0u);
  }
}

TEST_F(MessageTest, ExceptionCarriesAndReportsItsMessage) {
  try {
    throw Exception("The file is damaged");
  } catch (const std::exception& caught) {
    EXPECT_STREQ(caught.what(), "The file is damaged");
    // Catching by the base class shows that an Exception passes through handlers for
    // std::exception. The cast to a reference throws if the object is of another type.
    const auto& error = dynamic_cast<const Exception&>(caught);
    EXPECT_EQ(error.GetError(), "The file is damaged");
    error.ReportError();
  }
  EXPECT_EQ(OnlyBox().text, "The file is damaged");
  EXPECT_EQ(OnlyBox().icon, MB_ICONHAND);
  EXPECT_EQ(OnlyBox().buttons, MB_OK);
  // The cast selects the constructor that takes text; a null pointer gives an empty message.
  EXPECT_EQ(Exception(static_cast<const char*>(nullptr)).GetError(), "");
}

TEST_F(MessageTest, DisplayMessageFormatsAndCutsAt999) {
  // The answer has to be waiting when the box comes up, because the call returns it: "no" comes
  // back as IDNO.
  presenter_.QueueAnswer("no");
  EXPECT_EQ(DisplayMessage(nullptr, "Lomux", MB_YESNO | MB_ICONQUESTION, "Delete %s (%d)?", "a.qvz", 3),
            IDNO);
  EXPECT_EQ(OnlyBox().caption, "Lomux");
  EXPECT_EQ(OnlyBox().text, "Delete a.qvz (3)?");
  EXPECT_EQ(OnlyBox().buttons, MB_YESNO);

  const std::string longText(1200, 'x');
  DisplayMessage(nullptr, "Lomux", MB_OK, "%s", longText.c_str());
  EXPECT_EQ(presenter_.MessageBoxes().back().text, longText.substr(0, 999));
}

TEST_F(MessageTest, ExceptionTakesItsMessageFromTheProgramsStrings) {
  EXPECT_EQ(Exception(kDamagedForm).GetError(), "The form is damaged");
  // An id without a string gives an empty message here, whereas AfxMessageBoxf throws for the same
  // id.
  EXPECT_EQ(Exception(kMissingString).GetError(), "");
}

TEST_F(MessageTest, AfxMessageBoxfFormatsTheProgramsString) {
  presenter_.QueueAnswer("no");
  EXPECT_EQ(AfxMessageBoxf(MB_YESNO | MB_ICONQUESTION, StringId(kDeleteQuestion), "a.qvz", 3),
            IDNO);
  EXPECT_EQ(OnlyBox().text, "Delete a.qvz (3)?");
  EXPECT_EQ(OnlyBox().buttons, MB_YESNO);
  EXPECT_EQ(OnlyBox().icon, MB_ICONQUESTION);

  // Longer than any fixed work area: nothing is cut.
  const std::string longText(1200, 'x');
  // Without a style argument the box gets MB_OK.
  AfxMessageBoxf(StringId(kWholeText), longText.c_str());
  EXPECT_EQ(presenter_.MessageBoxes().back().text, longText);
  EXPECT_EQ(presenter_.MessageBoxes().back().buttons, MB_OK);

  EXPECT_THROW(AfxMessageBoxf(StringId(kMissingString), 1), std::invalid_argument);
  EXPECT_THROW(AfxMessageBoxf(MB_OK, StringId(kMissingString)), std::invalid_argument);
  // The count is still two, so both failing calls threw before any box was shown.
  EXPECT_EQ(presenter_.MessageBoxes().size(), 2u);
}
