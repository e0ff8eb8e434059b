#include "app/answers/box_rule.h"

#include "app/answers/answer_text.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace answers {
namespace {

// Past the end of every list; keeps a long run of figures from overflowing.
constexpr int kBeyondAnyList = 1000000;

// The leading decimal number of `text`, 0 when it starts with no figure: "3B" is 3.
int LeadingNumber(std::string_view text) {
  int number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = std::min(number * 10 + (c - '0'), kBeyondAnyList);
  }
  return number;
}

std::string NumberedAnswer(const NumberedAmounts& group, const ReturnData& data,
                           std::string_view rest) {
  const std::span<const COleCurrency> list = group.list(data);
  const int n = LeadingNumber(rest);
  if (n < 1 || n > group.last || static_cast<std::size_t>(n) >= list.size()) return {};
  std::string answer = AmountText(list[n]);
  const bool takesDifference =
      std::find(group.differences.begin(), group.differences.end(), n) != group.differences.end();
  if (answer.empty() && takesDifference && static_cast<std::size_t>(n + 1) < list.size()) {
    // A null neighbour gives null and an overflow invalid: both answer empty.
    answer = AmountText(list[n + 1] - list[n - 1]);
  }
  return answer;
}

bool Matches(const BoxRule& rule, std::string_view box) {
  return rule.match == Match::Exact ? box == rule.box : box.starts_with(rule.box);
}

std::string Answer(const BoxRule& rule, const ReturnData& data, int instance,
                   std::string_view rest);

bool LineFilled(const GridSection& section, const ReturnData& data, int instance) {
  return std::ranges::any_of(section.boxes, [&](const BoxRule& rule) {
    return !rule.onlyInFilledLine && !Answer(rule, data, instance, {}).empty();
  });
}

std::string SectionAnswer(const GridSection& section, const ReturnData& data, int instance,
                          std::string_view box) {
  for (const BoxRule& rule : section.boxes) {
    if (!Matches(rule, box)) continue;
    if (rule.onlyInFilledLine && !LineFilled(section, data, instance)) return {};
    return Answer(rule, data, instance, box.substr(rule.box.size()));
  }
  return {};
}

std::string Answer(const BoxRule& rule, const ReturnData& data, int instance,
                   std::string_view rest) {
  if (rule.when != nullptr && !rule.when(data)) return {};
  if (rule.handler != nullptr) return rule.handler(data, instance, rest);
  if (rule.numbered != nullptr) return NumberedAnswer(*rule.numbered, data, rest);
  if (rule.section != nullptr) return SectionAnswer(*rule.section, data, instance, rest);
  if (rule.convert == Convert::Fixed) return rule.literal;
  const CBrelDaoRecordset* row = rule.source.row(data, instance);
  if (row == nullptr) return {};
  return ConvertValue(ReadMember(*row, rule.source.member), rule.convert, rule.operand);
}

// Where a table's rules lie, so that a query need not walk the table: the first exact
// rule of each box id, and the prefix rules in their order. The first rule matching a
// box is the earlier of its exact rule and the first prefix rule it begins with.
class TableIndex {
 public:
  explicit TableIndex(BoxTable rules) : rules_(rules), lastFound_(rules.size()) {
    for (std::size_t i = 0; i < rules.size(); ++i) {
      if (rules[i].match == Match::Exact) {
        firstExact_.try_emplace(rules[i].box, i);
      } else {
        prefixes_.push_back(i);
      }
    }
    for (std::size_t i = 0; i < rules.size(); ++i) unshadowed_.push_back(!OverlapsEarlierRule(i));
  }

  // The first rule matching `box`, or the table's size when none does.
  std::size_t FirstMatch(std::string_view box) {
    // A form's boxes are mostly asked for in the table's order: the rule after the last
    // one found, or a prefix rule again, is tried before the hash of box ids.
    for (std::size_t guess : {lastFound_ + 1, lastFound_}) {
      if (guess < rules_.size() && IsFirstMatch(guess, box)) return lastFound_ = guess;
    }
    return lastFound_ = Lookup(box);
  }

 private:
  std::size_t Lookup(std::string_view box) const {
    std::size_t first = rules_.size();
    if (const auto exact = firstExact_.find(box); exact != firstExact_.end()) {
      first = exact->second;
    }
    return std::min(first, FirstPrefixMatch(box, first));
  }

  // The first prefix rule before `end` that `box` begins with, or `end`.
  std::size_t FirstPrefixMatch(std::string_view box, std::size_t end) const {
    for (std::size_t i : prefixes_) {
      if (i >= end) break;
      if (box.starts_with(rules_[i].box)) return i;
    }
    return end;
  }

  bool IsFirstMatch(std::size_t rule, std::string_view box) const {
    return unshadowed_[rule] && Matches(rules_[rule], box);
  }

  // Whether a box that `rule` matches may be matched by an earlier rule too.
  bool OverlapsEarlierRule(std::size_t rule) const {
    const BoxRule& later = rules_[rule];
    return std::any_of(rules_.begin(), rules_.begin() + rule, [&](const BoxRule& earlier) {
      if (earlier.match == Match::Exact) return Matches(later, earlier.box);
      if (later.match == Match::Exact) return Matches(earlier, later.box);
      return later.box.starts_with(earlier.box) || earlier.box.starts_with(later.box);
    });
  }

  BoxTable rules_;
  std::unordered_map<std::string_view, std::size_t> firstExact_;
  std::vector<std::size_t> prefixes_;
  std::vector<bool> unshadowed_;  // by rule: no rule before it matches any of its boxes
  std::size_t lastFound_;  // what the last query found, the table's size for nothing
};

TableIndex& IndexOf(BoxTable rules) {
  using Key = std::pair<const BoxRule*, std::size_t>;
  thread_local std::map<Key, TableIndex> indexes;
  // A form's boxes are asked for one after another, so the last table is the likely one.
  thread_local std::pair<Key, TableIndex*> last{};
  const Key key{rules.data(), rules.size()};
  if (last.second != nullptr && last.first == key) return *last.second;
  TableIndex& index = indexes.try_emplace(key, rules).first->second;
  last = {key, &index};
  return index;
}

}  // namespace

std::string AnswerFromTable(BoxTable rules, const ReturnData& data, int instance,
                            std::string_view box) {
  const std::size_t first = IndexOf(rules).FirstMatch(box);
  if (first == rules.size()) return {};
  const BoxRule& rule = rules[first];
  return Answer(rule, data, instance, box.substr(rule.box.size()));
}

}  // namespace answers
