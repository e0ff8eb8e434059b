#pragma once
// The filing program's window as the component finds it: a window of class
// "LomuxWindowClass" titled "Fendrake Lomux" (or another class and title) that answers
// box queries from tables, as the program's main frame does.

#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BoxQueryWindow {
 public:
  explicit BoxQueryWindow(std::string className = "LomuxWindowClass",
                          std::string title = "Fendrake Lomux")
      : className_(std::move(className)) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = className_.c_str();
    RegisterClassA(&windowClass);
    handle_ = CreateWindowExA(0, className_.c_str(), title.c_str(), 0, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);
    Windows()[handle_] = this;
  }
  ~BoxQueryWindow() {
    Windows().erase(handle_);
    DestroyWindow(handle_);
    UnregisterClassA(className_.c_str(), nullptr);
  }
  BoxQueryWindow(const BoxQueryWindow&) = delete;
  BoxQueryWindow& operator=(const BoxQueryWindow&) = delete;

  HWND Handle() const { return handle_; }
  void SetBox(const std::string& key, std::string answer, int instance = 0) {
    boxes_[{key, instance}] = std::move(answer);
  }
  void SetCount(const std::string& key, LRESULT count) { counts_[key] = count; }
  // Every key asked, box queries and counts alike, in order.
  const std::vector<std::string>& Queries() const { return queries_; }

 private:
  static std::map<HWND, BoxQueryWindow*>& Windows() {
    static std::map<HWND, BoxQueryWindow*> windows;
    return windows;
  }

  // As the program answers: the buffer's first 1023 bytes cleared, at most 1023
  // characters and a zero written, their number returned.
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto found = Windows().find(window);
    if (found == Windows().end()) return DefWindowProcA(window, message, wParam, lParam);
    BoxQueryWindow& self = *found->second;
    if (message == WM_APP) {
      char* buffer = reinterpret_cast<char*>(lParam);
      const std::string key = buffer;
      self.queries_.push_back(key);
      const auto answer = self.boxes_.find({key, static_cast<int>(wParam)});
      std::string text = answer == self.boxes_.end() ? "" : answer->second;
      text.resize(std::min<std::size_t>(text.size(), 1023));
      std::memset(buffer, 0, 1023);
      std::memcpy(buffer, text.c_str(), text.size() + 1);
      return static_cast<LRESULT>(text.size());
    }
    if (message == WM_APP + 1) {
      const std::string key = reinterpret_cast<const char*>(lParam);
      self.queries_.push_back(key);
      const auto count = self.counts_.find(key);
      return count == self.counts_.end() ? 0 : count->second;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  std::string className_;
  HWND handle_ = nullptr;
  std::map<std::pair<std::string, int>, std::string> boxes_;
  std::map<std::string, LRESULT> counts_;
  std::vector<std::string> queries_;
};
