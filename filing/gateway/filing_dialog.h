#pragma once
// The filing dialog as the Gateway routines use it: the values it holds for them, the
// boxes they read and fill, and its progress label. The dialog window implements it;
// the routines run inside it, on its thread, while it is modal.

#include "platform/win/types.h"

#include <string>
#include <vector>

// The dialog's stored values that the Gateway routines read and write.
struct FilingDialogProperties {
  std::string SubmitToURL;  // for submissions and data requests
  std::string SubmitFile;   // the GovTalk message to submit
  bool UsingGovTalk = false;
  std::string CorrelationID;  // the typed user's pending submission; empty when none
  std::string FilingDate;     // when an acceptance was received; empty when none
  std::string UTR;            // tax reference of the typed user's last submission
  SHORT PollInterval = -1;    // seconds; -1 when no value is known in this run
  std::string ResponseEndPoint;
};

class FilingDialog {
 public:
  virtual ~FilingDialog() = default;

  virtual FilingDialogProperties& Properties() = 0;
  // Owner of the questions asked while an operation runs.
  virtual HWND Window() const = 0;

  // What the user typed into `txtUserName` and `txtPassword`.
  virtual std::string UserName() const = 0;
  virtual std::string Password() const = 0;

  // `txtResponse`. Its text is set as a whole; RefreshResponse repaints it at once.
  virtual std::string ResponseText() const = 0;
  virtual void SetResponseText(const std::string& text) = 0;
  virtual void RefreshResponse() = 0;

  // `lstResponse` takes the place of `txtResponse`: the box is disabled and hidden,
  // the list enabled, emptied, shown and repainted, and the box repainted.
  virtual void ShowResponseList() = 0;
  virtual void AddResponseRow(const std::string& row) = 0;
  virtual void SelectResponseRow(int row) = 0;
  // `btnView`.
  virtual void EnableView() = 0;
  // Beside `lstResponse`: entry 0 is empty and entry i holds the correlation
  // identifier of row i - 1 of the list.
  virtual std::vector<std::string>& CorrelationList() = 0;

  // The progress label: stage 0 hidden, 1 "Sending Tax Return", 2 "Checking acceptance
  // - try " nInstance " of " nMaxInstance, 3 "Sending Data Request"; repainted at once.
  virtual void UpdateProgress(SHORT nStage, SHORT nInstance, SHORT nMaxInstance) = 0;

  // Shows a Gateway answer in the response box, without usage statistics
  // (SetResponse, set_response.h).
  void UpdateResponse(const std::string& sXMLResponse);
};
