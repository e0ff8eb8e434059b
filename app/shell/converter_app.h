#pragma once
// The application: one run files one return (or only computes its IRmark) and closes.

#include "platform/docview/ole_template_server.h"
#include "platform/docview/win_app.h"

#include <string>

class CBrelConverterApp : public CWinApp {
 public:
  CBrelConverterApp();

  // The submission target given after "URL=", empty when none.
  std::string SubmissionUrl;
  COleTemplateServer TemplateServer;

  BOOL InitInstance() override;
  // 1 when a run did not do what it was started for (an IRmark not stored), else 0.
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
  int exitCode_ = 0;
};
