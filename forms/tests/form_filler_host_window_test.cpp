// The fill-in window in a real program on a private X display: a box typed into with
// xdotool reaches the host's TextChanged. A screenshot of the typed box is left in
// this build folder.

#include "app/tests/xvfb_display.h"
#include "platform/tests/run_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <future>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

bool HaveProgram(const char* name) {
  return RunCommand(std::string("command -v ") + name + " >/dev/null").exitCode == 0;
}

class FormFillerHostWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool") || !HaveProgram("import")) {
      GTEST_SKIP() << "Xvfb, xdotool and ImageMagick's import are needed; scripts/setup.sh "
                      "installs them";
    }
    display_ = std::make_unique<XvfbDisplay>();
    ASSERT_TRUE(display_->Started());
  }

  ProcessResult X(const std::string& arguments) const {
    return RunCommand("DISPLAY=" + display_->Name() + " " + arguments);
  }

  std::string WaitForWindow() const {
    for (auto until = std::chrono::steady_clock::now() + 60s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
      std::istringstream ids(X("xdotool search --onlyvisible --name '^Form filler host$'").output);
      std::string id;
      if (std::getline(ids, id) && !id.empty()) return id;
    }
    return {};
  }

  std::unique_ptr<XvfbDisplay> display_;
};

TEST_F(FormFillerHostWindowTest, TypingIntoABoxAndTabReachTheHost) {
  // The X keyboard library hands strndup a buffer with no terminating NUL, which is
  // legal; the sanitizer's strict string checks would report it.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string command = "ASAN_OPTIONS=" +
                              Quoted(std::string(sanitizer ? sanitizer : "") + ":strict_string_checks=0") +
                              " QT_QPA_PLATFORM=xcb DISPLAY=" + display_->Name() + " timeout 120 " +
                              Quoted(FORM_FILLER_HOST) + " " + Quoted(TEST_TEMPLATES "/editing.qvf");
  auto program = std::async(std::launch::async, [command] { return RunCommand(command); });
  const std::string window = WaitForWindow();
  ASSERT_FALSE(window.empty());
  // Box 401, the first box, has the focus: a click on it opens its editor.
  X("xdotool windowfocus --sync " + window + " mousemove --window " + window +
    " 150 165 click 1 sleep 0.3 type 42");
  std::this_thread::sleep_for(300ms);
  X("import -window root " + Quoted(SCREENSHOT_FOLDER "/form_filler_typed.png"));
  X("xdotool key --window " + window + " Tab sleep 0.3");
  const int pid = std::atoi(X("xdotool getwindowpid " + window).output.c_str());
  if (pid > 0) kill(pid, SIGTERM);
  const ProcessResult run = program.get();
  EXPECT_NE(run.output.find("TextChanged 401 1 42\n"), std::string::npos) << run.output;
}

}  // namespace
