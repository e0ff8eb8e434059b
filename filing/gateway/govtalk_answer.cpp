/*
 * Searches answers as plain text, without parsing them, so a test holds wherever in the answer the
 * tag text stands, and a blank inside the tag defeats it. The routines that show, poll for and
 * save answers choose their path by these tests.
 */
#include "filing/gateway/govtalk_answer.h"

#include "filing/converter/text_rules.h"
#include "filing/gateway/element_text.h"

bool IsAcknowledgement(std::string_view answer) {
  return ContainsIgnoringCase(answer, "<Qualifier>acknowledgement</Qualifier>");
}

bool IsFinalResponse(std::string_view answer) {
  return ContainsIgnoringCase(answer, "<Qualifier>response</Qualifier>");
}

bool IsListAnswer(std::string_view answer) {
  return ContainsIgnoringCase(answer, "<Function>list</Function>");
}

bool IsGovTalkMessage(std::string_view answer) {
  return ContainsIgnoringCase(answer, "<GovTalkMessage");
}

bool IsCutShort(std::string_view answer) {
  constexpr std::string_view kEnd = "</GovTalkMessage>";
  if (!IsGovTalkMessage(answer)) return false;
  const std::string_view text = answer.substr(0, answer.find_last_not_of(" \t\r\n") + 1);
  // The length is compared first, as the subtraction would wrap round for a shorter text.
  return text.size() < kEnd.size() ||
         !ContainsIgnoringCase(text.substr(text.size() - kEnd.size()), kEnd);
}

double AnswerPollInterval(std::string_view answer) {
  return LeadingNumber(GetAttributeText(answer, "ResponseEndPoint", "PollInterval"));
}

std::vector<std::string> SplitIgnoringCase(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // An empty separator would be found at every position without moving on.
  if (separator.empty()) return {std::string(text)};
  std::size_t start = 0;
  for (std::size_t found;
       (found = FindIgnoringCase(text, separator, start)) != std::string_view::npos;
       start = found + separator.size()) {
    pieces.emplace_back(text.substr(start, found - start));
  }
  // The rest is added even when empty, so there is one piece more than separators: "a--b--" split
  // at "--" gives "a", "b" and an empty text.
  pieces.emplace_back(text.substr(start));
  return pieces;
}
