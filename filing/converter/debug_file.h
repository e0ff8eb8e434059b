#pragma once
// The debug file of a conversion: plain single-byte lines ending in CR LF, written
// while the conversion names a file, replaced by each conversion that names one. The
// lines go through the file replacement every writer uses: a temporary file beside it
// takes its place when it is closed.

#include "filing/converter/file_number.h"
#include "platform/files/replace_file.h"

#include <memory>
#include <string>

class DebugFile {
 public:
  // An empty path opens nothing.
  void DebugOpenFile(const std::string& path);
  void DebugCloseFile();
  // Goes nowhere while no file is open.
  void DebugPrintToFile(const std::string& line);
  // Closes the file without a report, for a conversion that ends on a failure.
  void Abandon() noexcept;

 private:
  // False when the lines could not be written or the file not replaced.
  bool CloseAndReplace() noexcept;

  bool open_ = false;
  std::string path_;
  std::unique_ptr<FileNumber> number_;
  std::unique_ptr<FileReplacement> replacement_;
};

// The debug file of a debug conversion, in the user's own state folder
// ($XDG_STATE_HOME, else ~/.local/state), so that users never share one. Empty when
// the user has no home folder.
std::string PerUserDebugFilePath();
