#include "bench/full_return.h"

namespace {

using answers::BoxRule;
using answers::Member;
using answers::ValueKind;

void FillMember(CBrelDaoRecordset& row, const Member& member) {
  switch (member.kind) {
    case ValueKind::Text:
      row.*member.text = "Sample text - 1/2 ";
      break;
    case ValueKind::Integer:
      row.*member.integer = 1;
      break;
    case ValueKind::Short:
      row.*member.shortInteger = 1;
      break;
    case ValueKind::Amount:
      row.*member.amount = COleCurrency(1234, 5600);
      break;
    case ValueKind::Date:
      row.*member.date = COleDateTime(1930, 1, 15, 0, 0, 0);
      break;
    case ValueKind::Real:
      // The capital-gains percentage stays 0, its box empty, as in the return the
      // benchmark's earlier figures were measured on.
      break;
    case ValueKind::None:
      break;
  }
}

}  // namespace

void FillEveryBox(ReturnData& data, answers::BoxTable boxes) {
  // The rules give read access only; the rows they select lie in `data`, which is ours
  // to write.
  for (const BoxRule& rule : boxes) {
    if (rule.numbered != nullptr) {
      for (const COleCurrency& amount : rule.numbered->list(data)) {
        const_cast<COleCurrency&>(amount) = COleCurrency(250, 0);
      }
    } else if (rule.source.row != nullptr) {
      FillMember(const_cast<CBrelDaoRecordset&>(*rule.source.row(data, 0)), rule.source.member);
    }
  }
  // What the handlers of SA100 read, and an older wife, so that her boxes answer.
  data.ClientRow.FullName = "Mr John Albert Edward Smith";
  data.ClientRow.FIRSTNAMES = "John Albert Edward";
  data.ClientRow.ADDRESS = "12 High Street\r\nLeeds";
  data.ClientRow.POSTCODE = "LS1 4AB";
  data.TaxFormRow.SA100Box19B_13a = "1 Bank Street";
  data.TaxFormRow.SA100Box19B_13aPart2 = "LS2 9XX";
  data.SpouseClientRow.SEX = "F";
  data.SpouseClientRow.DOB = COleDateTime(1929, 11, 2, 0, 0, 0);
}

std::vector<std::string> EveryBoxId(answers::BoxTable boxes) {
  std::vector<std::string> ids;
  for (const BoxRule& rule : boxes) {
    if (rule.numbered == nullptr) {
      ids.emplace_back(rule.box);
      continue;
    }
    for (int n = 1; n <= rule.numbered->last; ++n) {
      ids.push_back(std::string(rule.box) + std::to_string(n));
    }
  }
  return ids;
}
