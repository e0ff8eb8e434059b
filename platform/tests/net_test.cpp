/*
 * Drives HttpRequest and the Internet calls against a gateway run by the test itself over TLS, and
 * checks both ends: what the caller gets back and what the gateway recorded. The fixture makes the
 * certificates once and names their authority in an environment variable before each test, so a
 * test can withdraw trust by unsetting it. Listeners that never answer stand in for stalled
 * servers and proxies. A scenario, set before its gateway is built, decides how the gateway
 * answers.
 */
#include "platform/net/curl_transfer.h"
#include "platform/net/http_request.h"
#include "platform/net/transport.h"
#include "platform/net/wininet.h"
#include "platform/tests/scoped_variable.h"
#include "tools/test_gateway/temp_folder.h"
#include "tools/test_gateway/test_gateway.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace test_gateway;
using net::HttpRequest;
using net::InternetCloseHandle;
using net::InternetOpenA;
using net::InternetOpenUrlA;
using net::InternetReadFile;
using net::NetError;
using net::NetResult;

namespace {

// Names a file of further certificate authorities to trust; without it the test gateway's
// certificate is refused.
constexpr const char* kCaVariable = "LOMUX_EXTRA_CA_FILE";

// A GovTalk request as the filing component writes one; the body carries UTF-8 and an
// entity so that any re-encoding on the way would show.
std::string GovTalkRequest(std::string_view qualifier, std::string_view function,
                           std::string_view correlationId = "") {
  // The last literal is split before the 5 because a hex escape takes every hex digit that
  // follows, and \xA35 would be one character too large for a byte.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><Header><MessageDetails>"
         "<Class>HMRC-SA-SA100</Class><Qualifier>" + std::string(qualifier) + "</Qualifier><Function>" +
         std::string(function) + "</Function><CorrelationID>" + std::string(correlationId) +
         "</CorrelationID></MessageDetails></Header><Body>caf\xC3\xA9 &amp; \xC2\xA3" "5</Body></GovTalkMessage>";
}

// Gives the raw text of the first element whose tag starts with the name, so attributes are
// allowed but entities stay encoded. An absent element gives an empty string, and one without its
// end tag gives the rest of the text, since substr cuts the count to what is there.
std::string ElementText(const std::string& xml, const std::string& name) {
  size_t start = xml.find("<" + name);
  if (start == std::string::npos) return {};
  start = xml.find('>', start) + 1;
  return xml.substr(start, xml.find("</" + name + ">", start) - start);
}

// The search resumes one character after each match, so overlapping matches count too.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Posts a message the way the filing component does.
NetResult Post(HttpRequest& request, const std::string& url, const std::string& body) {
  // Each step runs only if the one before succeeded, so the result is that of the first failure.
  // Opening again lets one request object serve several messages.
  NetResult result = request.Open("POST", url);
  if (result.Succeeded()) result = request.SetRequestHeader("Content-type", "text/xml");
  if (result.Succeeded()) result = request.Send(body);
  return result;
}

// This process's resident memory in bytes: "VmRSS" now, or "VmHWM", the peak since the
// last StartNewPeak.
std::uint64_t ResidentBytes(std::string_view field) {
  // The kernel writes such lines as "VmRSS:     2048 kB"; stoull skips the blanks and stops before
  // the unit, and 2048 becomes 2097152 bytes. The colon check keeps a field from matching a longer
  // name. A field that is not found gives 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line[field.size()] == ':') {
      return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
  }
  return 0;
}

// On Linux, writing 5 here sets the peak back to the present resident size. The temporary stream
// is closed at the end of the statement, so the write has happened on return.
void StartNewPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A loopback socket that takes connections into its backlog but never answers; what
// they sent can be read afterwards.
class SilentListener {
 public:
  explicit SilentListener(const char* address = "127.0.0.1") {
    // Non-blocking, so that accepting in Received returns at once when no connection is waiting.
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in bound{};
    // The port stays 0, which lets the system choose a free one; getsockname then tells which.
    bound.sin_family = AF_INET;
    inet_pton(AF_INET, address, &bound.sin_addr);
    socklen_t length = sizeof bound;
    bind(socket_, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
    // The kernel completes connections into the backlog by itself, so a client connects normally
    // and then waits for an answer that never comes.
    listen(socket_, 4);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.sin_port);
  }
  ~SilentListener() { close(socket_); }
  int Port() const { return port_; }

