// The fill-in window in a real program on a private X display: a box typed into with
// xdotool reaches the host's TextChanged and is painted with its new text. The
// screenshots are left in this build folder.

#include "forms/tests/host_window_fixture.h"
#include "forms/tests/window_manager_close.h"

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

class FormFillerHostWindowTest : public HostWindowTest {
 protected:
  // The program's window, once box 401, which has the focus, is filled and `keys` are
  // pressed; empty when it never came to that. Each screenshot is saved under its own name.
  std::string KeysPressed(std::future<ProcessResult>& program, const char* screenshot,
                          const std::string& keys) {
    const std::string window = WaitForWindow(program);
    if (window.empty()) return {};
    const QPoint inBox(150, 165);
    if (GrabWhen(window, screenshot, [&](const QImage& image) {
          return qGray(image.pixel(inBox)) < 240;
        }).isNull()) {
      ADD_FAILURE() << "box 401 never had the focus";
      return {};
    }
    X("xdotool windowfocus --sync " + window + " sleep 0.5 key --delay 200 " + keys + " sleep 0.3");
    return window;
  }

  // What the program prints for the keys.
  std::string PrintedAfterKeys(const char* screenshot, const std::string& keys) {
    auto program = Launch(TEST_TEMPLATES "/editing.qvf");
    const std::string window = KeysPressed(program, screenshot, keys);
    if (window.empty()) return {};
    Close(window);
    return program.get().output;
  }
};

TEST_F(FormFillerHostWindowTest, TypingIntoABoxAndTabReachTheHost) {
  auto program = Launch(TEST_TEMPLATES "/editing.qvf");
  const std::string window = WaitForWindow(program);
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
  Close(window);
  const ProcessResult run = program.get();
  EXPECT_NE(run.output.find("TextChanged 401 1 42\n"), std::string::npos) << run.output;
}

// A text of several lines is printed on one line: its line break, and a backslash, are
// written escaped. The third Tab reaches box 404, of several lines, where the first
// character opens the editor and Return breaks the line.
TEST_F(FormFillerHostWindowTest, ALineBreakIsPrintedEscaped) {
  const std::string output = PrintedAfterKeys("form_filler_line_break.png",
                                              "Tab Tab Tab a backslash Return b Tab");
  EXPECT_NE(output.find(R"(TextChanged 404 1 a\\\r\nb)" "\n"), std::string::npos) << output;
}

// Texts are printed in UTF-8: a pound sign typed into a box comes out as C2 A3.
TEST_F(FormFillerHostWindowTest, ATextIsPrintedInUtf8) {
  const std::string output =
      PrintedAfterKeys("form_filler_pound.png", "sterling 1 0 0 Tab");
  EXPECT_NE(output.find("TextChanged 401 1 \xC2\xA3" "100\n"), std::string::npos) << output;
}

// A character composed by the keyboard, a dead key and a letter or a compose sequence,
// is typed as one key's character: as the first keys on the focused box, where it opens
// the editor, and inside the editor.
TEST_F(FormFillerHostWindowTest, AComposedCharacterIsTypedAsOneKeysCharacter) {
  if (!HaveProgram("setxkbmap")) {
    GTEST_SKIP() << "setxkbmap is needed; scripts/setup.sh installs it";
  }
  struct Case {
    const char* layout;
    const char* keys;
    const char* printed;
  };
  const Case kCases[] = {
      {"de", "dead_acute e t dead_acute e Tab", "\xC3\xA9t\xC3\xA9"},
      {"fr", "dead_circumflex e Tab", "\xC3\xAA"},
      // Right Alt is the compose key.
      {"gb -option compose:ralt", "Multi_key apostrophe e t Multi_key apostrophe e Tab",
       "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.layout) + ": " + c.keys);
    ASSERT_EQ(X(std::string("setxkbmap ") + c.layout).exitCode, 0);
    const std::string output = PrintedAfterKeys("form_filler_composed.png", c.keys);
    EXPECT_NE(output.find(std::string("TextChanged 401 1 ") + c.printed + "\n"), std::string::npos)
        << output;
  }
}

// A text the program cannot print ends it, saying why.
TEST_F(FormFillerHostWindowTest, ATextThatCannotBePrintedEndsTheProgram) {
  auto program = Launch(TEST_TEMPLATES "/editing.qvf", "/dev/full");
  const std::string window = KeysPressed(program, "form_filler_output_lost.png", "4 2 Tab");
  ASSERT_FALSE(window.empty());
  if (program.wait_for(30s) != std::future_status::ready) Close(window);
  const ProcessResult run = program.get();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("form_filler_host: cannot write the output: No space left on device\n"),
            std::string::npos)
      << run.output;
}

// The form window is the program's only window: closing it, as its title bar's button
// does, ends the program.
TEST_F(FormFillerHostWindowTest, ClosingTheWindowEndsTheProgram) {
  auto program = Launch(TEST_TEMPLATES "/editing.qvf");
  const std::string window = WaitForWindow(program);
  ASSERT_FALSE(window.empty());

  ASSERT_TRUE(CloseAsAWindowManagerWould(display_->Name(), window));

  // A program that outlives its window is ended by its time limit, with 124.
  const ProcessResult run = program.get();
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

}  // namespace
