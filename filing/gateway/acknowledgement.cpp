// The filing dialog's check for the answer to a submission, and the delete that
// follows a final answer.

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/deletion.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/error_stage.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/poll_gateway.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/tag_text.h"
#include "platform/win/presenter.h"

namespace {

constexpr char kTryAgain[] =
    "An acceptance or rejection message for your tax return for %AY% is not available at the "
    "moment.\r\nDo you want to try again now? Click Yes to try again now, or No to try later.";

// A Gateway that keeps acknowledging a delete is asked again this often, no more.
constexpr int kMostDeleteRepeats = 2;

bool UserWantsToTryAgain(FilingDialog& dialog) {
  const std::string question = ExpandPlaceholders(kTryAgain, dialog.Properties().FilingDate);
  return MessageBoxA(dialog.Window(), question.c_str(), kComponentSource,
                     MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

void GetAcknowledgement(FilingDialog& dialog, const std::string& sCorrelationID) {
  Routine routine("GetAcknowledgement", TopLevel::Yes);
  try {
    FilingDialogProperties& properties = dialog.Properties();
    if (properties.PollInterval == -1) {
      routine.Step("get PollInterval from registry");
      properties.PollInterval = ToShort(NumberOf(RegReadValue("PollInterval", SettingScope::Base)));
      routine.Step("get ResponseEndPoint from registry");
      properties.ResponseEndPoint = RegReadValue("ResponseEndPoint", SettingScope::Base);
    }
    std::string answer;
    if (properties.UsingGovTalk) {
      SetErrorStage(2);
      for (;;) {
        routine.Step("PollGateway");
        answer =
            PollGateway(dialog, "Submission_Poll", sCorrelationID, properties.ResponseEndPoint);
        routine.Step("check for ACKNOWLEDGMENT_QUALIFIER");
        if (!IsAcknowledgement(answer)) break;
        routine.Step("display Msgbox");
        if (!UserWantsToTryAgain(dialog)) break;
      }
      routine.Step("check for submission ACKNOWLEDGMENT_QUALIFIER");
      // The submission polled is the one deleted, and only once its answer has come:
      // an empty answer says nothing, and the response may not yet have been seen.
      if (!IsAcknowledgement(answer) && !answer.empty() && !sCorrelationID.empty()) {
        DeleteAfterAcknowledgement(sCorrelationID, properties.ResponseEndPoint);
      }
    }
    routine.Step("UpdateProgress(0)");
    dialog.UpdateProgress(0, 0, 0);
    routine.Step("SetResponse");
    bool withStatistics = true;
    SetResponse(dialog, answer, withStatistics);
  } catch (...) {
    routine.ReportFailure();
  }
}

void DeleteAfterAcknowledgement(const std::string& sCorrelationID,
                                const std::string& sResponseEndPoint) {
  Routine routine("DeleteAfterAcknowledgement", TopLevel::Yes);
  try {
    SendDeleteRequests(routine, sCorrelationID, sResponseEndPoint, "", kMostDeleteRepeats);
  } catch (...) {
    routine.ReportFailure();
  }
}
