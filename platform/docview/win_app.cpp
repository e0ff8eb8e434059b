/*
 * Holds the one application object and carries a program from its command line to its exit code.
 * ProcessShellCommand turns the parsed command into a call on the first template, whose new frame
 * becomes m_pMainWnd if there is none. That pointer decides whether Run enters the event loop, and
 * the main window's destruction ends the loop.
 */
#include "platform/docview/win_app.h"

#include "platform/docview/command_line_info.h"
#include "platform/docview/single_doc_template.h"
#include "platform/docview/wnd.h"
#include "platform/win/command_line.h"
#include "platform/win/presenter.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

CWinApp* theApp = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
  // A constructor that throws runs no destructor of its class, so theApp still points to the first
  // object.
  if (theApp != nullptr) throw std::logic_error("a program has one application object");
  theApp = this;
  if (appName != nullptr) SetAppName(appName);
}

CWinApp::~CWinApp() {
  // Destroying the templates closes their documents, and the code this runs may call AfxGetApp, so
  // theApp is cleared last.
  templates_.clear();
  theApp = nullptr;
}

CWinApp* AfxGetApp() { return theApp; }

CWnd* AfxGetMainWnd() { return theApp ? theApp->m_pMainWnd : nullptr; }

void CWinApp::SetAppName(LPCSTR name) {
  appName_ = name ? name : "";
  // The public pointer refers to appName_'s buffer, so it must be renewed after every assignment.
  m_pszAppName = appName_.c_str();
  SetApplicationTitle(appName_);
}

void CWinApp::SetCommandLine(std::string line) {
  SetCommandLineA(std::move(line));
  m_lpCmdLine = GetCommandLineA();
}

int CWinApp::Run() {
  // If InitInstance succeeded without leaving a main window, nothing could end the loop, so the
  // program goes straight to ExitInstance.
  if (m_pMainWnd != nullptr && QCoreApplication::instance() != nullptr) {
    running_ = true;
    QCoreApplication::exec();
    running_ = false;
  }
  return ExitInstance();
}

void CWinApp::MainWindowDestroyed() {
  m_pMainWnd = nullptr;
  // Asking Qt to quit with no loop running would end the next loop at once, modal
  // dialogs included.
  if (running_) QCoreApplication::exit(0);
}

CSingleDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> docTemplate) {
  templates_.push_back(std::move(docTemplate));
  // The pointer refers to the template and not to the vector's slot, so it survives growth of the
  // vector.
  return templates_.back().get();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The test for an empty word must come first, as front() needs a character.
    const bool isFlag = !word.empty() && (word.front() == '/' || word.front() == '-');
    info.ParseParam(word.c_str() + (isFlag ? 1 : 0), isFlag, i + 1 == words.size());
  }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so success is read from the existence of a main window.
      return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName.c_str()) != nullptr;
    case CCommandLineInfo::FileNothing:
      return TRUE;
    case CCommandLineInfo::AppRegister:
      Register();
      return FALSE;
    case CCommandLineInfo::AppUnregister:
      Unregister();
      return FALSE;
    default:
      return FALSE;
  }
}

void CWinApp::OnFileNew() {
  // The null path asks the template for a new document; with no templates nothing happens.
  if (!templates_.empty()) templates_.front()->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(LPCSTR path) {
  return templates_.empty() ? nullptr : templates_.front()->OpenDocumentFile(path);
}

void CWinApp::CloseAllDocuments() {
  for (const auto& docTemplate : templates_) docTemplate->CloseAllDocuments();
}
