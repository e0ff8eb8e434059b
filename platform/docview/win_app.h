#pragma once
// The one application object of a document/view program. The program derives its class
// from CWinApp, makes one object of it, and calls AfxWinMain from main().
//
// Once SetRegistryKey has named a registry key, the profile lives in the registry under
// HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>; before that it
// reads as the defaults and cannot be written.

#include "platform/docview/cmd_target.h"
#include "platform/win/messages.h"

#include <memory>
#include <string>
#include <vector>

struct HKEY__;
using HKEY = HKEY__*;

class CCommandLineInfo;
class CDocument;
class CSingleDocTemplate;
class CWnd;

class CWinApp : public CCmdTarget {
 public:
  // A null name leaves the title to AfxWinMain, which takes the program's file name.
  explicit CWinApp(LPCSTR appName = nullptr);
  ~CWinApp() override;

  // Read these; change them through the setters. m_pszRegistryKey is null until set.
  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszProfileName = nullptr;
  // The whole command line, program name included, as the program rebuilt it from argv;
  // SetCommandLine makes it the process's line too.
  LPCSTR m_lpCmdLine = "";

  CWnd* m_pMainWnd = nullptr;
  // How the main window is shown when its document is first made; consumed then.
  int m_nCmdShow = SW_SHOWNORMAL;

  // FALSE ends the program at once.
  virtual BOOL InitInstance() { return TRUE; }
  // The program's exit code.
  virtual int ExitInstance() { return 0; }
  // Runs the Qt event loop until the main window is destroyed (at once without one),
  // then gives ExitInstance's result.
  virtual int Run();

  void SetAppName(LPCSTR name);
  void SetCommandLine(std::string line);
  // Also sets the profile name to the application's title.
  void SetRegistryKey(LPCSTR key);
  void SetProfileName(LPCSTR name);

  std::string GetProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
  // A null value deletes the entry; a null entry deletes the whole section.
  BOOL WriteProfileStringA(LPCSTR section, LPCSTR entry, LPCSTR value);
  UINT GetProfileIntA(LPCSTR section, LPCSTR entry, int defaultValue);
  BOOL WriteProfileIntA(LPCSTR section, LPCSTR entry, int value);
  // The section's key, created when missing, for the caller to close with RegCloseKey;
  // null before SetRegistryKey or when it cannot be opened.
  HKEY GetSectionKey(LPCSTR section);
  // Reads the recent-file list, File1 to File<count> of the section "Recent File List".
  void LoadStdProfileSettings(UINT maxRecentFiles = 4);
  const std::vector<std::string>& GetRecentFiles() const { return recentFiles_; }

  // The application keeps the template; the pointer stays valid as long as it does.
  CSingleDocTemplate* AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate);
  // `words` are the program's arguments after its name, as argv gives them.
  void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& words);
  // FileNew makes a new document with its frame and view; FileOpen opens the file (and
  // fails when it cannot); AppRegister and AppUnregister run Register or Unregister and
  // give FALSE, so the program ends; FileNothing does nothing. Printing and DDE are not
  // served: FALSE.
  BOOL ProcessShellCommand(CCommandLineInfo& info);
  void OnFileNew();
  CDocument* OpenDocumentFile(LPCSTR path);
  void CloseAllDocuments();

  // Nothing to register by default; servers built on the application add theirs.
  virtual BOOL Register() { return TRUE; }
  // Removes the profile from the registry.
  virtual BOOL Unregister();

 private:
  friend class CWnd;
  // The main window is gone: the event loop of Run ends.
  void MainWindowDestroyed();

  bool running_ = false;
  std::string appName_;
  std::string registryKey_;
  std::string profileName_;
  std::vector<std::string> recentFiles_;
  std::vector<std::unique_ptr<CSingleDocTemplate>> templates_;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

// The program's main: makes the Qt application (unless there is one), calls InitInstance
// and, when it succeeds, Run; when it fails, destroys any main window and gives
// ExitInstance's result at once. Closes the documents before returning.
int AfxWinMain(int argc, char** argv);
