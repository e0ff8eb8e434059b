// Trace files that cannot be written: a folder that cannot exist, and a disk that
// fills up (the file size limit stands in for it, since tests run as root). Each is
// reported under "WriteTraceFile" and leaves no file behind.

#include "filing/gateway/trace_files.h"
#include "filing/tests/error_dialog_watcher.h"
#include "filing/tests/scratch_folder.h"
#include "filing/converter/module_state.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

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
  } kCases[] = {
      {"folder under a file", scratch / "plain/", RLIM_INFINITY},
      {"disk full", scratch.Path() + "/", 1024},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.why);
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
    EXPECT_FALSE(std::filesystem::exists(scratch / "SubmissionRequest.XML"));
  }
}

}  // namespace
