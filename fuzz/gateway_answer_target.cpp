// A Gateway answer read as text. The input's first line names the element and its
// attribute ("Name Attribute"); the rest is the answer, read as the filing dialog reads
// acknowledgements, errors and lists of status records.
#include "filing/converter/filing_error.h"
#include "filing/gateway/clamped_wait.h"
#include "filing/gateway/element_text.h"
#include "filing/gateway/govtalk_answer.h"
#include "filing/gateway/tag_text.h"
#include "fuzz/fuzz_targets.h"

#include <string_view>

namespace {

// GetTagValue raises "Invalid procedure call" when the closing tag stands first.
std::string TagValue(std::string_view xml, std::string_view name) {
  try {
    return GetTagValue(xml, name);
  } catch (const FilingError&) {
    return {};
  }
}

void ReadRecords(std::string_view answer) {
  for (const std::string& record : SplitIgnoringCase(answer, "<StatusRecord>")) {
    TagValue(record, "Timestamp");
    TagValue(record, "Status");
    TagValue(record, "CorrelationID");
  }
}

// Every caller catches the failure of an interval that does not fit ("Overflow").
void PollWait(std::string_view answer) {
  try {
    ClampedWait(AnswerPollInterval(answer));
  } catch (const FilingError&) {
  }
}

void ReadErrors(std::string_view answer) {
  for (const std::string& error : SplitIgnoringCase(answer, "<Error>")) {
    try {
      GetPrefixedText(error, "Error: ");
    } catch (const FilingError&) {
    }
    TagValue(error, "Number");
    TagValue(error, "Location");
  }
}

}  // namespace

int FuzzGatewayAnswer(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), input.size());
  const std::string_view names = input.substr(0, lineEnd);
  const std::string_view answer = input.substr(std::min(lineEnd + 1, input.size()));
  const std::size_t blank = std::min(names.find(' '), names.size());
  const std::string_view element = names.substr(0, blank);
  const std::string_view attribute = names.substr(std::min(blank + 1, names.size()));

  GetElementText(answer, element);
  InsertElementText(answer, element, attribute);
  ReplaceElementText(answer, element, attribute);
  GetAttributeText(answer, element, attribute);
  DecodeEntities(answer);
  TagValue(answer, element);
  ExpandPlaceholders(answer, attribute);
  MakeStatsID(names);
  IsAcknowledgement(answer);
  IsFinalResponse(answer);
  IsListAnswer(answer);
  IsCutShort(answer);
  PollWait(answer);
  SplitIgnoringCase(answer, element);
  ReadErrors(answer);
  ReadRecords(answer);
  return 0;
}
