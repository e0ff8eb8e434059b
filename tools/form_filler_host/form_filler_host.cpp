// form_filler_host: shows a form template in a fill-in window and keeps its box texts
// as a host product does, printing each text the window offers:
//
//   form_filler_host <template file>
//
// prints "TextChanged <box ID> <instance> <text>" for every accepted text, one line each,
// in UTF-8: a backslash, a CR and a LF in the text are written as \\, \r and \n.
// Closing the window ends the program; so does a text that cannot be written, with 1.
// It needs a display: DISPLAY, WAYLAND_DISPLAY, or Qt's QT_QPA_PLATFORM (offscreen, say).

#include "forms/form_filler.h"
#include "platform/files/standard_output.h"
#include "platform/text/encoding.h"
#include "platform/win/messages.h"
#include "platform/win/runtime_folder.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The text on one line, whatever it holds.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\': escaped += "\\\\"; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

class Host : public CFormFiller {
 public:
  void RequestForText(int id, int instance, CBoxText& text) override {
    text = values_[{id, instance}].c_str();
  }
  int TextChanged(int id, int instance, CBoxText& text) override {
    std::printf("TextChanged %d %d %s\n", id, instance,
                Escaped(Utf8FromAnsi(static_cast<const char*>(text))).c_str());
    // The texts live on nowhere else: a host that cannot print them is of no use.
    if (!FlushStandardOutput()) QCoreApplication::exit(1);
    values_[{id, instance}] = static_cast<const char*>(text);
    return 1;
  }

  // The form window is the program's only window: once it is gone, so is the program.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) QCoreApplication::quit();
    return CFormFiller::WindowProc(message, wParam, lParam);
  }

 private:
  std::map<std::pair<int, int>, std::string> values_;
};

int Usage() {
  std::fprintf(stderr, "usage: form_filler_host <template file>\n");
  return 2;
}

// Qt aborts the process when it finds no display to connect to: look first, so that a
// missing one is told as a tool tells a problem. Qt's own -platform and -display
// options name one too.
bool HasDisplay(int argc, char** argv) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "-display") == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  if (!HasDisplay(argc, argv)) {
    if (argc != 2) return Usage();
    std::fprintf(stderr,
                 "form_filler_host: no display: set DISPLAY or QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }
  // Only a program that goes on to start Qt needs a session folder.
  UsePrivateRuntimeFolderIfUnset();
  // Qt takes its own options out of the arguments.
  QApplication application(argc, argv);
  if (argc != 2) return Usage();
  Host host;
  if (!host.LoadForm(argv[1], false)) {
    std::fprintf(stderr, "form_filler_host: cannot load %s\n", argv[1]);
    return 1;
  }
  const RECT place{0, 0, 800, 600};
  if (!host.DisplayForm(nullptr, &place)) return 1;
  SetWindowTextA(host.GetFormWnd(), "Form filler host");
  ShowWindow(host.GetFormWnd(), SW_SHOW);
  return CloseStandardOutput("form_filler_host", application.exec());
}
