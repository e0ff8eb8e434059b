/*
 * Fills a Scenario from a text file, one key=value line at a time. ReadScenarioFile splits each
 * line and passes the halves to Apply, which picks the field by key and converts the value with
 * ReadNumber, ThreeFields or a name table. These helpers report a mistake as std::invalid_argument
 * without a position; ReadScenarioFile catches that and rethrows it with the file and line number.
 */
#include "tools/test_gateway/scenario.h"

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace test_gateway {
namespace {

struct KindName {
  const char* name;
  RequestKind kind;
};
// RequestKind::Dropped has no entry, so a scenario file cannot set an HTTP status for it.
constexpr KindName kKindNames[] = {
    {"submission", RequestKind::Submission},     {"poll", RequestKind::Poll},
    {"deletion", RequestKind::Deletion},         {"data_request", RequestKind::DataRequest},
    {"unrecognised", RequestKind::Unrecognised}, {"statistics", RequestKind::Statistics},
    {"file", RequestKind::File},
};

struct AnswerName {
  const char* name;
  FinalAnswer answer;
};
constexpr AnswerName kAnswerNames[] = {
    {"accepted", FinalAnswer::Accepted},
    {"rejected", FinalAnswer::Rejected},
    {"broken", FinalAnswer::Broken},
};

// Both bounds are included. The whole text must be digits with an optional minus sign: "5 ", "+5",
// an empty value and a number too large for int are all refused.
int ReadNumber(std::string_view text, int lowest, int highest) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < lowest || number > highest) {
    throw std::invalid_argument("expected a whole number from " + std::to_string(lowest) + " to " +
                                std::to_string(highest));
  }
  return number;
}

// Splits "a|b|c" into exactly three fields.
std::vector<std::string> ThreeFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    fields.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // The rest after the last bar is a field too, so "a||c" gives three with an empty middle one,
  // while "a|b|c|d" gives four and is refused. A field therefore cannot contain a bar itself.
  fields.emplace_back(text.substr(start));
  if (fields.size() != 3) throw std::invalid_argument("expected three fields separated by '|'");
  return fields;
}

// Repeating a key that sets a single value replaces the earlier one, whereas error and
// status_record lines add up in file order.
void Apply(Scenario& scenario, std::string_view key, std::string_view value) {
  constexpr std::string_view kStatusPrefix = "http_status.";
  if (key == "acknowledgements") {
    scenario.acknowledgements = ReadNumber(value, 0, 1000);
  } else if (key == "poll_interval") {
    scenario.pollInterval = ReadNumber(value, 0, 3600);
  } else if (key == "delete_acknowledgements") {
    scenario.deleteAcknowledgements = ReadNumber(value, 0, 1000);
  } else if (key == "dropped_connections") {
    scenario.droppedConnections = ReadNumber(value, 0, 1000);
  } else if (key == "final_answer") {
    for (const AnswerName& entry : kAnswerNames) {
      if (value == entry.name) {
        scenario.finalAnswer = entry.answer;
        return;
      }
    }
    throw std::invalid_argument("expected accepted, rejected or broken");
  } else if (key == "error") {
    std::vector<std::string> fields = ThreeFields(value);
    scenario.errors.push_back({fields[0], fields[1], fields[2]});
  } else if (key == "broken_answer") {
    scenario.brokenAnswer = value;
  } else if (key == "status_record") {
    std::vector<std::string> fields = ThreeFields(value);
    scenario.statusRecords.push_back({fields[0], fields[1], fields[2]});
  } else if (key.starts_with(kStatusPrefix)) {
    std::string_view kindName = key.substr(kStatusPrefix.size());
    for (const KindName& entry : kKindNames) {
      if (kindName == entry.name) {
        scenario.httpStatus[entry.kind] = ReadNumber(value, 100, 599);
        return;
      }
    }
    throw std::invalid_argument("unknown request kind");
  } else {
    throw std::invalid_argument("unknown key");
  }
}

}  // namespace

Scenario ReadScenarioFile(const std::filesystem::path& file) {
  std::ifstream input(file);
  if (!input) throw std::runtime_error("cannot read the scenario file " + file.string());
  // Starts from the defaults in the struct, so keys the file leaves out keep them.
  Scenario scenario;
  std::string line;
  for (int number = 1; std::getline(input, line); ++number) {
    // Files with Windows line ends leave a carriage return here, which would otherwise become part
    // of the value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first equals sign, so a value may contain more of them, as XML attributes in
    // broken_answer do. Nothing is trimmed: "poll_interval = 1" fails as an unknown key because of
    // the space.
    size_t equals = line.find('=');
    try {
      // Thrown inside the try block so that this mistake gets its line number as well.
      if (equals == std::string::npos) throw std::invalid_argument("expected key=value");
      Apply(scenario, std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + error.what());
    }
  }
  return scenario;
}

}  // namespace test_gateway
