#pragma once
// One series of polls for the answer to a submission, shown in the filing dialog.

#include <string>

class FilingDialog;

// Polls the endpoint with the request "<requestName>.xml" for the correlation
// identifier, at most "GatewayPollCount" times (3 when the setting is absent), until
// an answer is not an acknowledgement. The first poll goes out at once; each further
// one after the interval the last answer asked for, to the endpoint it named. Each
// request and answer is traced, each answer shown. Gives the last answer; failures
// are reported under "PollGateway".
std::string PollGateway(FilingDialog& dialog, const std::string& requestName,
                        const std::string& sCorrelationID, std::string sResponseEndPoint);
