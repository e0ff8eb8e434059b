// The fill-in window in a real program on a private X display: a box typed into with
// xdotool reaches the host's TextChanged and is painted with its new text. The
// screenshots are left in this build folder.

#include "app/tests/xvfb_display.h"
#include "platform/tests/run_command.h"

#include <QImage>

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

// The area of one colour around `at`, as far as it reaches across and down from it.
QRect SameColourAround(const QImage& image, QPoint at) {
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
int BlackPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qRed(pixel) < 96 && qGreen(pixel) < 96 && qBlue(pixel) < 96) ++count;
    }
  }
  return count;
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

  // The window as it is on the display, kept as `name` in this build folder.
  QImage Grab(const std::string& window, const char* name) const {
    const std::string path = std::string(SCREENSHOT_FOLDER) + "/" + name;
    X("import -window " + window + " " + Quoted(path));
    return QImage(QString::fromStdString(path));
  }

  // Waits until `done` holds for a grab of the window, and gives that grab.
  template <class Done>
  QImage GrabWhen(const std::string& window, const char* name, Done done) const {
    QImage image;
    for (auto until = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(200ms)) {
      image = Grab(window, name);
      if (!image.isNull() && done(image)) break;
    }
    return image;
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
  // Box 401, the first box, has the focus: it is filled, with nothing written in it.
  const QPoint inBox(150, 165);
  QRect box;
  const QImage empty = GrabWhen(window, "form_filler_focus.png", [&](const QImage& image) {
    box = SameColourAround(image, inBox);
    return box.width() > 100 && box.height() > 3 && box.height() < 60 &&
           qGray(image.pixel(inBox)) < 240;
  });
  ASSERT_FALSE(empty.isNull());
  ASSERT_TRUE(box.width() > 100 && box.height() < 60) << "no focus box at the click";
  EXPECT_EQ(BlackPixels(empty, box), 0);
  const QRgb focusFill = empty.pixel(inBox);

  // A click on the focus box opens its editor.
  X("xdotool windowfocus --sync " + window + " mousemove --window " + window + " " +
    std::to_string(inBox.x()) + " " + std::to_string(inBox.y()) + " click 1 sleep 0.3 type 42");
  std::this_thread::sleep_for(300ms);
  Grab(window, "form_filler_typed.png");
  // Tab commits and moves the focus on; the mouse leaves the box, so nothing covers it.
  X("xdotool key --window " + window + " Tab sleep 0.3 mousemove --window " + window + " 5 5");
  const QImage committed = GrabWhen(window, "form_filler_committed.png", [&](const QImage& image) {
    return image.pixel(inBox) != focusFill && BlackPixels(image, box) > 0;
  });
  ASSERT_FALSE(committed.isNull());
  EXPECT_NE(committed.pixel(inBox), focusFill);
  EXPECT_GT(BlackPixels(committed, box), 10) << "the committed text is not painted in its box";
  const int pid = std::atoi(X("xdotool getwindowpid " + window).output.c_str());
  if (pid > 0) kill(pid, SIGTERM);
  const ProcessResult run = program.get();
  EXPECT_NE(run.output.find("TextChanged 401 1 42\n"), std::string::npos) << run.output;
}

}  // namespace