  // Takes every waiting connection and all that has arrived on it, then closes it. Neither loop
  // blocks: an empty backlog ends the outer one, and an empty or closed connection the inner one.
  // What is returned has been consumed, so a second call gives only what came since. Call it once
  // the client has finished sending.
  std::string Received() const {
    std::string received;
    for (int connection; (connection = accept4(socket_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;
         close(connection)) {
      char buffer[4096];
      for (ssize_t count; (count = recv(connection, buffer, sizeof buffer, 0)) > 0;) {
        received.append(buffer, static_cast<size_t>(count));
      }
    }
    return received;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
};

class NetTest : public ::testing::Test {
 protected:
  // The certificates are made once for all the tests, in a folder kept until the last has run.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempFolder>("lomux-net-test");
    certificates_ = MakeTestCertificates(folder_->Path());
  }
  static void TearDownTestSuite() { folder_.reset(); }
  // Set afresh for each test, because some tests unset it or point it elsewhere.
  void SetUp() override { setenv(kCaVariable, certificates_.caFile.c_str(), 1); }
  void TearDown() override { unsetenv(kCaVariable); }

  inline static std::unique_ptr<TempFolder> folder_;
  inline static TestCertificates certificates_;
};

TEST_F(NetTest, PostReachesTheGatewayOverVerifiedTls) {
  TestGateway gateway({}, certificates_);
  const std::string submission = GovTalkRequest("request", "submit");
  HttpRequest request;
  NetResult result = Post(request, gateway.Url("/submission/ggsubmission.asp"), submission);

  ASSERT_TRUE(result.Succeeded()) << result.message;
  EXPECT_EQ(request.Status(), 200);
  EXPECT_EQ(request.StatusText(), "OK");
  // Header names are matched without regard to case, and an absent header reads as empty.
  EXPECT_EQ(request.GetResponseHeader("CONTENT-type"), "text/xml");
  EXPECT_EQ(request.GetResponseHeader("X-Absent"), "");
  EXPECT_EQ(ElementText(request.ResponseText(), "Qualifier"), "acknowledgement");
  std::vector<RecordedRequest> recorded = gateway.Requests();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].kind, RequestKind::Submission);
  EXPECT_EQ(recorded[0].method, "POST");
  EXPECT_EQ(recorded[0].target, "/submission/ggsubmission.asp");
  // The whole list is compared, so a header added on the way, such as Expect or User-Agent, fails
  // the test just as a missing one does.
  const std::vector<std::pair<std::string, std::string>> kSentHeaders = {
      {"Accept", "*/*"},
      {"Content-Length", std::to_string(submission.size())},
      {"Content-type", "text/xml"},
      {"Host", "127.0.0.1:" + std::to_string(gateway.Port())},
  };
  EXPECT_EQ(recorded[0].headers, kSentHeaders);
  EXPECT_EQ(recorded[0].body, submission);
}

TEST_F(NetTest, UntrustedOrMisnamedServerIsATlsFailure) {
  struct Case {
    bool trustTestCa;
    const char* host;
  };
  // The IPv4-mapped IPv6 address reaches the same server under a name its certificate
  // does not carry.
  const Case kCases[] = {{false, "127.0.0.1"}, {false, "localhost"}, {true, "[::ffff:127.0.0.1]"}};
  TestGateway gateway({}, certificates_);
  for (const Case& c : kCases) {
    // Trust is withdrawn for this turn only and given back at its end, so the variable must be
    // read anew for each request.
    if (!c.trustTestCa) unsetenv(kCaVariable);
    HttpRequest request;
    std::string url = "https://" + std::string(c.host) + ":" + std::to_string(gateway.Port()) + "/s";
    NetResult result = Post(request, url, GovTalkRequest("request", "submit"));
    EXPECT_EQ(result.error, NetError::TlsFailure) << c.host << ": " << result.message;
    EXPECT_NE(result.message.find("certificate"), std::string::npos) << result.message;
    // No answer was received, so there is no status, although the server itself was reached.
    EXPECT_EQ(request.Status(), 0);
    setenv(kCaVariable, certificates_.caFile.c_str(), 1);
  }
  // The handshake fails before the request is written, so the gateway has nothing to record.
  EXPECT_TRUE(gateway.Requests().empty());
}

