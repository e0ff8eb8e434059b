/*
 * Collects the statistics in one growing GET address and sends it without looking at the answer.
 * Start is the way in, as the constructor is private; further pairs can then be added before Send.
 */
#include "filing/gateway/usage_statistics.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/module_state.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/tag_text.h"
#include "platform/net/http_request.h"
#include "platform/net/percent_encoding.h"
#include "platform/text/encoding.h"

namespace {

constexpr char kStatisticsPath[] = "/zudavizi/zudavizi.asp";
constexpr char kProduct[] = "Lomux 6.0";

}  // namespace

std::optional<UsageStatistics> UsageStatistics::Start(std::string_view utr) {
  std::string host;
  try {
    host = RegReadValue("StatisticsHost", SettingScope::Base);
  } catch (const FilingError&) {
    // A registry in use by another program: no statistics this time, rather than no
    // answer shown to the user.
    return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  // The address already carries a first parameter, so Add can put "&" before each pair.
  UsageStatistics statistics("https://" + host + kStatisticsPath + "?rs=0");
  statistics.Add("sw", kProduct);
  statistics.Add("firm", "nofirm");
  statistics.Add("user", "nouser");
  statistics.Add("id", MakeStatsID(utr));
  statistics.Add("year", std::to_string(ThisThreadState().yearOfAssessment));
  return statistics;
}

void UsageStatistics::Add(std::string_view key, std::string_view value) {
  // Only the value is encoded; a key goes in as given and must already be fit for an address.
  address_ += "&" + std::string(key) + "=" + net::PercentEncoded(Utf8FromAnsi(value));
}

void UsageStatistics::Send() const {
  net::HttpRequest request;
  request.SetTimeouts(kTimeouts);
  if (request.Open("GET", address_).Succeeded()) (void)request.Send();
}
