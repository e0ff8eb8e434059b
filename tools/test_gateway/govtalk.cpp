/*
 * Turns the text of a request into header fields, sorts them into a RequestKind and composes the
 * answers. Reading is a plain text search through ElementText, without an XML parser. Every answer
 * function fills an Envelope and hands it to Write, which alone fixes the order of the elements.
 * Plain values are escaped by Element on the way in, while the endpoint, errors and body must
 * already be finished XML because Write inserts them as they are. No state is kept between calls.
 */
#include "tools/test_gateway/govtalk.h"

#include <algorithm>
#include <cctype>

namespace test_gateway {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Returns a view into the caller's text, so it is valid only as long as that text. Text of nothing
// but blanks gives an empty view; for " ab " first is 1 and the last non-blank is 2, giving two
// characters.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text of the first <name>...</name>, as written (entities stay encoded).
std::string ElementText(std::string_view message, std::string_view name) {
  // The tag must appear exactly like this: one with attributes or a namespace prefix is not
  // matched. The first match anywhere in the message wins, whether or not it lies in the header.
  std::string open = "<" + std::string(name) + ">";
  std::string close = "</" + std::string(name) + ">";
  size_t start = message.find(open);
  if (start == std::string_view::npos) return {};
  start += open.size();
  // The search starts behind the opening tag, so an earlier stray closing tag cannot match and the
  // length below cannot go negative.
  size_t end = message.find(close, start);
  if (end == std::string_view::npos) return {};
  return std::string(Trim(message.substr(start, end - start)));
}

// Works through the input one character at a time, so the ampersands it writes are not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c".
std::string Escape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Only the text is escaped. The name goes out unchanged and has to be a valid element name.
std::string Element(std::string_view name, std::string_view text) {
  return "<" + std::string(name) + ">" + Escape(text) + "</" + std::string(name) + ">\n";
}

std::string ResponseEndPoint(std::string_view endpoint, int pollInterval) {
  // PollInterval stays the last attribute: clients read its value up to the ">".
  return "<ResponseEndPoint PollInterval=\"" + std::to_string(pollInterval) + "\">" + Escape(endpoint) +
         "</ResponseEndPoint>\n";
}

// The views borrow from the caller and need to last only until Write returns. The answer functions
// fill the fields by position, so reordering them here would silently swap values of the same
// type.
struct Envelope {
  std::string_view messageClass;
  std::string_view qualifier;
  std::string_view function;
  std::string_view correlationId;
  std::string endpoint;  // a whole ResponseEndPoint element, or empty
  std::string errors;    // a whole GovTalkErrors element, or empty
  std::string body;
};

// The endpoint and errors bring their own line ends, so an empty one leaves no blank line behind.
std::string Write(const Envelope& envelope) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">\n" +
         Element("EnvelopeVersion", "2.0") + "<Header>\n<MessageDetails>\n" +
         Element("Class", envelope.messageClass) + Element("Qualifier", envelope.qualifier) +
         Element("Function", envelope.function) + Element("CorrelationID", envelope.correlationId) +
         envelope.endpoint + Element("Transformation", "XML") + "</MessageDetails>\n</Header>\n"
         "<GovTalkDetails>\n<Keys/>\n" + envelope.errors + "</GovTalkDetails>\n<Body>\n" + envelope.body +
         "</Body>\n</GovTalkMessage>\n";
}

}  // namespace

// The qualifier and function are lowered because ClassifyRequest compares them with lower-case
// words. The class and correlation ID keep their case, and the class is echoed in the answers.
GovTalkHeader ReadGovTalkHeader(std::string_view message) {
  return {ElementText(message, "Class"), Lower(ElementText(message, "Qualifier")),
          Lower(ElementText(message, "Function")), ElementText(message, "CorrelationID")};
}

// Both fields have to match: "list" with "poll" is Unrecognised. Statistics, File and Dropped are
// never returned, since no header stands for them.
RequestKind ClassifyRequest(const GovTalkHeader& header) {
  if (header.function == "submit" && header.qualifier == "request") return RequestKind::Submission;
  if (header.function == "submit" && header.qualifier == "poll") return RequestKind::Poll;
  if (header.function == "delete" && header.qualifier == "request") return RequestKind::Deletion;
  if (header.function == "list" && header.qualifier == "request") return RequestKind::DataRequest;
  return RequestKind::Unrecognised;
}

std::string AcknowledgementAnswer(const GovTalkHeader& request, std::string_view correlationId,
                                  std::string_view endpoint, int pollInterval) {
  return Write({request.messageClass, "acknowledgement", request.function, correlationId,
                ResponseEndPoint(endpoint, pollInterval), "", ""});
}

std::string ResponseAnswer(const GovTalkHeader& request, std::string_view correlationId,
                           std::string_view endpoint, int pollInterval) {
  // Only a submission gets a success body; for any other function, such as "delete", the body
  // stays empty.
  std::string body = request.function == "submit"
                         ? "<SuccessResponse>\n<Message>Thank you for your submission</Message>\n</SuccessResponse>\n"
                         : "";
  return Write({request.messageClass, "response", request.function, correlationId,
                ResponseEndPoint(endpoint, pollInterval), "", body});
}

// The errors are written in the order given. An empty vector still yields a GovTalkErrors element,
// with nothing in it.
std::string ErrorAnswer(const GovTalkHeader& request, std::string_view correlationId,
                        std::string_view endpoint, int pollInterval,
                        const std::vector<GatewayError>& errors) {
  std::string list = "<GovTalkErrors>\n";
  for (const GatewayError& error : errors) {
    list += "<Error>\n" + Element("RaisedBy", "Department") + Element("Number", error.number) +
            Element("Type", "business") + Element("Text", error.text);
    if (!error.location.empty()) list += Element("Location", error.location);
    list += "</Error>\n";
  }
  list += "</GovTalkErrors>\n";
  return Write({request.messageClass, "error", request.function, correlationId,
                ResponseEndPoint(endpoint, pollInterval), list, ""});
}

// The function is always "list" and the correlation ID element is left empty, because each record
// carries its own. No records give an empty StatusReport.
std::string ListAnswer(const GovTalkHeader& request, std::string_view endpoint, int pollInterval,
                       const std::vector<StatusRecord>& records) {
  std::string report = "<StatusReport>\n";
  for (const StatusRecord& record : records) {
    report += "<StatusRecord>\n" + Element("TimeStamp", record.timestamp) +
              Element("CorrelationID", record.correlationId) + Element("Status", record.status) +
              "</StatusRecord>\n";
  }
  report += "</StatusReport>\n";
  return Write({request.messageClass, "response", "list", "", ResponseEndPoint(endpoint, pollInterval), "",
                report});
}

}  // namespace test_gateway
