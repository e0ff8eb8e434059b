// The program's main, as the document/view classes run it.

#include "platform/docview/win_app.h"

#include "platform/docview/wnd.h"
#include "platform/win/runtime_folder.h"

#include <QApplication>

#include <clocale>
#include <filesystem>
#include <optional>
#include <stdexcept>

int AfxWinMain(int argc, char** argv) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) throw std::logic_error("AfxWinMain needs the application object");

  // Qt keeps a reference to the count for the application's life.
  int qtArgc = argc;
  std::optional<QApplication> qtApplication;
  if (QCoreApplication::instance() == nullptr) {
    UsePrivateRuntimeFolderIfUnset();
    qtApplication.emplace(qtArgc, argv);
  }
  // Qt takes the user's locale for everything; numbers in files, messages and the
  // Return data are written and read with a decimal point whatever the user's country.
  std::setlocale(LC_NUMERIC, "C");
  // The program ends when its main window is destroyed, not when the last one is hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  if (app->m_pszAppName == nullptr) {
    std::string name = argc > 0 ? std::filesystem::path(argv[0]).stem().string() : "";
    app->SetAppName(name.c_str());
  }

  int exitCode = 0;
  if (app->InitInstance()) {
    exitCode = app->Run();
  } else {
    if (app->m_pMainWnd != nullptr) app->m_pMainWnd->DestroyWindow();
    exitCode = app->ExitInstance();
  }
  app->CloseAllDocuments();
  // Widgets of destroyed windows wait for the event loop to delete them; it has stopped.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return exitCode;
}
