/*
 * Starts the program, has one return processed through a minimised window and closes that window
 * again. InitInstance works from the arguments that SetArguments stored, so these must be set
 * first. It prepares OLE, the window class, the registry profile and the document template, and
 * opens a frame only when a return file was named. The view's result then becomes the exit code.
 * The menu handlers are reached through the message map.
 */
#include "app/shell/converter_app.h"

#include "app/recordsets/professional_data_path.h"
#include "app/returndata/converter_view.h"
#include "app/shell/about_dialog.h"
#include "app/shell/command_line.h"
#include "app/shell/converter_doc.h"
#include "app/shell/converter_doc_template.h"
#include "app/shell/main_frame.h"
#include "app/shell/resource_ids.h"
#include "platform/com/runtime.h"
#include "platform/docview/command_line_info.h"
#include "platform/docview/single_doc_template.h"
#include "platform/registry/registry.h"
#include "platform/shell/help.h"
#include "platform/win/presenter.h"
#include "platform/win/window.h"

#include <QPageSetupDialog>
#include <QPrinter>

#include <filesystem>
#include <memory>
#include <utility>

namespace {

constexpr CLSID CLSID_KelvoDocument = GuidLiteral("{2798C623-42AC-11D4-A237-00C04F79B6EC}");

// The professional product's key, newest name first.
constexpr const char* kProfessionalProducts[] = {"Corvantis Pro", "Corvantis Pro 6.0",
                                                 "Corvantis Pro 5.0"};

// The main frame asks for this class by name in PreCreateWindow, so it must be registered before a
// frame is created.
void RegisterMainWindowClass() {
  WNDCLASSA windowClass{};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassA(&windowClass);
}

// The program's help page lies beside it.
std::string HelpFilePath() {
  std::error_code error;
  // The link names the running program whatever the working directory or the first argument says.
  // When it can't be read, the help path stays empty.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : (program.parent_path() / kHelpFileName).string();
}

}  // namespace

std::unique_ptr<CSingleDocTemplate> MakeConverterDocTemplate() {
  // Default-initialised: the view's Return data clears itself, and value-initialising
  // would first zero-fill its megabyte and more for nothing.
  return MakeConverterDocTemplate(
      [] { return std::make_unique_for_overwrite<CBrelConverterView>(); });
}

std::unique_ptr<CSingleDocTemplate> MakeConverterDocTemplate(
    CSingleDocTemplate::ViewFactory newView) {
  // The template is given factories, not finished objects. Document and frame are fixed here; the
  // view is the one part a caller may replace.
  return std::make_unique<CSingleDocTemplate>(
      kDocumentString, [] { return std::make_unique<CBrelConverterDoc>(); },
      [] { return std::make_unique<CMainFrame>(); }, std::move(newView));
}

// The application is a global object, so this runs before main and can't depend on the arguments.
CBrelConverterApp::CBrelConverterApp() : CWinApp(kApplicationTitle) {
  SetApplicationHelpFile(HelpFilePath());
}

const MessageMap* CBrelConverterApp::ThisMessageMap() {
  static const CommandEntry kCommands[] = {
      CommandHandler(ID_APP_ABOUT, &CBrelConverterApp::OnAppAbout),
      CommandHandler(ID_ABOUT_IMPORTER, &CBrelConverterApp::OnAppAbout),
      CommandHandler(ID_ABOUT_PROGRAM, &CBrelConverterApp::OnAppAbout),
      CommandHandler(ID_APP_EXIT, &CBrelConverterApp::OnAppExit),
      CommandHandler(ID_FILE_PRINT_SETUP, &CBrelConverterApp::OnFilePrintSetup),
      CommandHandler(ID_HELP_INDEX, &CBrelConverterApp::OnHelpContents),
  };
  // Commands not in the table are left to the base class's map.
  static const MessageMap map{CWinApp::ThisMessageMap(), kCommands, {}};
  return &map;
}

void CBrelConverterApp::SetArguments(std::vector<std::string> arguments) {
  arguments_ = std::move(arguments);
  // The line is built from the member because the parameter has been moved from by now.
  SetCommandLine(BuildCommandLine(arguments_));
}

