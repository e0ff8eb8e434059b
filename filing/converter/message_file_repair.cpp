#include "filing/converter/message_file_repair.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/reserved_text.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Raise(Failure::FileNotFound);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) Raise(Failure::FileAccess);
  return bytes;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return fsync(descriptor) == 0;
}

// A new file beside the old one, renamed over it, so that the message is never seen
// half written; it keeps the old file's permissions.
void ReplaceFileContents(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) Raise(Failure::FileAccess);
  struct stat old {};
  bool written = WriteAll(descriptor, bytes);
  if (written && stat(path.c_str(), &old) == 0) written = fchmod(descriptor, old.st_mode) == 0;
  written = close(descriptor) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    Raise(Failure::FileAccess);
  }
}

}  // namespace

void ReplaceDoublyEncodedCharacters(const std::string& path) {
  Routine routine("ReplaceDoublyEncodedCharacters");
  try {
    routine.Step("open " + QuoteText(path));
    routine.Step("read " + QuoteText(path));
    const std::string saved = ReadBytes(path);
    routine.Step("close " + QuoteText(path));
    routine.Step("replace reserved texts");
    const std::optional<std::string> repaired = EscapedEncoded(saved);
    // Without the reserved texts nothing can be repaired, and the file stays whole.
    if (!repaired || *repaired == saved) return;
    routine.Step("create " + QuoteText(path));
    routine.Step("write " + QuoteText(path));
    ReplaceFileContents(path, *repaired);
    routine.Step("close " + QuoteText(path));
  } catch (...) {
    routine.ReportFailure();
  }
}