TEST_F(NetTest, UnreadableExtraCaFileIsATlsFailure) {
  TestGateway gateway({}, certificates_);
  // Nothing creates this file. The error must name it, so that a wrong setting can be told from a
  // bad server certificate.
  std::string missing = (folder_->Path() / "missing.pem").string();
  setenv(kCaVariable, missing.c_str(), 1);
  HttpRequest request;
  NetResult result = Post(request, gateway.Url("/s"), GovTalkRequest("request", "submit"));
  EXPECT_EQ(result.error, NetError::TlsFailure);
  EXPECT_NE(result.message.find(missing), std::string::npos) << result.message;
}

TEST_F(NetTest, ErrorStatusStillGivesTheBody) {
  Scenario scenario;
  // An error status is an answer like any other: the exchange succeeds, and the caller learns of
  // the 500 from Status and can still read the body.
  scenario.httpStatus[RequestKind::Submission] = 500;
  TestGateway gateway(scenario, certificates_);
  HttpRequest request;
  NetResult result = Post(request, gateway.Url("/s"), GovTalkRequest("request", "submit"));

  ASSERT_TRUE(result.Succeeded()) << result.message;
  EXPECT_EQ(request.Status(), 500);
  EXPECT_EQ(request.StatusText(), "Internal Server Error");
  EXPECT_EQ(ElementText(request.ResponseText(), "Qualifier"), "acknowledgement");
}

TEST_F(NetTest, RefusedConnectionIsReportedAsSuch) {
  // The temporary listener is destroyed at the end of this statement, which leaves a port that was
  // free a moment ago and that nobody listens on.
  int closedPort = SilentListener().Port();
  HttpRequest request;
  NetResult result = Post(request, "https://127.0.0.1:" + std::to_string(closedPort) + "/s", "x");
  EXPECT_EQ(result.error, NetError::ConnectionRefused) << result.message;
  EXPECT_NE(result.message.find("refused"), std::string::npos) << result.message;
}

TEST_F(NetTest, StalledServerTimesOutWithinTheLimit) {
  SilentListener listener;
  // Over http the wait is for the answer to a request already sent; over https it is already for
  // the server's part of the handshake.
  for (const char* scheme : {"http", "https"}) {
    HttpRequest request;
    // The first limit is far longer than the test allows, so finishing within 5 seconds shows that
    // the 300 milliseconds ended the wait, and the lower bound shows that nothing gave up sooner.
    request.SetTimeouts({std::chrono::seconds(30), std::chrono::milliseconds(300)});
    auto start = std::chrono::steady_clock::now();
    NetResult result = Post(request, std::string(scheme) + "://127.0.0.1:" + std::to_string(listener.Port()), "x");
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result.error, NetError::Timeout) << scheme << ": " << result.message;
    EXPECT_GE(elapsed, std::chrono::milliseconds(300)) << scheme;
    EXPECT_LT(elapsed, std::chrono::seconds(5)) << scheme;
  }
}

