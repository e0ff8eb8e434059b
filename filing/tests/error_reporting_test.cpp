// The error reporting: one message per failure, shown or passed on by the stage, the
// routine's place and the client's wish.

#include "filing/converter/module_state.h"
#include "filing/converter/routine.h"
#include "filing/tests/error_dialog_watcher.h"
#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Makes a routine fail and checks where the failure ends: shown once in the error dialog or thrown
// on as a FilingError with the built message. The stage and the client's wish in the thread state
// decide this together with the routine's TopLevel. A failure passed on leaves reportInProgress
// set until it is shown or handed to the client, so the tests reset the state between cases. The
// watcher closes each dialog with OK, without which a modal dialog would hold up the test.
class ErrorReportingTest : public testing::Test {
 protected:
  void SetUp() override { InitialiseModuleState(); }

  // GetValue failing with an overflow at its step "get MONEY"; the description passed
  // on, if it was.
  std::optional<std::string> FailInGetValue(TopLevel topLevel) {
    // The routine is declared outside both try blocks because the handler still needs its name and
    // last step.
    Routine routine("GetValue", topLevel);
    try {
      // The inner try plays the routine's own handler and the outer one its caller. ReportFailure
      // either shows the error and returns, or throws from within the handler, which only the
      // outer catch can receive.
      try {
        routine.Step("get MONEY");
        Raise(Failure::Overflow);
      } catch (...) {
        routine.ReportFailure();
      }
    } catch (const FilingError& passedOn) {
      return passedOn.description;
    }
    // Reached only when ReportFailure returned, that is when the failure was shown here.
    return std::nullopt;
  }

  ErrorDialogWatcher dialogs_;
};

TEST_F(ErrorReportingTest, ShowsOrPassesOnByStagePlaceAndClientsWish) {
  // Stage 0 shows the failure wherever it arises, stages 1 and 2 only at a top-level routine, and
  // parentHandlesErrors passes it on in the cases given for either place. A row with passedOn has
  // no headline, since no dialog appears.
  const struct {
    SHORT stage;
    TopLevel topLevel;
    bool parentHandlesErrors;
    bool passedOn;
    const char* headline;
  } kCases[] = {
      {0, TopLevel::No, false, false,
       "A problem occurred while preparing your tax return for transmission"},
      {0, TopLevel::Yes, false, false,
       "A problem occurred while preparing your tax return for transmission"},
      {1, TopLevel::No, false, true, nullptr},
      {1, TopLevel::Yes, false, false, "A problem occurred while transmitting your tax return"},
      {2, TopLevel::No, false, true, nullptr},
      {2, TopLevel::Yes, false, false,
       "A problem occurred while receiving a response to your tax return"},
      {0, TopLevel::No, true, true, nullptr},
      {2, TopLevel::Yes, true, true, nullptr},
  };
  const std::string kMessage = "GetValue failed to get MONEY - Overflow";
  for (const auto& c : kCases) {
    // A case that passes its failure on leaves reportInProgress set, and the next case would then
    // count as part of the same failure.
    InitialiseModuleState();
    ThisThreadState().currentStage = c.stage;
    ThisThreadState().parentHandlesErrors = c.parentHandlesErrors;
    // The watcher collects errors over all cases, so each case is measured against the count
    // before it.
    const std::size_t shownBefore = dialogs_.Shown().size();
    const std::optional<std::string> passedOn = FailInGetValue(c.topLevel);
    const std::string label = "stage " + std::to_string(c.stage);
    EXPECT_EQ(passedOn.has_value(), c.passedOn) << label;
    if (c.passedOn) {
      EXPECT_EQ(*passedOn, kMessage) << label;
      EXPECT_EQ(dialogs_.Shown().size(), shownBefore) << label;
      EXPECT_TRUE(ThisThreadState().reportInProgress) << label;
    } else {
      ASSERT_EQ(dialogs_.Shown().size(), shownBefore + 1) << label;
      EXPECT_EQ(dialogs_.Shown().back().headline, c.headline) << label;
      EXPECT_EQ(dialogs_.Shown().back().support, "Error number: 6\nSource: Skeiner\n" + kMessage);
      EXPECT_FALSE(ThisThreadState().reportInProgress) << label;
    }
  }
}

TEST_F(ErrorReportingTest, BuildsTheMessageFromRoutineStepAndDescription) {
  // An empty description also drops the " - " before it, and an empty routine or step is replaced
  // by fixed words, so the message still reads as a sentence.
  const struct {
    const char* routine;
    const char* step;
    const char* description;
    const char* message;
  } kCases[] = {
      {"GetValue", "get MONEY", "Overflow", "GetValue failed to get MONEY - Overflow"},
      {"WriteNode", "CleanUpNode", "", "WriteNode failed to CleanUpNode"},
      {"", "", "Boom", "unknown routine failed to perform unknown function - Boom"},
  };
  // With the client handling errors the message arrives in the exception and can be read there
  // without a dialog.
  ThisThreadState().parentHandlesErrors = true;
  for (const auto& c : kCases) {
    // The case before has left the flag set; it is cleared so that this message is built anew from
    // its own routine and step.
    ThisThreadState().reportInProgress = false;
    try {
      ReportErrorDetails(FilingError(5, "Skeiner", c.description), c.routine, c.step, TopLevel::No);
      ADD_FAILURE() << c.message;
    } catch (const FilingError& passedOn) {
      EXPECT_EQ(passedOn.description, c.message);
    }
  }
}

// While transmitting, a failure travels up to the filing dialog's routine and is shown
// there with the message built where it arose.
TEST_F(ErrorReportingTest, AFailurePassedOnKeepsTheInnermostMessage) {
  ThisThreadState().currentStage = 1;
  Routine outer("SubmitReturn", TopLevel::Yes);
  try {
    outer.Step("send the return");
    Routine inner("TransmitXML");
    try {
      inner.Step("send");
      Raise(Failure::Overflow);
    } catch (...) {
      // This throws on to the outer handler: at stage 1 a routine that is not top level does not
      // show its failure.
      inner.ReportFailure();
    }
  } catch (...) {
    // The outer routine shows the message it received; its own name and step, "SubmitReturn" and
    // "send the return", must not appear.
    outer.ReportFailure();
  }
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].headline, "A problem occurred while transmitting your tax return");
  EXPECT_EQ(dialogs_.Shown()[0].support,
            "Error number: 6\nSource: Skeiner\nTransmitXML failed to send - Overflow");
}

TEST_F(ErrorReportingTest, AFailureLeavingForTheClientEndsTheReport) {
  ThisThreadState().parentHandlesErrors = true;
  const std::optional<std::string> passedOn = FailInGetValue(TopLevel::No);
  ASSERT_TRUE(passedOn);
  // The client gets the error number in the low part of the result: 0x800A0000 plus 6 gives
  // 0x800A0006.
  EXPECT_EQ(FailureToClient(FilingError(6, "Skeiner", *passedOn)),
            static_cast<HRESULT>(0x800A0006));
  EXPECT_FALSE(ThisThreadState().reportInProgress);
  ComPtr<IErrorInfo> errorInfo;
  // GetErrorInfo hands over the thread's error object and clears it, so the description can be
  // fetched this way only once.
  ASSERT_EQ(GetErrorInfo(0, errorInfo.Out()), S_OK);
  BstrHolder description;
  errorInfo->GetDescription(description.Out());
  EXPECT_EQ(AnsiFromBstr(description.Get()), *passedOn);
  // The next failure is reported afresh, under its own routine and step.
  EXPECT_EQ(FailInGetValue(TopLevel::No), "GetValue failed to get MONEY - Overflow");
}

}  // namespace