BOOL CBrelConverterApp::InitInstance() {
  if (FAILED(OleInitialize(nullptr))) {
    AfxMessageBox(kOleInitFailed, MB_OK);
    return FALSE;
  }
  // The program hosts no ActiveX controls here, so there is no containment to enable.
  RegisterMainWindowClass();
  SetRegistryKey(kProfileRegistryKey);
  // This has to come before ReadProfessionalPaths, which switches the profile to another product's
  // name.
  LoadStdProfileSettings(4);
  ReadProfessionalPaths();

  // The application takes the template over; the plain pointer lets the automation server use the
  // same one.
  CSingleDocTemplate* docTemplate = AddDocTemplate(MakeConverterDocTemplate());
  TemplateServer.ConnectTemplate(CLSID_KelvoDocument, docTemplate, TRUE);

  CCommandLineInfo commandLineInfo;
  // The program's own keywords are held back, since the library's parser could take "LOMUX=..."
  // for a document to open.
  ParseCommandLine(commandLineInfo, FrameworkWords(arguments_));
  // Registered at every start, before the command line is judged.
  TemplateServer.UpdateRegistry(OAT_DISPATCH_OBJECT);

  const LomuxKeywords keywords = ReadLomuxKeywords(arguments_);
  SubmissionUrl = keywords.submissionUrl;
  // Whoever starts an IRmark-only run reads the mark from the registry afterwards: the
  // run fails until the mark is there.
  if (keywords.irmarkOnly) exitCode_ = 1;
  // "IRMARK" alone is no more use than nothing: both need a return file.
  if (keywords.returnFilePath.empty()) {
    AfxMessageBox(kUseTheInterview, MB_OK);
    return FALSE;
  }

  // The frame is created hidden and then shown minimised, so it doesn't appear at full size in
  // between.
  m_nCmdShow = SW_HIDE;
  if (!ProcessShellCommand(commandLineInfo)) return FALSE;
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (frame == nullptr) return FALSE;
  auto* view = dynamic_cast<CBrelConverterView*>(frame->GetActiveView());

  frame->ShowWindow(SW_SHOWMINIMIZED);
  frame->UpdateWindow();
  // A missing view counts as a failed run, but the frame is still closed below.
  const bool done = view != nullptr && view->ImportForFiling(keywords.returnFilePath,
                                                            keywords.irmarkOnly ? 1 : 0);
  // This replaces the 1 set earlier for an IRmark-only run, so success ends with 0 in both modes.
  exitCode_ = done ? 0 : 1;
  // The close is sent, not posted, so the frame handles it before InitInstance returns.
  frame->SendMessage(WM_CLOSE);
  return TRUE;
}

void CBrelConverterApp::ReadProfessionalPaths() {
  SetRegistryKey(kProfileRegistryKey);
  SetProfileName(kProfessionalProducts[0]);

  bool productFound = false;
  HKEY software = nullptr;
  HKEY maker = nullptr;
  // The second key is opened only if the first was. Both handles start as null, so the code below
  // closes just those that were opened.
  if (RegOpenKeyA(HKEY_CURRENT_USER, "Software", &software) == ERROR_SUCCESS &&
      RegOpenKeyA(software, kProfileRegistryKey, &maker) == ERROR_SUCCESS) {
    for (const char* product : kProfessionalProducts) {
      // The profile is switched before the key is tried, so at the break it already names the
      // product found. With only "Corvantis Pro 6.0" present, the first name fails, the second
      // opens and "Corvantis Pro 5.0" is not tried.
      SetProfileName(product);
      HKEY productKey = nullptr;
      if (RegOpenKeyA(maker, product, &productKey) == ERROR_SUCCESS) {
        RegCloseKey(productKey);
        productFound = true;
        break;
      }
    }
  }
  if (maker != nullptr) RegCloseKey(maker);
  if (software != nullptr) RegCloseKey(software);
  if (!productFound) return;

  // "CommonDir" wins; "DataPath" is read when it is missing or empty. If neither holds anything,
  // the data path is set to empty text.
  std::string dataPath = GetProfileStringA("Preferences", "CommonDir", "");
  if (dataPath.empty()) dataPath = GetProfileStringA("Preferences", "DataPath", "");
  SetProfessionalDataPath(dataPath);
}

void CBrelConverterApp::OnAppAbout() { ShowAboutDialog(); }

void CBrelConverterApp::OnHelpContents() {
  WinHelpA(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, ApplicationHelpFile().c_str(),
           HELP_CONTENTS, 0);
}

void CBrelConverterApp::OnFilePrintSetup() {
  QPrinter printer;
  QPageSetupDialog dialog(&printer);
  dialog.exec();
}

void CBrelConverterApp::OnAppExit() {
  // Leaving by the menu takes the same way as closing the window, and does nothing when there is
  // none.
  if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}