// A proxy named in the environment never sees what may go in clear to this machine,
// and no_proxy means what it means to libcurl.
TEST_F(NetTest, ProxyIsSkippedForLoopbackHostsAndAsNoProxySays) {
  // One proxy serves all the cases; reading it with Received after each leaves it empty for the
  // next.
  SilentListener proxy;
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.Port());
  struct Case {
    std::vector<std::pair<std::string, std::string>> variables;
    const char* url;  // $ stands for the server's port
    const char* serverAddress;
    bool proxied;
  };
  // [::ffff:127.0.0.1] reaches this machine but is not written as a loopback address.
  const Case kCases[] = {
      {{{"http_proxy", proxyUrl}}, "http://127.0.0.2:$/submission/ggsubmission.asp", "127.0.0.2", false},
      {{{"ALL_PROXY", proxyUrl}}, "http://127.1.2.3:$/submission/ggsubmission.asp", "127.1.2.3", false},
      {{{"http_proxy", proxyUrl}}, "http://0177.0.0.2:$/submission/ggsubmission.asp", "127.0.0.2", false},
      {{{"https_proxy", proxyUrl}, {"no_proxy", "*"}}, "https://[::ffff:127.0.0.1]:$/s", "127.0.0.1", false},
      {{{"https_proxy", proxyUrl}, {"no_proxy", ""}, {"NO_PROXY", "*"}}, "https://[::ffff:127.0.0.1]:$/s",
       "127.0.0.1", false},
      {{{"https_proxy", proxyUrl}, {"no_proxy", "elsewhere.example"}}, "https://[::ffff:127.0.0.1]:$/s",
       "127.0.0.1", true},
  };
  // Each case expects the bytes at exactly one of the two listeners. The host 0177.0.0.2 has its
  // first part in octal, 1 * 64 + 7 * 8 + 7 = 127, so it is a loopback address too.
  for (const Case& c : kCases) {
    SilentListener server(c.serverAddress);
    std::string url = c.url;
    url.replace(url.find('$'), 1, std::to_string(server.Port()));
    // A deque builds its elements in place and never moves them as it grows, so the type need not
    // be movable as a vector would demand. The variables live to the end of this turn, and so
    // through the request.
    std::deque<ScopedVariable> variables;
    for (const auto& [name, value] : c.variables) variables.emplace_back(name.c_str(), value);
    HttpRequest request;
    request.SetTimeouts({std::chrono::seconds(30), std::chrono::milliseconds(300)});
    // The result is ignored: neither listener answers, so the request fails either way, and only
    // who received something matters.
    Post(request, url, GovTalkRequest("request", "submit"));

    const std::string atProxy = proxy.Received();
    // Even https leaves a trace: the proxy gets a request for a tunnel, and a server reached
    // directly gets the first bytes of the handshake.
    EXPECT_EQ(!atProxy.empty(), c.proxied) << url << " proxy received:\n" << atProxy;
    EXPECT_EQ(server.Received().empty(), c.proxied) << url;
  }
}

// A peer that sends far more than any answer costs no more than the largest answer.
TEST_F(NetTest, AnAnswerPastTheLargestIsRefusedAsItArrives) {
  Scenario scenario;
  for (const char* path : {"/announced", "/unannounced"}) {
    scenario.files[path] = GovTalkRequest("request", "submit");
    scenario.oversizedFiles.insert(path);
  }
  // Both files are oversized, but this one is sent without its length, so the client can find out
  // only by counting what arrives.
  scenario.unannouncedFiles.insert("/unannounced");
  TestGateway gateway(scenario, certificates_);
  const struct {
    const char* path;
    std::uint64_t peakGrowthBelow;
  } kCases[] = {
      // Refused by its length, before any of the body.
      {"/announced", net::kMaxAnswerBytes},
      // Taken up to the largest answer; the earlier copies of a growing body, which a
      // sanitizer keeps a while, take as much again and more. Far from what was sent.
      {"/unannounced", kOversizedFileBytes / 2},
  };
  for (const auto& c : kCases) {
    // Without a new peak, an earlier test that used more memory would hide or inflate the growth
    // of this request. The order matters: reset the peak, note the present size, run the exchange,
    // then read the peak.
    StartNewPeak();
    const std::uint64_t before = ResidentBytes("VmRSS");
    HttpRequest request;
    NetResult result = request.Open("GET", gateway.Url(c.path));
    if (result.Succeeded()) result = request.Send();
    const std::uint64_t peakGrowth = ResidentBytes("VmHWM") - before;

    EXPECT_EQ(result.error, NetError::AnswerTooLarge) << c.path << ": " << result.message;
    EXPECT_NE(result.message.find("the answer was too large"), std::string::npos) << result.message;
    // A refused answer leaves nothing half filled: neither the status nor the part of the body
    // that had arrived is shown.
    EXPECT_EQ(request.Status(), 0) << c.path;
    EXPECT_TRUE(request.ResponseText().empty()) << c.path;
    EXPECT_LT(peakGrowth, c.peakGrowthBelow) << c.path;
  }
}

