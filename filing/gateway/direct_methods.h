#pragma once
// The Gateway conversation for callers that drive it themselves, without the filing
// dialog: no settings, no trace files, no change of the filing stage. Failures are
// reported under the method's name; shown, they leave an empty result.

#include "filing/gateway/credentials.h"
#include "platform/win/types.h"

#include <optional>
#include <string>

// Where and when to poll next, as an answer names it. A part stays empty until the
// answer has been read for it, so that a caller sees only what was set before a
// failure.
struct PollTarget {
  std::optional<std::string> responseEndPoint;
  std::optional<std::string> correlationId;
  std::optional<LONG> pollInterval;
};

// Submits the message file to the address; gives the answer.
std::string SubmitDirect(const std::string& submitFile, const Credentials& credentials,
                         const std::string& submitToUrl, PollTarget& next);

// Polls the address once for the correlation identifier with "Submission_Poll.xml",
// its "Class" replaced when `messageClass` is not empty. When the answer is final and
// names a correlation identifier, that is deleted, at most twice while the Gateway
// acknowledges the delete. Gives the poll's answer.
std::string DoGatewayPolling(const std::string& toUrl, const std::string& correlationId,
                             const std::string& messageClass, PollTarget& next);

// The date range of a data request, each as the Gateway writes it.
struct DateRange {
  std::string startDate;
  std::string endDate;
  std::string startTime;
  std::string endTime;
};

// Sends "Data_Request.xml" for the range to the address; gives the answer.
std::string GetList(const Credentials& credentials, const std::string& submitToUrl,
                    const DateRange& range, const std::string& messageClass);
