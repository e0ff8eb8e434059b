#pragma once
// The three operations of the filing dialog's Continue and View buttons: submitting
// the return, checking for the answer to a submission, and listing the responses the
// Gateway holds. Each reads the user ID and password as typed, shows its progress
// and its outcome in the dialog, and remembers the attempt in the filing settings.
// A failure is shown in the error dialog and ends the operation; when the parent
// handles errors it leaves as FilingError instead.

#include <string>
#include <string_view>

class FilingDialog;

// Submits the message file `SubmitFile` to `SubmitToURL`, stores the tax reference,
// the correlation identifier, the poll interval and the endpoint, and polls for the
// answer when the Gateway acknowledges the submission.
void SubmitReturn(FilingDialog& dialog);

// Polls for the answer to the submission, in series of polls, asking the user after
// each series that ends without an answer whether to go on. A final answer (not an
// empty one) is deleted at the Gateway, then shown with usage statistics. With no
// poll interval known in this run, interval and endpoint come from the settings.
void GetAcknowledgement(FilingDialog& dialog, const std::string& sCorrelationID);

// Sends "Delete_Request.xml" for the identifier; while the Gateway acknowledges it,
// repeats it at most twice.
void DeleteAfterAcknowledgement(const std::string& sCorrelationID,
                                const std::string& sResponseEndPoint);

// Sends "Data_Request.xml" to `SubmitToURL`, asking for every response held (the
// template's date range removed), and lists the answer.
void GetResponseList(FilingDialog& dialog);

// The text of the first key in the message's "Keys" element; empty when there is none.
std::string GetUTRFromXML(std::string_view xml);

// The data request without the stretch from "<StartDate>" through the next
// "</EndTime>", and the character after it when that is white space.
std::string WithoutDateRange(std::string_view request);