TEST_F(NetTest, BadRequestsAreRefusedBeforeAnythingIsSent) {
  struct Case {
    const char* method;
    std::string url;
    const char* headerName;
    const char* headerValue;
  };
  TestGateway gateway({}, certificates_);
  // Each row spoils one thing and keeps the rest valid: the method, the scheme, the form of the
  // URL, a space in its path, a space in a header name. The last value holds a line break, which
  // would otherwise add a second header to the request.
  const Case kCases[] = {
      {"PUT", gateway.Url("/s"), "Content-type", "text/xml"},
      {"POST", "ftp://127.0.0.1/s", "Content-type", "text/xml"},
      {"POST", "not a url", "Content-type", "text/xml"},
      {"POST", gateway.Url("/a b"), "Content-type", "text/xml"},
      {"POST", gateway.Url("/s"), "Content type", "text/xml"},
      {"POST", gateway.Url("/s"), "Content-type", "text/xml\r\nX-Injected: 1"},
  };
  for (const Case& c : kCases) {
    HttpRequest request;
    // The steps are written out because Post fixes the method and the header. Whichever step
    // refuses, its result is the one checked, so a fault may be found at any of the three.
    NetResult result = request.Open(c.method, c.url);
    if (result.Succeeded()) result = request.SetRequestHeader(c.headerName, c.headerValue);
    if (result.Succeeded()) result = request.Send("x");
    EXPECT_EQ(result.error, NetError::InvalidRequest) << c.method << " " << c.url << " " << c.headerName;
    EXPECT_FALSE(result.message.empty());
  }
  // Sending without opening first is refused as an invalid request as well.
  HttpRequest unopened;
  EXPECT_EQ(unopened.Send("x").error, NetError::InvalidRequest);
  EXPECT_TRUE(gateway.Requests().empty());
}

// An installed transport sees the whole request and answers it; nothing reaches the
// network until libcurl is put back.
TEST_F(NetTest, AnInstalledTransportTakesEveryRequest) {
  // Keeps a copy of each request and gives a fixed answer of status, status text and body; the
  // empty result it returns counts as success.
  struct Answering final : net::Transport {
    NetResult Exchange(const net::OutgoingRequest& request, net::IncomingAnswer& answer) override {
      seen.push_back(request);
      answer = {202, "Accepted", "<stub/>"};
      return {};
    }
    std::vector<net::OutgoingRequest> seen;
  } transport;
  // A real gateway stands at the URL used, so a request that slipped past the installed transport
  // would be recorded there.
  TestGateway gateway({}, certificates_);
  net::SetTransport(&transport);
  HttpRequest request;
  ASSERT_TRUE(request.Open("POST", gateway.Url("/s")).Succeeded());
  ASSERT_TRUE(request.SetRequestHeader("Content-type", "text/xml").Succeeded());
  ASSERT_TRUE(request.Send("<a/>").Succeeded());
  // The answer belongs to the request object and can be read after the transport has been taken
  // out.
  net::SetTransport(nullptr);
  EXPECT_EQ(request.Status(), 202);
  EXPECT_EQ(request.StatusText(), "Accepted");
  EXPECT_EQ(request.ResponseText(), "<stub/>");
  ASSERT_EQ(transport.seen.size(), 1u);
  EXPECT_EQ(transport.seen[0].method, "POST");
  EXPECT_EQ(transport.seen[0].url, gateway.Url("/s"));
  // The transport gets each header as one "name: value" string, and only those that the caller
  // set.
  EXPECT_EQ(transport.seen[0].headers, std::vector<std::string>{"Content-type: text/xml"});
  EXPECT_EQ(transport.seen[0].body, "<a/>");
  EXPECT_TRUE(gateway.Requests().empty());

  // The same request object is opened again, and this time the gateway records it while the stub's
  // count stays at 1.
  ASSERT_TRUE(request.Open("GET", gateway.Url(kStatisticsPath)).Succeeded());
  ASSERT_TRUE(request.Send().Succeeded());
  EXPECT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(transport.seen.size(), 1u);
}

