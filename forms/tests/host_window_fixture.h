#pragma once
// form_filler_host, the real program, on a private X display: started on a template,
// its window found, grabbed with ImageMagick's import and driven with xdotool. The
// test defines FORM_FILLER_HOST (the program) and SCREENSHOT_FOLDER (where grabs stay).

#include "app/tests/xvfb_display.h"
#include "platform/tests/run_command.h"

#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

// The area of one colour around `at`, as far as it reaches across and down from it.
inline QRect SameColourAround(const QImage& image, QPoint at) {
  const QRgb colour = image.pixel(at);
  const auto same = [&](int x, int y) { return image.valid(x, y) && image.pixel(x, y) == colour; };
  QRect area(at, at);
  while (same(area.left() - 1, at.y())) area.setLeft(area.left() - 1);
  while (same(area.right() + 1, at.y())) area.setRight(area.right() + 1);
  while (same(at.x(), area.top() - 1)) area.setTop(area.top() - 1);
  while (same(at.x(), area.bottom() + 1)) area.setBottom(area.bottom() + 1);
  return area;
}

// Pixels of text drawn in black, anti-aliasing aside.
inline int BlackPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96) ++count;
    }
  }
  return count;
}

class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool") || !HaveProgram("import")) {
      GTEST_SKIP() << "Xvfb, xdotool and ImageMagick's import are needed; scripts/setup.sh "
                      "installs them";
    }
    display_ = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display_->Started());
  }

  static bool HaveProgram(const char* name) {
    return RunCommand(std::string("command -v ") + name + " >/dev/null").exitCode == 0;
  }

  ProcessResult X(const std::string& arguments) const {
    return RunCommand("DISPLAY=" + display_->Name() + " " + arguments);
  }

  // The program on `templatePath`, running until its window is closed. What it prints
  // goes to the file `output` when one is named; standard error still comes back.
  std::future<ProcessResult> Launch(const std::string& templatePath,
                                    const std::string& output = "") const {
    // The X keyboard library hands strndup a buffer with no terminating NUL, which is
    // legal; the sanitizer's strict string checks would report it.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    std::string command =
        "ASAN_OPTIONS=" + Quoted(std::string(sanitizer ? sanitizer : "") + ":strict_string_checks=0") +
        " QT_QPA_PLATFORM=xcb DISPLAY=" + display_->Name() + " timeout 120 " +
        Quoted(FORM_FILLER_HOST) + " " + Quoted(templatePath);
    if (!output.empty()) command = "{ " + command + " >" + Quoted(output) + "; }";
    return std::async(std::launch::async, [command] { return RunCommand(command); });
  }

  // The program's window once it shows; empty, with the program's own words when it
  // ended first, after a minute without it.
  std::string WaitForWindow(std::future<ProcessResult>& program) const {
    using namespace std::chrono_literals;
    for (auto until = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
      std::istringstream ids(X("xdotool search --onlyvisible --name '^Form filler host$'").output);
      std::string id;
      if (std::getline(ids, id) && !id.empty()) return id;
      if (program.wait_for(0s) == std::future_status::ready) {
        const ProcessResult ended = program.get();
        ADD_FAILURE() << "the program ended with " << ended.exitCode
                      << " before its window showed:\n" << ended.output;
        return {};
      }
    }
    ADD_FAILURE() << "no window showed within a minute";
    return {};
  }

  // The window as it is on the display, kept as `name` in the screenshot folder.
  QImage Grab(const std::string& window, const char* name) const {
    const std::string path = std::string(SCREENSHOT_FOLDER) + "/" + name;
    X("import -window " + window + " " + Quoted(path));
    return QImage(QString::fromStdString(path));
  }

  // Waits until `done` holds for a grab of the window, and gives that grab.
  template <class Done>
  QImage GrabWhen(const std::string& window, const char* name, Done done) const {
    using namespace std::chrono_literals;
    QImage image;
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
      image = Grab(window, name);
      if (!image.isNull() && done(image)) break;
    }
    return image;
  }

  // Ends the program that shows `window`.
  void Close(const std::string& window) const {
    const int pid = std::atoi(X("xdotool getwindowpid " + window).output.c_str());
    if (pid > 0) kill(pid, SIGTERM);
  }

  std::unique_ptr<XvfbDisplay> display_;
};
