#pragma once
// What the loopback test Gateway answers during one run: how many acknowledgements
// come before the final answer, which final answer, the answers to data requests and
// the HTTP status of each kind of request.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test_gateway {

enum class RequestKind {
  Submission,    // Qualifier "request", Function "submit"
  Poll,          // Qualifier "poll", Function "submit"
  Deletion,      // Qualifier "request", Function "delete"
  DataRequest,   // Qualifier "request", Function "list"
  Unrecognised,  // any other POST, or a method the Gateway does not serve
  Statistics,    // GET of kStatisticsPath
  File,          // any other GET: one of the scenario's files
  Dropped,       // a connection turned away during the TLS handshake, before any request
};

inline constexpr const char* kStatisticsPath = "/zudavizi/zudavizi.asp";

struct GatewayError {
  std::string number;
  std::string location;  // empty: the error carries no Location element
  std::string text;
};

struct StatusRecord {
  std::string timestamp;
  std::string correlationId;
  std::string status;  // SUBMISSION_RESPONSE, SUBMISSION_ERROR, ...
};

enum class FinalAnswer { Accepted, Rejected, Broken };

// How every answer to a POST goes wrong on the wire, whatever the conversation says.
enum class Fault {
  None,
  DropMidAnswer,      // the connection closes after half of the announced body
  Stall,              // nothing is answered for Scenario::stall
  Html,               // an HTML error page in place of GovTalk
  EmptyBody,          // status 200 and no body
  HugeBody,           // the answer padded to kHugeBodyBytes
  LongCorrelationId,  // CorrelationIDs of kLongCorrelationIdLength characters
};

inline constexpr std::size_t kHugeBodyBytes = 40 * 1024 * 1024;
// Far past every bound a client of ours sets on what it takes: a template's 256 MiB.
inline constexpr std::size_t kOversizedFileBytes = std::size_t{1} << 30;
inline constexpr std::size_t kLongCorrelationIdLength = 1000;

struct Scenario {
  // Acknowledgements before the final answer: the submission's answer is the first,
  // each poll's the next. 0 answers the submission itself finally.
  int acknowledgements = 1;
  int pollInterval = 1;  // seconds, in every ResponseEndPoint
  // Delete requests of the run answered by an acknowledgement before deletes are
  // answered finally.
  int deleteAcknowledgements = 0;
  // Connections of the run turned away before a request could be sent on them.
  int droppedConnections = 0;
  FinalAnswer finalAnswer = FinalAnswer::Accepted;
  std::vector<GatewayError> errors;  // the rejection's, in order
  // A whole GovTalk document with a qualifier no client knows.
  std::string brokenAnswer =
      "<GovTalkMessage><Header><MessageDetails><Qualifier>resp</Qualifier></MessageDetails>"
      "</Header></GovTalkMessage>";
  std::vector<StatusRecord> statusRecords;  // the answer to every data request
  std::map<RequestKind, int> httpStatus;    // a kind not listed gets 200 (404 for a missing file)
  std::map<std::string, std::string> files;  // served on GET by path
  std::set<std::string> cutFiles;             // of those, the ones sent only half-way
  // Of those, the ones sent with no length, so that the connection's close ends them
  // (after half of them when they are cut).
  std::set<std::string> unannouncedFiles;
  // Of those, the ones whose content goes out over and over to kOversizedFileBytes,
  // made as it is sent.
  std::set<std::string> oversizedFiles;
  Fault fault = Fault::None;
  std::chrono::milliseconds stall{0};
  // Answers of these kinds, of any method, are held back for `stall` too.
  std::set<RequestKind> stalledKinds;
  // Answers of these kinds stop right after the line of their Qualifier element, no
  // length having been announced, and the connection closes.
  std::set<RequestKind> cutAfterQualifier;
};

// Reads a scenario from a text file of key=value lines ('#' starts a comment line):
//   acknowledgements=2          poll_interval=1
//   delete_acknowledgements=1   dropped_connections=1
//   final_answer=accepted|rejected|broken
//   error=NUMBER|LOCATION|TEXT  (one line per error; LOCATION may be empty)
//   broken_answer=TEXT
//   status_record=TIMESTAMP|CORRELATIONID|STATUS  (one line per record)
//   http_status.KIND=CODE       (KIND: submission, poll, deletion, data_request,
//                                unrecognised, statistics, file)
// Throws std::runtime_error naming the line of the first mistake.
Scenario ReadScenarioFile(const std::filesystem::path& file);

}  // namespace test_gateway