// Walks a submission through its whole life. Two acknowledgements are asked for: the submission
// gets the first, the first poll the second, and the second poll the response. Deleting then gives
// another response, which makes four answers to four requests.
TEST_F(NetTest, SubmissionIsAcknowledgedPolledAnsweredAndDeleted) {
  Scenario scenario;
  scenario.acknowledgements = 2;
  scenario.pollInterval = 7;
  TestGateway gateway(scenario, certificates_);
  HttpRequest request;
  ASSERT_TRUE(Post(request, gateway.Url("/submission/ggsubmission.asp"), GovTalkRequest("request", "submit"))
                  .Succeeded());
  std::vector<std::string> qualifiers = {ElementText(request.ResponseText(), "Qualifier")};
  const std::string correlationId = ElementText(request.ResponseText(), "CorrelationID");
  EXPECT_NE(request.ResponseText().find("PollInterval=\"7\""), std::string::npos);
  // The limit of five answers ends the loop if the gateway never gives a final one.
  while (qualifiers.back() == "acknowledgement" && qualifiers.size() < 5) {
    // The address to poll comes from the answer before, as the protocol asks. It is copied out of
    // the response before Post opens the same request again.
    ASSERT_TRUE(Post(request, ElementText(request.ResponseText(), "ResponseEndPoint"),
                     GovTalkRequest("poll", "submit", correlationId))
                    .Succeeded());
    qualifiers.push_back(ElementText(request.ResponseText(), "Qualifier"));
  }
  // A deletion is a message of the "request" kind with the function "delete"; the correlation
  // number ties it to the submission.
  ASSERT_TRUE(Post(request, gateway.Url("/poll"), GovTalkRequest("request", "delete", correlationId)).Succeeded());
  qualifiers.push_back(ElementText(request.ResponseText(), "Qualifier"));

  EXPECT_EQ(qualifiers, (std::vector<std::string>{"acknowledgement", "acknowledgement", "response", "response"}));
  const RequestKind kExpected[] = {RequestKind::Submission, RequestKind::Poll, RequestKind::Poll,
                                   RequestKind::Deletion};
  std::vector<RecordedRequest> recorded = gateway.Requests();
  ASSERT_EQ(recorded.size(), std::size(kExpected));
  EXPECT_EQ(recorded[0].target, "/submission/ggsubmission.asp");
  for (size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(recorded[i].kind, kExpected[i]) << i;
    // The submission has no correlation number yet; all that follows goes to the polling address
    // and carries the number given in the first answer.
    if (i > 0) {
      EXPECT_EQ(recorded[i].target, "/poll") << i;
      EXPECT_EQ(ElementText(recorded[i].body, "CorrelationID"), correlationId) << i;
      EXPECT_LE(recorded[i - 1].received, recorded[i].received) << i;
    }
  }
}

TEST_F(NetTest, FinalAnswerFollowsTheScenario) {
  struct Case {
    FinalAnswer answer;
    std::vector<std::string> expectedParts;
  };
  const Case kCases[] = {
      {FinalAnswer::Accepted, {"<Qualifier>response</Qualifier>", "<Function>submit</Function>"}},
      {FinalAnswer::Rejected,
       {"<Qualifier>error</Qualifier>", "<Number>3001</Number>", "<Location>/IRenvelope/UTR</Location>",
        "<Text>Invalid tax reference</Text>", "<Number>3002</Number>", "<Text>Box 3 &amp; box 4 differ</Text>"}},
      {FinalAnswer::Broken, {"<Qualifier>resp"}},
  };
  for (const Case& c : kCases) {
    Scenario scenario;
    // With no acknowledgements the submission itself is answered with the final answer, so no
    // polling is needed.
    scenario.acknowledgements = 0;
    scenario.finalAnswer = c.answer;
    scenario.errors = {{"3001", "/IRenvelope/UTR", "Invalid tax reference"}, {"3002", "", "Box 3 & box 4 differ"}};
    TestGateway gateway(scenario, certificates_);
    HttpRequest request;
    ASSERT_TRUE(Post(request, gateway.Url("/s"), GovTalkRequest("request", "submit")).Succeeded());
    for (const std::string& part : c.expectedParts) {
      EXPECT_NE(request.ResponseText().find(part), std::string::npos) << part << " in\n" << request.ResponseText();
    }
    // The second error has an empty location, so only the first may give a Location element.
    if (c.answer == FinalAnswer::Rejected) {
      EXPECT_EQ(Count(request.ResponseText(), "<Location>"), 1);
    }
    // The broken answer is cut off inside an element, yet it arrives whole and the exchange
    // succeeds: the request passes the text on without judging its XML.
    if (c.answer == FinalAnswer::Broken) {
      EXPECT_EQ(request.ResponseText(), scenario.brokenAnswer);
    }
  }
}

