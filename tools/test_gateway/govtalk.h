#pragma once
// Reading the header of a GovTalk request and writing the Gateway's answers. Requests
// are read as text, as the Gateway's clients write them; answers put each element on
// its own line, qualifier tag and text together, so that clients reading text find them.

#include "tools/test_gateway/scenario.h"

#include <string>
#include <string_view>
#include <vector>

namespace test_gateway {

struct GovTalkHeader {
  std::string messageClass;
  std::string qualifier;  // lower case
  std::string function;   // lower case
  std::string correlationId;
};

// Missing elements are empty; text that is no GovTalk at all gives an empty header.
GovTalkHeader ReadGovTalkHeader(std::string_view message);
RequestKind ClassifyRequest(const GovTalkHeader& header);

std::string AcknowledgementAnswer(const GovTalkHeader& request, std::string_view correlationId,
                                  std::string_view endpoint, int pollInterval);
// The final answer to a submission that was accepted, or to a deletion. Final answers
// name the endpoint for what follows (the delete), as the Gateway's do.
std::string ResponseAnswer(const GovTalkHeader& request, std::string_view correlationId,
                           std::string_view endpoint, int pollInterval);
std::string ErrorAnswer(const GovTalkHeader& request, std::string_view correlationId,
                        std::string_view endpoint, int pollInterval,
                        const std::vector<GatewayError>& errors);
std::string ListAnswer(const GovTalkHeader& request, std::string_view endpoint, int pollInterval,
                       const std::vector<StatusRecord>& records);

}  // namespace test_gateway
