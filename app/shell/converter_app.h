#pragma once
// The application: one run files one return (or only computes its IRmark) and closes.

#include "platform/docview/ole_template_server.h"
#include "platform/docview/win_app.h"

#include <string>
#include <vector>

class CBrelConverterApp : public CWinApp {
 public:
  CBrelConverterApp();

  // The submission target given after "URL=", empty when none.
  std::string SubmissionUrl;
  COleTemplateServer TemplateServer;

  // The program's arguments, its name first, as main is given them.
  void SetArguments(std::vector<std::string> arguments);
  BOOL InitInstance() override;
  // 1 when a run did not do what it was started for (a return not filed or its IRmark
  // not stored), else 0.
  int ExitInstance() override { return exitCode_; }
  // Finds the professional product's key in the registry, makes it the profile, and
  // takes the product's data folder from its preferences.
  void ReadProfessionalPaths();

 protected:
  void OnAppAbout();
  void OnHelpContents();
  void OnFilePrintSetup();
  void OnAppExit();

  DECLARE_MESSAGE_MAP()

 private:
  std::vector<std::string> arguments_;
  int exitCode_ = 0;
};