TEST_F(NetTest, DataRequestListsTheStatusRecords) {
  Scenario scenario;
  scenario.statusRecords = {{"2004-01-31T10:15:00.123", "AB12", "SUBMISSION_RESPONSE"},
                            {"2004-01-30T09:00:00", "CD34", "SUBMISSION_ERROR"}};
  TestGateway gateway(scenario, certificates_);
  HttpRequest request;
  ASSERT_TRUE(Post(request, gateway.Url("/submission/ggsubmission.asp"), GovTalkRequest("request", "list"))
                  .Succeeded());
  const std::string& answer = request.ResponseText();
  EXPECT_EQ(ElementText(answer, "Qualifier"), "response");
  EXPECT_EQ(ElementText(answer, "Function"), "list");
  EXPECT_EQ(ElementText(answer, "ResponseEndPoint"), gateway.Url("/poll"));
  EXPECT_EQ(Count(answer, "<StatusRecord>"), 2);
  // The three elements are sought as one run of text, so the number and the status must belong to
  // the same record as the time.
  EXPECT_NE(answer.find("<TimeStamp>2004-01-31T10:15:00.123</TimeStamp>\n<CorrelationID>AB12</CorrelationID>\n"
                        "<Status>SUBMISSION_RESPONSE</Status>"),
            std::string::npos)
      << answer;
  EXPECT_EQ(gateway.Requests().at(0).kind, RequestKind::DataRequest);
}

TEST_F(NetTest, UnknownRequestsGetAGovTalkErrorAndAreRecorded) {
  // The second body starts with a zero byte, so its length is given: 2 bytes and the 11 of
  // "<Qualifier>". Without it the string would end before its first character. The third is a
  // well-formed poll for a number that was never issued.
  const std::string kBodies[] = {"", std::string("\0\xFF<Qualifier>", 13), GovTalkRequest("poll", "submit", "NOSUCHID")};
  TestGateway gateway({}, certificates_);
  for (const std::string& body : kBodies) {
    HttpRequest request;
    ASSERT_TRUE(Post(request, gateway.Url("/s"), body).Succeeded());
    EXPECT_EQ(request.Status(), 200);
    EXPECT_EQ(ElementText(request.ResponseText(), "Qualifier"), "error");
  }
  std::vector<RecordedRequest> recorded = gateway.Requests();
  ASSERT_EQ(recorded.size(), std::size(kBodies));
  // The body must come through byte for byte, including the zero and a byte that is not valid
  // UTF-8.
  EXPECT_EQ(recorded[1].body, kBodies[1]);
  EXPECT_EQ(recorded[2].kind, RequestKind::Poll);
}

TEST_F(NetTest, StatisticsPageAnswersAGet) {
  TestGateway gateway({}, certificates_);
  HttpRequest request;
  ASSERT_TRUE(request.Open("GET", gateway.Url("/zudavizi/zudavizi.asp?rs=0&sw=Lomux%206.0")).Succeeded());
  ASSERT_TRUE(request.Send().Succeeded());
  EXPECT_EQ(request.Status(), 200);
  std::vector<RecordedRequest> recorded = gateway.Requests();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].kind, RequestKind::Statistics);
  EXPECT_EQ(recorded[0].method, "GET");
  // The query and its %20 reach the server as written, neither decoded nor encoded again.
  EXPECT_EQ(recorded[0].target, "/zudavizi/zudavizi.asp?rs=0&sw=Lomux%206.0");
}

