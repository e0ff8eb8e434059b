// Trace files that cannot be written: a folder that cannot exist, and a disk that
// fills up (the file size limit stands in for it, since tests run as root). Each is
// reported under "WriteTraceFile", leaves no file behind and an earlier trace as it was.

#include "filing/gateway/trace_files.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/scratch_folder.h"
#include "filing/converter/module_state.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Lowers the soft file size limit for the life of the holder; a write past it fails
// with EFBIG instead of killing the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_;
};

TEST(TraceFaults, AnUnwritableTraceIsReportedAndLeavesNothing) {
  ScratchFolder scratch;
  std::ofstream(scratch / "plain") << "a file, not a folder";
  const struct {
    const char* why;
    std::string folder;
    rlim_t sizeLimit;
    const char* earlierTrace;  // nullptr: no trace of that name before
  } kCases[] = {
      {"folder under a file", scratch / "plain/", RLIM_INFINITY, nullptr},
      {"disk full", scratch.Path() + "/", 1024, nullptr},
      {"disk full over an earlier trace", scratch.Path() + "/", 1024, "earlier trace\r\n"},
  };
  const std::string trace = scratch / "SubmissionRequest.XML";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
    if (c.earlierTrace) WriteFileBytes(trace, c.earlierTrace);
    InitialiseModuleState();
    ErrorDialogWatcher dialogs;
    SetTraceFolder(c.folder);
    {
      const FileSizeLimit limit(c.sizeLimit);
      WriteTraceXML("SubmissionRequest", std::string(64 * 1024, 'x'));
    }
    SetTraceFolder("");
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_NE(dialogs.Shown()[0].support.find("WriteTraceFile failed to"), std::string::npos)
        << dialogs.Shown()[0].support;
    if (c.earlierTrace) {
      EXPECT_EQ(ReadFileBytes(trace), c.earlierTrace);
    } else {
      EXPECT_FALSE(std::filesystem::exists(trace));
    }
    // No temporary file is left beside them.
    const std::filesystem::directory_iterator files(scratch.Path());
    EXPECT_EQ(std::distance(begin(files), end(files)), c.earlierTrace ? 2 : 1);
  }
}

}  // namespace
