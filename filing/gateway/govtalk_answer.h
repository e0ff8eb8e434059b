#pragma once
// What the Gateway's answers are tested for, read as text: the qualifier and function
// tests ignore letter case.

#include <string>
#include <string_view>
#include <vector>

// The Gateway holds the message but has no verdict yet.
bool IsAcknowledgement(std::string_view answer);
// A final answer: for a submission an acceptance, for a data request a list.
bool IsFinalResponse(std::string_view answer);
bool IsListAnswer(std::string_view answer);

// The answer holds the start of a GovTalk document; an error page or nothing does not.
bool IsGovTalkMessage(std::string_view answer);

// The answer begins a GovTalk document and does not end it: white space aside, its
// last text is not the closing GovTalkMessage tag. The connection closed before the
// answer was whole, though no length was given to tell. Text that begins no GovTalk
// document at all (an error page, nothing) is not cut short.
bool IsCutShort(std::string_view answer);

// The seconds the Gateway asks for in the PollInterval attribute of ResponseEndPoint,
// as the number its text starts with; 0 when it names none.
double AnswerPollInterval(std::string_view answer);

// The pieces between the separators, letter case ignored; an empty text has none, an
// empty separator leaves the text whole.
std::vector<std::string> SplitIgnoringCase(std::string_view text, std::string_view separator);