TEST_F(NetTest, ScenarioFileIsReadAndItsMistakesAreNamed) {
  auto readText = [](const std::string& text) {
    std::filesystem::path file = folder_->Path() / "scenario.txt";
    // Each call overwrites the same file, and the temporary stream is closed by the end of the
    // statement, so the reader finds the text complete.
    std::ofstream(file) << text;
    return ReadScenarioFile(file);
  };
  // The first line is a comment with a Windows line end, which must be accepted. The error's
  // middle field is left empty, which means no location and not a missing field.
  Scenario scenario = readText(
      "# two polls, then a rejection\r\nacknowledgements=2\npoll_interval=5\nfinal_answer=rejected\n"
      "error=3001||Invalid tax reference\nstatus_record=2004-01-31T10:15:00|AB12|SUBMISSION_ERROR\n"
      "http_status.poll=503\n");
  EXPECT_EQ(scenario.acknowledgements, 2);
  EXPECT_EQ(scenario.pollInterval, 5);
  EXPECT_EQ(scenario.finalAnswer, FinalAnswer::Rejected);
  ASSERT_EQ(scenario.errors.size(), 1u);
  EXPECT_EQ(scenario.errors[0].location, "");
  EXPECT_EQ(scenario.errors[0].text, "Invalid tax reference");
  ASSERT_EQ(scenario.statusRecords.size(), 1u);
  EXPECT_EQ(scenario.statusRecords[0].correlationId, "AB12");
  EXPECT_EQ(scenario.httpStatus.at(RequestKind::Poll), 503);

  // In turn: a negative count, characters after a number, an unknown answer, an error with two
  // fields for three, an unknown kind of request, a status too small, an unknown key and a line
  // without an equals sign.
  const char* kMistakes[] = {"acknowledgements=-1", "poll_interval=2x", "final_answer=maybe", "error=3001|text",
                             "http_status.upload=200", "http_status.poll=99", "colour=blue", "no equals sign"};
  for (const char* mistake : kMistakes) {
    try {
      // The sound first line puts the mistake on the second, so the message must count lines from
      // 1 to name it rightly.
      readText(std::string("acknowledgements=1\n") + mistake + "\n");
      ADD_FAILURE() << mistake;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("scenario.txt:2: "), std::string::npos) << error.what();
    }
  }
}

TEST_F(NetTest, InternetCallsDownloadAFileInPieces) {
  std::string content;
  // As 7 and 256 share no factor, all 256 byte values occur before the pattern repeats, zero and
  // line ends among them; i = 37 gives 259 % 256 = 3. A download that treated the file as text
  // would differ.
  for (int i = 0; i < 70000; ++i) content += static_cast<char>(i * 7 % 256);
  Scenario scenario;
  scenario.files["/forms/sa100.bin"] = content;
  TestGateway gateway(scenario, certificates_);

  HINTERNET session = InternetOpenA("Lomux", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  HINTERNET file = InternetOpenUrlA(session, gateway.Url("/forms/sa100.bin").c_str(), nullptr, 0, 0, 0);
  ASSERT_NE(file, nullptr);
  std::string downloaded;
  // Much smaller than the file: 70000 bytes need at least 18 reads, 17 full ones and 368 bytes
  // more. The end shows as a read that succeeds with 0 bytes, so the loop tests both the result
  // and the count.
  char buffer[4096];
  DWORD read = 0;
  while (InternetReadFile(file, buffer, sizeof buffer, &read) && read != 0) downloaded.append(buffer, read);

  EXPECT_EQ(read, 0u);
  EXPECT_EQ(downloaded, content);
  EXPECT_EQ(InternetCloseHandle(file), TRUE);
  EXPECT_EQ(InternetCloseHandle(session), TRUE);
  // A closed handle is remembered as invalid: closing it again or reading from it fails and does
  // not touch freed memory.
  EXPECT_EQ(InternetCloseHandle(file), FALSE);
  EXPECT_EQ(InternetReadFile(file, buffer, sizeof buffer, &read), FALSE);
  // The many reads are served by one request, and the name given to InternetOpenA goes out as its
  // User-Agent.
  ASSERT_EQ(gateway.Requests().size(), 1u);
  EXPECT_EQ(gateway.Requests()[0].Header("User-Agent"), "Lomux");
}

TEST_F(NetTest, InternetCallsRefuseAnUntrustedServer) {
  Scenario scenario;
  scenario.files["/f"] = "data";
  TestGateway gateway(scenario, certificates_);
  // Without the extra authority the server's certificate cannot be verified, so opening gives null
  // and no request is recorded. The session is unharmed and closes normally.
  unsetenv(kCaVariable);
  HINTERNET session = InternetOpenA("Lomux", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  EXPECT_EQ(InternetOpenUrlA(session, gateway.Url("/f").c_str(), nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(InternetCloseHandle(session), TRUE);
  EXPECT_TRUE(gateway.Requests().empty());
}

}  // namespace
