#pragma once
// The usage-statistics request sent once after a final answer: which product, which
// year, the outcome and the first errors, for the maker's statistics page on the host
// that the filing setting "StatisticsHost" names ("host" or "host:port"). Without
// that setting nothing is built or sent.

#include "platform/net/timeouts.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class UsageStatistics {
 public:
  // Short, for the user waits on the request after the final answer, and its failure
  // is never shown: a host that stalls must not hold up the outcome.
  static constexpr net::Timeouts kTimeouts{std::chrono::seconds(5), std::chrono::seconds(5)};

  // The address up to the year, with the identifier made from the tax reference;
  // nothing when no statistics host is set.
  static std::optional<UsageStatistics> Start(std::string_view utr);

  // Adds "&key=value", the value percent-encoded as UTF-8.
  void Add(std::string_view key, std::string_view value);
  const std::string& Address() const { return address_; }
  // Sends the request and ignores how it went: the statistics are the maker's
  // business, and the user's outcome must never depend on them.
  void Send() const;

 private:
  explicit UsageStatistics(std::string address) : address_(std::move(address)) {}

  std::string address_;
};
