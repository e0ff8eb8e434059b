// The filing dialog's data request: the responses the Gateway holds for the user.

#include "filing/converter/component_files.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "filing/gateway/credentials.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/error_stage.h"
#include "filing/gateway/filing_dialog.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/transport.h"
#include "filing/gateway/xml_file.h"

namespace {

constexpr std::string_view kRangeStart = "<StartDate>";
constexpr std::string_view kRangeEnd = "</EndTime>";

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// Cuts from the first start tag through the first end tag after it, together with one white-space
// character behind, and leaves the rest as it stands. With the range written as R, "A R B" becomes
// "A B".
std::string WithoutDateRange(std::string_view request) {
  std::string result(request);
  const std::size_t start = request.find(kRangeStart);
  if (start == std::string_view::npos) return result;
  const std::size_t end = request.find(kRangeEnd, start);
  // A range that is opened but not closed is left whole, as there is no telling where it ends.
  if (end == std::string_view::npos) return result;
  std::size_t after = end + kRangeEnd.size();
  // Only one character goes, so when CR LF follows the range, the LF remains.
  if (after < request.size() && IsWhiteSpace(request[after])) ++after;
  return result.erase(start, after - start);
}

void GetResponseList(FilingDialog& dialog) {
  Routine routine("GetResponseList", TopLevel::Yes);
  try {
    FilingDialogProperties& properties = dialog.Properties();
    // Read once, so that the request and its trace name the same user.
    const std::string userId = dialog.UserName();
    SetErrorStage(1);
    routine.Step("get data-request file path");
    const std::string path = ComponentFilePath("Data_Request.xml");
    routine.Step("get xml from " + QuoteText(path));
    std::string request = GetXMLFromFile(path);
    routine.Step("extract date and time elements");
    request = WithoutDateRange(request);
    routine.Step("insert userpin and password into XML");
    const std::string filled =
        FillCredentials(request, {userId, dialog.Password()}, properties.SubmitToURL);
    routine.Step("WriteTraceXML TransmitTR");
    // The trace is built from the unfilled request and is given no password, so the one just typed
    // does not come into it.
    WriteTraceXML("Tx_TR", FillCredentialsMasked(request, userId));
    routine.Step("UpdateProgress(3)");
    dialog.UpdateProgress(3, 0, 0);
    routine.Step("TransmitXML");
    const std::string answer = TransmitXML(filled, properties.SubmitToURL);
    routine.Step("UpdateProgress(0)");
    dialog.UpdateProgress(0, 0, 0);
    routine.Step("SetResponseList");
    SetResponseList(dialog, answer);
    routine.Step("WriteTraceXML ResponseTR");
    // Traced after the list is filled, so the user's list does not wait on the trace file.
    WriteTraceXML("Rx_TR", answer);
  } catch (...) {
    routine.ReportFailure();
  }
}
