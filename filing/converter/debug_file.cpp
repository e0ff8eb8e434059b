#include "filing/converter/debug_file.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"

#include <cstdlib>
#include <filesystem>

void DebugFile::DebugOpenFile(const std::string& path) {
  if (path.empty()) {
    open_ = false;
    return;
  }
  Routine routine("DebugOpenFile");
  try {
    routine.Step("initialise");
    routine.Step("get file number");
    auto number = std::make_unique<FileNumber>();
    routine.Step("open " + QuoteText(path) + " as " + std::to_string(number->Value()));
    auto replacement = std::make_unique<FileReplacement>(path);
    if (replacement->Error()) Raise(Failure::FileAccess);
    number_ = std::move(number);
    path_ = path;
    replacement_ = std::move(replacement);
    // Only a file really open takes lines, so a failed open is reported once, not
    // again for every line.
    open_ = true;
  } catch (...) {
    routine.ReportFailure();
  }
}

void DebugFile::DebugCloseFile() {
  if (!open_) return;
  Routine routine("DebugCloseFile");
  try {
    routine.Step("close " + QuoteText(path_));
    if (!CloseAndReplace()) Raise(Failure::FileAccess);
  } catch (...) {
    routine.ReportFailure();
  }
}

void DebugFile::DebugPrintToFile(const std::string& line) {
  if (!open_) return;
  Routine routine("DebugPrintToFile");
  try {
    routine.Step("write to file " + QuoteText(path_));
    if (replacement_->Write(line + "\r\n")) Raise(Failure::FileAccess);
  } catch (...) {
    routine.ReportFailure();
  }
}

// What was written is kept: it shows how far the conversion got.
void DebugFile::Abandon() noexcept { CloseAndReplace(); }

bool DebugFile::CloseAndReplace() noexcept {
  if (!open_) return true;
  // A replacement that failed, or is not committed, removes its temporary file.
  const bool replaced = !replacement_->Commit();
  replacement_.reset();
  path_.clear();
  number_.reset();
  open_ = false;
  return replaced;
}

std::string PerUserDebugFilePath() {
  std::filesystem::path folder;
  const char* stateHome = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_STATE_HOME is invalid and is to be ignored.
  if (stateHome && std::filesystem::path(stateHome).is_absolute()) {
    folder = stateHome;
  } else if (home && *home) {
    folder = std::filesystem::path(home) / ".local" / "state";
  } else {
    return {};
  }
  folder /= "morvex";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / "Lomuxdbg.txt").string();
}
