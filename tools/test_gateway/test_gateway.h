#pragma once
// The loopback test Gateway: an HTTPS (or plain HTTP) server on 127.0.0.1, at a port the
// system picks, that plays the Government Gateway's GovTalk conversation by a Scenario
// and records every request it receives, so that tests can check the exact conversation.
//
// A submission gets a new CorrelationID and an acknowledgement naming the poll
// endpoint (Url("/poll")) and the poll interval; polls get acknowledgements until the
// scenario's count is used up, then its final answer, again for every later poll until
// the submission is deleted. Deletes are acknowledged as often as the scenario says,
// then answered finally. Data requests get the scenario's StatusRecords. GET of
// kStatisticsPath answers "OK"; GET of a scenario file answers its content. The
// scenario's dropped connections are turned away during the TLS handshake and
// recorded as requests of kind Dropped.

#include "tools/test_gateway/scenario.h"
#include "tools/test_gateway/test_certificates.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace test_gateway {

struct RecordedRequest {
  RequestKind kind = RequestKind::Unrecognised;
  std::string method;
  std::string target;  // path and query, as sent
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::chrono::steady_clock::time_point received;

  // The first header of that name, letter case ignored; empty when absent.
  std::string Header(std::string_view name) const;
};

class TestGateway {
 public:
  // Serves on its own threads from the moment the constructor returns.
  // Throws std::runtime_error when the certificates cannot be loaded or no port is free.
  TestGateway(Scenario scenario, const TestCertificates& certificates);
  // The same over plain HTTP, for the tests of what may travel unencrypted; a scenario
  // that drops connections is refused (std::invalid_argument).
  explicit TestGateway(Scenario scenario);
  ~TestGateway();
  TestGateway(const TestGateway&) = delete;
  TestGateway& operator=(const TestGateway&) = delete;

  int Port() const;
  // "https://127.0.0.1:<port>" (or "http://") followed by the path.
  std::string Url(std::string_view path) const;
  // Every request so far, oldest first.
  std::vector<RecordedRequest> Requests() const;

 private:
  class Server;
  std::unique_ptr<Server> server_;
};

}  // namespace test_gateway
