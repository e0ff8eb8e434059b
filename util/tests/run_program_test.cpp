/*
 * Starts real programs through RunProgram and checks how arguments are split, how the end is
 * reported, which starts fail, and what happens to the child and to the window events. The fixture
 * puts a file name in the environment, the helper program writes its words there, and EchoedWords
 * reads them back. The variable has to be set before the start, since a child receives its
 * environment then.
 */
#include "util/run_program.h"

#include "platform/tests/qt_application.h"
#include "util/tests/temp_folder.h"

#include <QPaintEvent>
#include <QWidget>

#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

class RunProgramTest : public testing::Test {
 protected:
  void SetUp() override { setenv("ARGUMENT_ECHO_FILE", echoFile_.c_str(), 1); }
  void TearDown() override { unsetenv("ARGUMENT_ECHO_FILE"); }

  // The words the helper program received.
  std::vector<std::string> EchoedWords() const {
    const std::string bytes = ReadBytes(echoFile_);
    std::vector<std::string> words;
    // Each word ends in a zero byte, so an empty word is a lone zero and is kept: the bytes 0, a,
    // 0, 0 give "", "a" and "".
    for (std::size_t start = 0; start < bytes.size();) {
      const std::size_t end = bytes.find('\0', start);
      words.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return words;
  }

  TempFolder folder_;
  // Has to follow folder_, because members are initialised in the order of their declaration.
  const std::string echoFile_ = folder_ / "words";
};

using Words = std::vector<std::string>;

}  // namespace

TEST_F(RunProgramTest, SplitsTheArgumentsAsWindowsProgramsDo) {
  struct Case {
    const char* arguments;
    Words words;
  };
  const Case kCases[] = {
      {nullptr, {}},
      {"", {}},
      {"   \t ", {}},
      {"one  two\tthree ", {"one", "two", "three"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"y z"w)", {"xy zw"}},
      {R"("" a "")", {"", "a", ""}},
      {R"("say ""hi""")", {R"(say "hi")"}},
      {R"(a\b c\\)", {R"(a\b)", R"(c\\)"}},
      {R"(a\"b)", {R"(a"b)"}},
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("C:\My Files\\" next)", {R"(C:\My Files\)", "next"}},
      {"\"unclosed words", {"unclosed words"}},
      {"\xC2\xA3" "5 \xA3", {"\xC2\xA3" "5", "\xA3"}},
  };
  for (const Case& c : kCases) {
    // Otherwise the words of the previous case could pass for those of this one.
    std::remove(echoFile_.c_str());
    int exitCode = -1;
    ASSERT_TRUE(RunProgram(ARGUMENT_ECHO, TRUE, c.arguments, &exitCode)) << c.arguments;
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(EchoedWords(), c.words) << (c.arguments ? c.arguments : "null");
  }
}

TEST_F(RunProgramTest, ReportsHowTheProgramEnded) {
  struct Case {
    const char* arguments;
    int exitCode;
  };
  // Status 3 and death by a signal both come back as 1, while the call itself succeeds because the
  // program did start.
  const Case kCases[] = {
      {"-c \"exit 0\"", 0},
      {"-c \"exit 3\"", 1},
      {"-c \"kill -KILL $$\"", 1},
  };
  for (const Case& c : kCases) {
    int exitCode = -1;
    EXPECT_TRUE(RunProgram("sh", TRUE, c.arguments, &exitCode)) << c.arguments;
    EXPECT_EQ(exitCode, c.exitCode) << c.arguments;
  }
  EXPECT_TRUE(RunProgram("/bin/sh", TRUE, "-c true", nullptr));
}

TEST_F(RunProgramTest, FailsForAProgramThatCannotStart) {
  // Executable but without an interpreter line. Handing it to a shell would create the file "ran",
  // which the last check looks for.
  const std::string script = folder_.Write("script", "echo ran > " + folder_ / "ran" + "\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string notExecutable = folder_.Write("plain", "#!/bin/sh\n");
  for (const std::string& path : {folder_ / "missing", std::string("no-such-program-here"),
                                  notExecutable, script, std::string()}) {
    int exitCode = -1;
    EXPECT_FALSE(RunProgram(path.c_str(), TRUE, nullptr, &exitCode)) << path;
    EXPECT_FALSE(RunProgram(path.c_str(), FALSE, nullptr, &exitCode)) << path;
    EXPECT_EQ(exitCode, -1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ran")) << "a script without #! went to a shell";
}

TEST_F(RunProgramTest, LeavesNoEndedChildBehindWithoutTheWait) {
  ASSERT_TRUE(RunProgram(ARGUMENT_ECHO, FALSE, "gone", nullptr));
  // The program is not our child: nothing is left for this process to collect.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  // The call returned without waiting, so the words may arrive later; the loop gives them up to
  // ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (EchoedWords() != Words{"gone"} && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(EchoedWords(), Words{"gone"});
}

namespace {

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

}  // namespace

TEST_F(RunProgramTest, PaintsWhileWaitingButDeliversNothingElse) {
  CountingWidget widget;
  widget.resize(50, 50);
  widget.show();
  // Gets the first paint over with, so that the count taken next covers just what RunProgram
  // causes.
  ProcessPendingEvents();
  const int paintsBefore = widget.paints;
  bool posted = false;
  // A queued call waits in the event queue, so posted stays false until queued events are
  // delivered.
  QMetaObject::invokeMethod(&widget, [&] { posted = true; }, Qt::QueuedConnection);
  widget.update();

  EXPECT_TRUE(RunProgram("sleep", TRUE, "0.3", nullptr));

  EXPECT_GT(widget.paints, paintsBefore);
  EXPECT_FALSE(posted);
  ProcessPendingEvents();
  EXPECT_TRUE(posted);
}

