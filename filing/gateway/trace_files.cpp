#include "filing/gateway/trace_files.h"

#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "platform/files/replace_file.h"

#include <map>
#include <mutex>
#include <thread>

namespace {

// One folder per thread, like the rest of the module state, but kept off thread-local
// storage: a library loaded late gets little of it, and a process may load several
// copies of this one.
std::string& ThisThreadTraceFolder() {
  static std::mutex mutex;
  static std::map<std::thread::id, std::string> folders;
  const std::lock_guard lock(mutex);
  // Nodes never move, so the reference outlives the lock.
  return folders[std::this_thread::get_id()];
}

}  // namespace

void SetTraceFolder(std::string_view path) {
  const std::size_t lastSlash = path.rfind('/');
  ThisThreadTraceFolder() = lastSlash == std::string_view::npos
                                ? std::string()
                                : std::string(path.substr(0, lastSlash + 1));
}

const std::string& TraceFolder() { return ThisThreadTraceFolder(); }

void WriteTraceXML(std::string_view name, std::string_view text) {
  WriteTraceFile(std::string(name) + ".XML", text);
}

void WriteTraceFile(std::string_view fileName, std::string_view text) {
  Routine routine("WriteTraceFile");
  try {
    routine.Step("check trace required");
    if (TraceFolder().empty()) return;
    routine.Step("get file number");
    const FileNumber number;
    routine.Step("build file path");
    const std::string path = TraceFolder() + std::string(fileName);
    routine.Step("open " + QuoteText(path) + " as " + std::to_string(number.Value()));
    // The trace is written beside the old one and renamed over it, so that a full disk
    // leaves the previous trace as it was, never a cut-off one that would pass for whole.
    FileReplacement file(path);
    if (file.Error()) Raise(Failure::FileAccess);
    routine.Step("write " + QuoteText(path));
    if (file.Write(text) || file.Write("\r\n")) Raise(Failure::FileAccess);
    routine.Step("close " + QuoteText(path));
    if (file.Commit()) Raise(Failure::FileAccess);
  } catch (...) {
    routine.ReportFailure();
  }
}
