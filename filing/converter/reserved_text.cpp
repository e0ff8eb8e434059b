#include "filing/converter/reserved_text.h"

#include "filing/converter/component_files.h"
#include "filing/converter/file_number.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "filing/converter/text_rules.h"
#include "platform/text/encoding.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kReservedFile[] = "Reserved.csv";
constexpr std::string_view kEscapedAmpersand = "&amp;";

struct ReservedRecord {
  char character;
  std::string text;
};

// The records of the bytes parsed last on the thread. A conversion encodes every box it
// writes while its files are read once, so the same bytes come back for every box; the
// bytes are held, so that bytes read anew are never taken for them, and the call that
// read them, within which they are taken without looking for the file again.
struct ParsedRecords {
  std::shared_ptr<const std::string> bytes;
  std::vector<ReservedRecord> records;
  unsigned long long call = 0;
};

const std::vector<ReservedRecord>& ReadReservedRecords(Routine& routine) {
  thread_local ParsedRecords parsed;
  const unsigned long long call = ComponentReadsCall();
  if (call != 0 && parsed.call == call) return parsed.records;
  routine.Step("get file number");
  const FileNumber number;
  routine.Step("get file path");
  const std::string path = ComponentFilePath(kReservedFile);
  routine.Step({"open '", path, "' as ", std::to_string(number.Value())});
  SequentialFile file(path);
  if (parsed.bytes != file.Contents()) {
    std::vector<ReservedRecord> records;
    while (!file.AtEnd()) {
      routine.Step({"read '", path, "'"});
      const LONG code = ToLong(LeadingNumber(file.ReadText()));
      if (code < 0 || code > 255) Raise(Failure::InvalidArgument);
      records.push_back({static_cast<char>(code), file.ReadText()});
    }
    parsed = {file.Contents(), std::move(records)};
  }
  parsed.call = call;
  routine.Step({"close '", path, "'"});
  return parsed.records;
}

// The record's text as it follows "&amp;" in an escaped UTF-8 text.
std::string EscapedTail(const ReservedRecord& record) {
  std::string_view text = record.text;
  if (!text.empty() && text.front() == '&') text.remove_prefix(1);
  return Utf8FromAnsi(text);
}

}  // namespace

std::string EncodeReserved(std::string_view text) {
  Routine routine("EncodeReserved");
  try {
    const std::vector<ReservedRecord>& records = ReadReservedRecords(routine);
    routine.Step("finish");
    std::string encoded(text);
    for (const ReservedRecord& record : records) {
      const std::string_view character(&record.character, 1);
      for (std::size_t at = FindIgnoringCase(encoded, character); at != std::string::npos;
           at = FindIgnoringCase(encoded, character, at + record.text.size())) {
        encoded.replace(at, 1, record.text);
      }
    }
    return encoded;
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}

std::optional<std::string> EscapedEncoded(std::string_view text) {
  Routine routine("EscapedEncoded");
  try {
    std::vector<std::string> tails;
    for (const ReservedRecord& record : ReadReservedRecords(routine)) {
      if (std::string tail = EscapedTail(record); !tail.empty()) tails.push_back(std::move(tail));
    }
    routine.Step("escape encoded");
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
      // Whatever stands before the next "&amp;" is taken as it is.
      const std::size_t escaped = std::min(text.find(kEscapedAmpersand, at), text.size());
      repaired.append(text.substr(at, escaped - at));
      at = escaped;
      if (at == text.size()) break;
      const std::string_view rest = text.substr(at + kEscapedAmpersand.size());
      const std::string* match = nullptr;
      for (const std::string& tail : tails) {
        if (rest.starts_with(tail)) {
          match = &tail;
          break;
        }
      }
      if (match) {
        repaired += '&';
        repaired += *match;
        at += kEscapedAmpersand.size() + match->size();
      } else {
        repaired += text[at++];
      }
    }
    routine.Step("finish");
    return repaired;
  } catch (...) {
    routine.ReportFailure();
    return std::nullopt;
  }
}
