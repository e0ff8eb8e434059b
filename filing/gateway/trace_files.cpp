#include "filing/gateway/trace_files.h"

#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"

#include <cstdio>
#include <fstream>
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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) Raise(Failure::FileAccess);
    routine.Step("write " + QuoteText(path));
    file << text << "\r\n";
    routine.Step("close " + QuoteText(path));
    file.close();
    if (!file) {
      // A full disk leaves a cut-off trace that would pass for the whole text.
      std::remove(path.c_str());
      Raise(Failure::FileAccess);
    }
  } catch (...) {
    routine.ReportFailure();
  }
}
