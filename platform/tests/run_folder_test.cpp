// A run folder holding a message, a half-written replacement and a folder of its own:
// a stop signal removes it whole and the program still ends by that signal; a folder
// that a killed run left goes with the next run, and nothing that merely looks alike.

#include "platform/files/run_folder.h"
#include "platform/tests/other_users.h"

#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// A process id that no process has any longer.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

struct StopCase {
  std::vector<int> sent;  // at once, in this order
  int ignoredFromStart;   // 0: none
};

TEST(RunFolder, AStopSignalRemovesItWholeAndEndsTheProgramAsTheSignalWould) {
  const StopCase kCases[] = {
      {{SIGHUP}, 0},
      {{SIGINT}, 0},
      {{SIGQUIT}, 0},
      {{SIGTERM}, 0},
      {{SIGTERM, SIGHUP}, 0},       // a logout
      {{SIGINT, SIGTERM}, SIGINT},  // a background job, started with SIGINT ignored
  };
  for (const StopCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << "first signal " << c.sent.front() << " of "
                                    << c.sent.size());
    const TempFolder parent;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
      setrlimit(RLIMIT_CORE, &noCore);
      for (const int signalNumber : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        signal(signalNumber, signalNumber == c.ignoredFromStart ? SIG_IGN : SIG_DFL);
      }
      const RunFolder folder(parent.Path(), "lomux");
      std::ofstream(folder.Path() + "/XMLOut.xml") << "the return";
      std::ofstream(folder.Path() + "/XMLOut.xml." + std::to_string(getpid()) + ".0.tmp") << "half";
      fs::create_directories(folder.Path() + "/inner/deeper");
      std::ofstream(folder.Path() + "/inner/deeper/file") << "more";
      write(ready[1], "r", 1);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(Names(parent.Path()).size(), 1u);
    for (const int signalNumber : c.sent) kill(child, signalNumber);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_NE(WTERMSIG(status), c.ignoredFromStart);
    EXPECT_NE(std::find(c.sent.begin(), c.sent.end(), WTERMSIG(status)), c.sent.end())
        << WTERMSIG(status);
    EXPECT_EQ(Names(parent.Path()), std::vector<std::string>());
  }
}

TEST(RunFolder, TheNextRunRemovesOnlyTheFoldersThatEndedRunsOfItsUserLeft) {
  const TempFolder parent;
  const std::string ended = std::to_string(EndedProcess());
  const std::string running = std::to_string(getpid());
  const std::string left[] = {"lomux-" + ended + "-a1B2c3"};
  const std::vector<std::string> kept = {
      "lomux-" + running + "-a1B2c3",     // its run goes on
      "other-" + ended + "-a1B2c3",       // another stem's
      "lomux-" + ended + "-a1B2c",        // not a name of ours
      "lomux-" + ended + "-a1B2c3-copy",  // not a name of ours
      "lomux-x" + ended + "-a1B2c3",      // not a name of ours
  };
  for (const std::string& name : left) parent.Write(name + "/XMLOut.xml", "the return");
  for (const std::string& name : kept) parent.Write(name + "/XMLOut.xml", "kept");
  // Another user's folder (when this one may give it away) and a file of the name stay.
  const std::string plain = "lomux-" + ended + "-d4E5f6";
  parent.Write(plain, "a file");
  const std::string others = "lomux-" + ended + "-g7H8i9";
  parent.Write(others + "/XMLOut.xml", "another user's");
  const uid_t anotherUser =
      geteuid() == other_users::kNobody ? other_users::kAnotherUser : other_users::kNobody;
  const bool canGiveAway = chown((parent / others).c_str(), anotherUser, anotherUser) == 0;

  const RunFolder next(parent.Path(), "lomux");
  ASSERT_TRUE(next.IsReady()) << next.Error().message();
  for (const std::string& name : left) EXPECT_FALSE(fs::exists(parent / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(parent / name)) << name;
  EXPECT_TRUE(fs::is_regular_file(parent / plain));
  EXPECT_EQ(fs::exists(parent / others), canGiveAway);
  EXPECT_TRUE(fs::is_directory(next.Path()));
}

}  // namespace
