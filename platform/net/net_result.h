#pragma once
// How a network request ended. The kinds tell failures apart because callers act on
// them differently: a refused connection is worth retrying, a certificate failure is not.

#include <string>

namespace net {

enum class NetError {
  None,
  InvalidRequest,     // bad method, URL or header, or sent before it was opened
  DnsFailure,         // the host name could not be resolved
  ConnectionRefused,  // the host answered that nothing listens on that port
  ConnectFailed,      // the host could not be reached at all
  TlsFailure,         // certificate not trusted, wrong host name, handshake failed
  Timeout,            // the connect or the total time limit ran out
  AnswerTooLarge,     // the answer passed the largest the transfer keeps
  TransferFailed,     // anything else that broke the exchange
};

struct NetResult {
  NetError error = NetError::None;
  std::string message;  // empty on success; never holds a request body or password

  bool Succeeded() const { return error == NetError::None; }
};

}  // namespace net
