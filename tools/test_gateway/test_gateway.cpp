// The one file that includes cpp-httplib.
#include "tools/test_gateway/test_gateway.h"

#include "tools/test_gateway/govtalk.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace test_gateway {
namespace {

// Larger bodies are refused before they are read into memory.
constexpr size_t kMaxBodyBytes = 16 * 1024 * 1024;

// cpp-httplib adds these to a request's headers; the client never sent them.
constexpr std::string_view kAddedByServer[] = {"REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

// Answers a poll whose CorrelationID has no entry in acknowledgementsLeft_: one never given out,
// or one already deleted.
constexpr const char* kUnknownCorrelationNumber = "2000";
constexpr const char* kUnrecognisedNumber = "1001";

// Sizes are compared first, so std::equal cannot run past the end of b. The casts are needed
// because tolower is undefined for negative char values.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// What the conversation calls for, before the scenario has its say: Serve may still replace the
// status, spoil the body or cut the sending short.
struct Answer {
  RequestKind kind;
  std::string body;
  int defaultStatus = 200;
  const char* contentType = "text/xml";
};

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [headerName, value] : headers) {
    if (EqualIgnoringCase(headerName, name)) return value;
  }
  return {};
}

// Runs the listener on its own thread, while cpp-httplib calls Serve from its worker threads.
// Conversation state and the request log are shared between those threads, the handshake callback
// and the test's thread, so they are touched only under mutex_. The scenario, scheme and port stay
// fixed once serving starts and are read without it.
class TestGateway::Server {
 public:
  // Plain HTTP without certificates.
  Server(Scenario scenario, const TestCertificates* certificates)
      : scenario_(std::move(scenario)), scheme_(certificates ? "https" : "http") {
    if (certificates != nullptr) {
      auto https = std::make_unique<httplib::SSLServer>(certificates->certificateFile.c_str(),
                                                        certificates->keyFile.c_str());
      if (!https->is_valid()) {
        throw std::runtime_error("test gateway: cannot load the server certificate");
      }
      // The callback keeps a raw pointer to this object, which therefore must stay at one address
      // and outlive the listener's loop; the destructor joins the loop's thread first.
      SSL_CTX_set_client_hello_cb(https->ssl_context(), &Server::ReadClientHello, this);
      listener_ = std::move(https);
    } else if (scenario_.droppedConnections > 0) {
      throw std::invalid_argument(
          "test gateway: connections are dropped in the TLS handshake only");
    } else {
      listener_ = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *listener_;
    server.set_payload_max_length(kMaxBodyBytes);
    auto serve = [this](const httplib::Request& request, httplib::Response& response) {
      Serve(request, response);
    };
    // The pattern matches every path, so that unexpected requests are recorded too. cpp-httplib
    // sends HEAD through the Get handlers; the methods after Post are answered with 405 by Serve.
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).Patch(".*", serve).Delete(".*", serve)
        .Options(".*", serve);
    // Binding happens here and not on the thread, so that the port is known, and a failure can be
    // thrown, before the constructor returns.
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test gateway: cannot listen on 127.0.0.1");
    thread_ = std::thread([this] {
      listener_->listen_after_bind();
      // Lets the wait below end even when the loop fails at once and is_running() never becomes
      // true.
      listenEnded_ = true;
    });
    // stop() is lost on a server whose loop has not started yet, so wait for the loop.
    while (!listener_->is_running() && !listenEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (listenEnded_) {
      // The destructor does not run for a constructor that throws, and destroying a thread that is
      // still joinable ends the program.
      thread_.join();
      throw std::runtime_error("test gateway: the server did not start");
    }
  }

  ~Server() {
    {
      // Setting the flag under the mutex keeps a stalled request from testing it just before the
      // change and then sleeping through the notification.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stoppingChanged_.notify_all();
    listener_->stop();
    thread_.join();
  }

  int Port() const { return port_; }

  // Takes no lock: the answer builders call it while Serve already holds mutex_, which cannot be
  // locked twice by one thread.
  std::string Url(std::string_view path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Holds the lock from choosing the answer to the end, so requests are handled one at a time,
  // except during a stall, and the log's order matches the order of the state changes. The request
  // is recorded before any stall, so a test can see it while its client is still waiting.
  void Serve(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    Answer answer = request.method == "POST"                         ? AnswerGovTalk(request.body)
                    : request.method == "GET" || request.method == "HEAD" ? AnswerGet(request.path)
                                                                       : Answer{RequestKind::Unrecognised, "", 405};
    // This reference is good only until the wait below: once the lock is released, another request
    // may grow the vector and move its elements.
    RecordedRequest& record = requests_.emplace_back();
    record.kind = answer.kind;
    record.method = request.method;
    record.target = request.target;
    for (const auto& [name, value] : request.headers) {
      if (std::find(std::begin(kAddedByServer), std::end(kAddedByServer), name) == std::end(kAddedByServer)) {
        record.headers.emplace_back(name, value);
      }
    }
    record.body = request.body;
    record.received = std::chrono::steady_clock::now();

    // A status from the scenario replaces the default for that kind of request but leaves the body
    // alone, so an error status can still carry a normal answer.
    auto status = scenario_.httpStatus.find(answer.kind);
    response.status = status != scenario_.httpStatus.end() ? status->second : answer.defaultStatus;
    const bool post = request.method == "POST";
    // The wait releases the lock, and the destructor cuts it short: the server's stop()
    // waits for every request being served.
    if ((post && scenario_.fault == Fault::Stall) || scenario_.stalledKinds.contains(answer.kind)) {
      // Once the stall is over, or cut short by the destructor, the answer goes on through the
      // steps below as usual.
      stoppingChanged_.wait_for(lock, scenario_.stall, [this] { return stopping_; });
    }
    if (post) {
      // The conversation has already moved on by now: a spoiled answer still uses up an
      // acknowledgement, and a spoiled submission still has its CorrelationID registered.
      ApplyFault(answer);
      if (scenario_.fault == Fault::DropMidAnswer) {
        SendHalf(std::move(answer), response);
        return;
      }
    }
    if (scenario_.cutAfterQualifier.contains(answer.kind)) {
      SendUpToQualifier(std::move(answer), response);
      return;
    }
    if (answer.kind == RequestKind::File && IsSentInParts(request.path)) {
      SendFile(request.path, std::move(answer), response);
      return;
    }
    response.set_content(answer.body, answer.contentType);
  }

  bool IsSentInParts(const std::string& path) const {
    return scenario_.cutFiles.contains(path) || scenario_.unannouncedFiles.contains(path) ||
           scenario_.oversizedFiles.contains(path);
  }

  void SendFile(const std::string& path, Answer answer, httplib::Response& response) const {
    // For a 1000-byte file, a cut sends 500 bytes. If the file is also oversized, the cut is half
    // of kOversizedFileBytes instead, since the length is settled first.
    const std::size_t length =
        scenario_.oversizedFiles.contains(path) ? kOversizedFileBytes : answer.body.size();
    const std::size_t sent = scenario_.cutFiles.contains(path) ? length / 2 : length;
    const Length announced =
        scenario_.unannouncedFiles.contains(path) ? Length::Unannounced : Length::Announced;
    SendGenerated(std::move(answer), length, sent, announced, response);
  }

  // Handles just the faults that rewrite the body. Stalling and dropping are done in Serve, and
  // the long CorrelationID in NewCorrelationId.
  void ApplyFault(Answer& answer) const {
    switch (scenario_.fault) {
      case Fault::Html:
        answer.body = "<html><head><title>Service Unavailable</title></head>"
                      "<body><h1>Service Unavailable</h1></body></html>";
        answer.contentType = "text/html";
        break;
      case Fault::EmptyBody: answer.body.clear(); break;
      case Fault::HugeBody: answer.body.resize(kHugeBodyBytes, ' '); break;
      default: break;
    }
  }

  // Announces the whole body, sends its first half, then fails the write so that
  // the server closes the connection.
  static void SendHalf(Answer answer, httplib::Response& response) {
    // The length is read before the move, which may leave the body empty.
    const std::size_t length = answer.body.size();
    SendGenerated(std::move(answer), length, length / 2, Length::Announced, response);
  }

  enum class Length { Announced, Unannounced };

  // The body over and over to `length` bytes, made as it goes out, of which the first
  // `sent` are sent before the connection closes: an announced body is then cut short,
  // an unannounced one ends as a whole one would.
  static void SendGenerated(Answer answer, std::size_t length, std::size_t sent, Length announced,
                            httplib::Response& response) {
    // Whole copies of the body, so that the block repeats as the body does.
    constexpr std::size_t kBlockBytes = 64 * 1024;
    // A 100-byte body gives a block of 656 copies, 65,600 bytes, the first multiple to reach
    // 65,536. Offset 65,600 is then position 0 of the block again, and the copies join without a
    // seam.
    std::string block = answer.body;
    while (!answer.body.empty() && block.size() < kBlockBytes) block += answer.body;
    // The lambda owns its block because cpp-httplib calls it after Serve has returned and the
    // answer is gone. Each call sends at most the rest of the block: with `sent` at 70,000, the
    // block above goes out as 65,600 and then 4,400 bytes.
    auto write = [block = std::move(block), sent](std::size_t offset, httplib::DataSink& sink) {
      // Returning false makes cpp-httplib give up and close the connection. An announced body sent
      // in full does not get here, as the calls stop at its length. The empty check also keeps the
      // modulo below from dividing by zero.
      if (offset >= sent || block.empty()) return false;
      const std::size_t at = offset % block.size();
      return sink.write(block.data() + at, std::min(block.size() - at, sent - offset));
    };
    if (announced == Length::Announced) {
      response.set_content_provider(
          length, answer.contentType,
          [write](std::size_t offset, std::size_t, httplib::DataSink& sink) { return write(offset, sink); });
    } else {
      response.set_content_provider(answer.contentType, write);
    }
  }

  // Announces no length, sends the body up to the end of its Qualifier line, then
  // closes the connection.
  static void SendUpToQualifier(Answer answer, httplib::Response& response) {
    // Adding 1 keeps the newline. If the tag or a newline after it is missing, find gives npos,
    // which wraps to 0, and none of the body is sent.
    const std::size_t cut = answer.body.find('\n', answer.body.find("</Qualifier>")) + 1;
    SendGenerated(std::move(answer), cut, cut, Length::Unannounced, response);
  }

  Answer AnswerGet(const std::string& path) const {
    if (path == kStatisticsPath) return {RequestKind::Statistics, "OK", 200, "text/plain"};
    auto file = scenario_.files.find(path);
    // A missing file still counts as kind File, so the scenario's status and stall for files apply
    // to it as well.
    if (file == scenario_.files.end()) return {RequestKind::File, "", 404, "text/plain"};
    return {RequestKind::File, file->second, 200, "application/octet-stream"};
  }

  // The caller must hold mutex_, as the counters change here.
  Answer AnswerGovTalk(const std::string& message) {
    GovTalkHeader header = ReadGovTalkHeader(message);
    RequestKind kind = ClassifyRequest(header);
    switch (kind) {
      case RequestKind::Submission: {
        std::string correlationId = NewCorrelationId();
        // The submission's own answer takes the first acknowledgement. With 2, the submission and
        // the first poll are acknowledged and the second poll gets the final answer; with 0, the
        // submission gets it at once.
        acknowledgementsLeft_[correlationId] = scenario_.acknowledgements;
        return {kind, NextAnswer(header, correlationId)};
      }
      case RequestKind::Poll:
        // Checked before NextAnswer, whose operator[] would otherwise add the unknown
        // CorrelationID and give it a final answer.
        if (!acknowledgementsLeft_.contains(header.correlationId)) {
          return {kind, ErrorAnswer(header, header.correlationId, Url("/poll"), scenario_.pollInterval,
                                    {{kUnknownCorrelationNumber, "", "Unknown CorrelationID"}})};
        }
        return {kind, NextAnswer(header, header.correlationId)};
      case RequestKind::Deletion:
        // This count is shared by all submissions. While it lasts, the submission stays registered
        // and can still be polled.
        if (deleteAcknowledgementsLeft_ > 0) {
          --deleteAcknowledgementsLeft_;
          return {kind, AcknowledgementAnswer(header, header.correlationId, Url("/poll"),
                                              scenario_.pollInterval)};
        }
        // From here on, polls for this CorrelationID get the unknown-CorrelationID error. Deleting
        // one that is not registered changes nothing and is answered the same way.
        acknowledgementsLeft_.erase(header.correlationId);
        return {kind, ResponseAnswer(header, header.correlationId, Url("/poll"), scenario_.pollInterval)};
      case RequestKind::DataRequest:
        return {kind, ListAnswer(header, Url("/poll"), scenario_.pollInterval, scenario_.statusRecords)};
      default:
        return {RequestKind::Unrecognised,
                ErrorAnswer(header, header.correlationId, Url("/poll"), scenario_.pollInterval,
                            {{kUnrecognisedNumber, "", "The message is not a GovTalk request this Gateway serves"}})};
    }
  }

  // Runs before any byte of a request is read, so a dropped connection fails the
  // client's send.
  static int ReadClientHello(SSL*, int* alert, void* server) {
    auto* self = static_cast<Server*>(server);
    std::lock_guard lock(self->mutex_);
    if (self->droppedLeft_ == 0) return SSL_CLIENT_HELLO_SUCCESS;
    --self->droppedLeft_;
    // Only the kind and the time are filled in, since no HTTP request exists yet at this point of
    // the handshake.
    RecordedRequest& record = self->requests_.emplace_back();
    record.kind = RequestKind::Dropped;
    record.received = std::chrono::steady_clock::now();
    *alert = SSL_AD_HANDSHAKE_FAILURE;
    return SSL_CLIENT_HELLO_ERROR;
  }

  // An acknowledgement while the submission has some left, else the final answer.
  std::string NextAnswer(const GovTalkHeader& request, const std::string& correlationId) {
    int& left = acknowledgementsLeft_[correlationId];
    if (left > 0) {
      --left;
      return AcknowledgementAnswer(request, correlationId, Url("/poll"), scenario_.pollInterval);
    }
    // The count stays at 0 and the entry is kept, so every later poll gets this same answer until
    // a deletion removes it.
    switch (scenario_.finalAnswer) {
      case FinalAnswer::Accepted:
        return ResponseAnswer(request, correlationId, Url("/poll"), scenario_.pollInterval);
      case FinalAnswer::Rejected:
        return ErrorAnswer(request, correlationId, Url("/poll"), scenario_.pollInterval, scenario_.errors);
      case FinalAnswer::Broken: return scenario_.brokenAnswer;
    }
    return scenario_.brokenAnswer;
  }

  // 32 hexadecimal digits, as the Gateway writes them; counted, so tests can predict them.
  std::string NewCorrelationId() {
    // Room for 32 digits and the terminating null. The first CorrelationID is
    // 0000000000C0FFEE0000000000000001.
    char text[33];
    std::snprintf(text, sizeof text, "%016llX%016llX", 0xC0FFEEULL, ++correlationCount_);
    std::string id = text;
    // The lengthened text is also the key in acknowledgementsLeft_, so a client must send it back
    // in full to be recognised.
    if (scenario_.fault == Fault::LongCorrelationId) id.resize(kLongCorrelationIdLength, 'F');
    return id;
  }

  // Must stay declared before the two counters at the end, which are initialised from it: members
  // are initialised in declaration order.
  Scenario scenario_;
  std::string scheme_;
  std::unique_ptr<httplib::Server> listener_;  // an SSLServer unless plain
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> listenEnded_ = false;

  // Guards the members below it; mutable so that the const Requests() can lock it.
  mutable std::mutex mutex_;
  std::condition_variable stoppingChanged_;
  bool stopping_ = false;
  std::vector<RecordedRequest> requests_;
  // Acknowledgements still to give, by CorrelationID. An entry lasts from the submission to its
  // final deletion, even at 0.
  std::map<std::string, int> acknowledgementsLeft_;
  unsigned long long correlationCount_ = 0;
  int deleteAcknowledgementsLeft_ = scenario_.deleteAcknowledgements;
  int droppedLeft_ = scenario_.droppedConnections;
};

TestGateway::TestGateway(Scenario scenario, const TestCertificates& certificates)
    : server_(std::make_unique<Server>(std::move(scenario), &certificates)) {}

TestGateway::TestGateway(Scenario scenario)
    : server_(std::make_unique<Server>(std::move(scenario), nullptr)) {}

// Defined here, where Server is complete, because unique_ptr cannot delete an incomplete type.
TestGateway::~TestGateway() = default;

int TestGateway::Port() const { return server_->Port(); }

std::string TestGateway::Url(std::string_view path) const { return server_->Url(path); }

std::vector<RecordedRequest> TestGateway::Requests() const { return server_->Requests(); }

}  // namespace test_gateway
