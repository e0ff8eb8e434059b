#pragma once
// What the user of the filing dialog sees of the Gateway's answers. Failures are
// reported under "SetResponse" and "SetResponseList"; what was already put into the
// dialog stays.

#include <string_view>

class FilingDialog;

// Fills the response box from an answer to a submission or poll: an acknowledgement,
// an acceptance (its date then stored for the typed user) or a rejection with its
// errors (an empty answer counts as a failure to communicate). With
// `bSendStatistics` the usage-statistics request follows a final answer; an
// acknowledgement clears the flag. The errors' schedule fields are shown only when
// the dialog's conversation is not a GovTalk one.
void SetResponse(FilingDialog& dialog, std::string_view sXMLResponse, bool& bSendStatistics);

// Fills the response list from the answer to a data request: one row per status
// record, its timestamp and what its status means, and the list of correlation
// identifiers beside it; the dialog's poll interval and endpoint from the answer.
// Without records the response box says that there are none.
void SetResponseList(FilingDialog& dialog, std::string_view sXMLResponse);
