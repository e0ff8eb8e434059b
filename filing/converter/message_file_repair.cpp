/*
 * Turns "&amp;#163;" in a saved message back into "&#163;" when the reserved list holds that text.
 * Both entry points end in Repair, one after reading the file, the other with bytes its caller
 * holds, and each reports failures through its own Routine. The file is replaced only when the
 * text changes.
 */
#include "filing/converter/message_file_repair.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/reserved_text.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "platform/files/replace_file.h"

#include <fstream>
#include <iterator>

namespace {

// The stream closes on return, before Repair replaces the same path.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) Raise(Failure::FileNotFound);
  std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) Raise(Failure::FileAccess);
  return bytes;
}

void Repair(const std::string& path, const std::string& saved, Routine& routine) {
  routine.Step("replace reserved texts");
  const std::optional<std::string> repaired = EscapedEncoded(saved);
  // Without the reserved texts nothing can be repaired, and the file stays whole.
  if (!repaired || *repaired == saved) return;
  routine.Step("create " + QuoteText(path));
  // Named before the call, so a failed replacement is reported under this step.
  routine.Step("write " + QuoteText(path));
  // A new file renamed over the old one, so that the message is never seen half written.
  if (ReplaceFile(path, *repaired)) Raise(Failure::FileAccess);
  routine.Step("close " + QuoteText(path));
}

}  // namespace

void ReplaceDoublyEncodedCharacters(const std::string& path) {
  Routine routine("ReplaceDoublyEncodedCharacters");
  try {
    routine.Step("open " + QuoteText(path));
    routine.Step("read " + QuoteText(path));
    const std::string saved = ReadBytes(path);
    routine.Step("close " + QuoteText(path));
    Repair(path, saved, routine);
  } catch (...) {
    routine.ReportFailure();
  }
}

// `saved` must equal the file's bytes: the replacement is built from it alone, so any other
// content at `path` would be lost.
void ReplaceDoublyEncodedCharacters(const std::string& path, const std::string& saved) {
  Routine routine("ReplaceDoublyEncodedCharacters");
  try {
    Repair(path, saved, routine);
  } catch (...) {
    routine.ReportFailure();
  }
}
