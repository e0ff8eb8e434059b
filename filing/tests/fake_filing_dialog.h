#pragma once
// The filing dialog as the Gateway tests need it: it keeps what the routines put into
// it, so that a test can read what the user would see.

#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/set_response.h"

#include <functional>
#include <string>
#include <vector>

class FakeFilingDialog final : public FilingDialog {
 public:
  FakeFilingDialog() { properties.UsingGovTalk = true; }

  FilingDialogProperties& Properties() override { return properties; }
  HWND Window() const override { return nullptr; }
  std::string UserName() const override { return userName; }
  std::string Password() const override { return password; }
  std::string ResponseText() const override { return responseText; }
  void SetResponseText(const std::string& text) override { responseText = text; }
  void RefreshResponse() override {}
  void ShowResponseList() override {
    listShown = true;
    rows.clear();
  }
  void AddResponseRow(const std::string& row) override { rows.push_back(row); }
  void SelectResponseRow(int row) override { selectedRow = row; }
  void EnableView() override { viewEnabled = true; }
  std::vector<std::string>& CorrelationList() override { return correlationList; }
  // Each call as "stage instance of most", so that a test reads the label's story.
  void UpdateProgress(SHORT nStage, SHORT nInstance, SHORT nMaxInstance) override {
    progress.push_back(std::to_string(nStage) + " " + std::to_string(nInstance) + " " +
                       std::to_string(nMaxInstance));
    if (onProgress) onProgress(progress.back());
  }

  FilingDialogProperties properties;
  std::string userName = "USER1";
  std::string password = "S3cret&<pw>";
  std::string responseText;
  bool listShown = false;
  std::vector<std::string> rows;
  int selectedRow = -1;
  bool viewEnabled = false;
  std::vector<std::string> correlationList;
  std::vector<std::string> progress;
  // Called with each step as it is recorded, for a test to act at that point.
  std::function<void(const std::string&)> onProgress;
};
