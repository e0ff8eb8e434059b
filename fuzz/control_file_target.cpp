// A control file as the message writer interprets it: the input is the body's control
// file beside the component, and the program's window answers every box with a value
// and every repeat with one instance (more would only repeat the same lines).
#include "filing/converter/component_files.h"
#include "filing/converter/govtalk_writer.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <cstring>

namespace {

constexpr char kWindowClass[] = "LomuxFuzzWindowClass";

LRESULT AnswerBoxQuery(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    std::memcpy(reinterpret_cast<char*>(lParam), "1.5", 4);
    return 3;
  }
  if (message == WM_APP + 1) return 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ProgramWindow() {
  static const HWND window = [] {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &AnswerBoxQuery;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, kWindowClass, "Fendrake Lomux", 0, 0, 0, 100, 100, nullptr,
                           nullptr, nullptr, nullptr);
  }();
  return window;
}

}  // namespace

int FuzzControlFile(const std::uint8_t* data, std::size_t size) {
  const InputFile body(ComponentFolder() + "/Body.csv", data, size);
  ConverterState state;
  state.sourceMode = SourceMode::WindowMessages;
  state.applicationWindow = ProgramWindow();
  XmlDocument document;
  GovTalkWriter(state).WriteGovTalkMessage(document, true);
  document.Xml();
  return 0;
}
