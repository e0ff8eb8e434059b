// Clearing the Return data: what every road does before it reads a return.

#include "app/recordsets/row_layout.h"
#include "app/returndata/return_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using recordsets::MemberKind;
using recordsets::RowMember;

using RowAt = CBrelDaoRecordset& (*)(ReturnData&, int);
// Lets one loop walk tables of different row classes. The function takes a row number and hands
// the row back as its base class; the name is there only for failure messages.
struct RowTable {
  const char* name;
  RowAt row;
  int rows;
};

// The indexing happens inside the lambda, on the member's real row type, and the result becomes a
// base reference only afterwards. Indexing through a base pointer would step by the wrong size.
// The lambda captures nothing, so it converts to the plain function pointer RowAt.
#define ROW_TABLE(member)                                                                 \
  {#member, [](ReturnData& data, int i) -> CBrelDaoRecordset& { return data.member[i]; }, \
   kReturnRows}
// The index is ignored and the row count is 1, so the loops visit such a member once, with i = 0.
#define SINGLE_ROW(member) \
  {#member, [](ReturnData& data, int) -> CBrelDaoRecordset& { return data.member; }, 1}

// The scribbling and the check after clearing both run from this list. A row member added to
// ReturnData is neither dirtied nor checked until it is listed here.
const RowTable kRowTables[] = {
    SINGLE_ROW(ClientRow),           SINGLE_ROW(TaxFormRow),
    SINGLE_ROW(SpouseClientRow),     SINGLE_ROW(DynamicRow),
    SINGLE_ROW(ResidenceRow),        SINGLE_ROW(PersonalRow),
    ROW_TABLE(PartnershipRows),      ROW_TABLE(PartnershipClientRows),
    ROW_TABLE(PartnershipIncomeRows), ROW_TABLE(PensionRows),
    ROW_TABLE(InterestRows),         ROW_TABLE(OtherDivRows),
    ROW_TABLE(DividendRows),         ROW_TABLE(PropUKRows),
    ROW_TABLE(ForeignRows),          ROW_TABLE(ForeignGridRows),
    ROW_TABLE(IncomeRows),           ROW_TABLE(CgtRows),
    ROW_TABLE(VocatRows),            ROW_TABLE(OtherOutRows),
    ROW_TABLE(TUnionRows),           ROW_TABLE(PropLoanRows),
    ROW_TABLE(PlanRows),             ROW_TABLE(EmployRows),
    ROW_TABLE(TradeRows),            ROW_TABLE(AccPeriodRows),
    ROW_TABLE(ShareSchemesRows),
};

struct Scalar {
  const char* name;
  // A pointer to member lets the same entry serve to write the field before the clear and to read
  // it afterwards.
  int ReturnData::*member;
  int cleared;  // kKept: left as it was
};
// Both the value scribbled into the scalars and the expected value of those that must survive. It
// has to differ from the cleared values 0 and -1, or a field that was not reset could pass as
// cleared.
constexpr int kKept = 12345;

// ProgressStep and CurrentPlanRow clear to -1, not 0. ReturnYear, ClientId and RowIdOffset must
// come through with their scribbled value.
const Scalar kScalars[] = {
    {"ProgressStep", &ReturnData::ProgressStep, -1},
    {"ReturnYear", &ReturnData::ReturnYear, kKept},
    {"ClientId", &ReturnData::ClientId, kKept},
    {"RowIdOffset", &ReturnData::RowIdOffset, kKept},
    {"HasData", &ReturnData::HasData, 0},
    {"HasSpouse", &ReturnData::HasSpouse, 0},
    {"PartnershipRowCount", &ReturnData::PartnershipRowCount, 0},
    {"PensionRowCount", &ReturnData::PensionRowCount, 0},
    {"InterestRowCount", &ReturnData::InterestRowCount, 0},
    {"OtherDivRowCount", &ReturnData::OtherDivRowCount, 0},
    {"DividendRowCount", &ReturnData::DividendRowCount, 0},
    {"PropUKRowCount", &ReturnData::PropUKRowCount, 0},
    {"ForeignRowCount", &ReturnData::ForeignRowCount, 0},
    {"ForeignGridRowCount", &ReturnData::ForeignGridRowCount, 0},
    {"IncomeRowCount", &ReturnData::IncomeRowCount, 0},
    {"CgtRowCount", &ReturnData::CgtRowCount, 0},
    {"CgtSection1Count", &ReturnData::CgtSection1Count, 0},
    {"CgtSection3Count", &ReturnData::CgtSection3Count, 0},
    {"HasResidence", &ReturnData::HasResidence, 0},
    {"VocatRowCount", &ReturnData::VocatRowCount, 0},
    {"OtherOutRowCount", &ReturnData::OtherOutRowCount, 0},
    {"TUnionRowCount", &ReturnData::TUnionRowCount, 0},
    {"PropLoanRowCount", &ReturnData::PropLoanRowCount, 0},
    {"PlanRowCount", &ReturnData::PlanRowCount, 0},
    {"CurrentPlanRow", &ReturnData::CurrentPlanRow, -1},
    {"HasPersonal", &ReturnData::HasPersonal, 0},
    {"EmployRowCount", &ReturnData::EmployRowCount, 0},
    {"TradeRowCount", &ReturnData::TradeRowCount, 0},
    {"ShareSchemesRowCount", &ReturnData::ShareSchemesRowCount, 0},
};

// Changes the row's texts and whole numbers; the rest of a row's clearing is the row
// class's own business.
void Scribble(CBrelDaoRecordset& row) {
  // The layout names the row's columns, so this works for any row class. The kind decides which
  // member pointer may be used: text for Text, integer for Long.
  for (const RowMember& entry : row.Layout().members) {
    if (entry.kind == MemberKind::Text) row.*entry.member.text = "scribbled";
    if (entry.kind == MemberKind::Long) row.*entry.member.integer = 77;
  }
}

// Compares with the initial values in the row's own layout, not with empty and 0, so a column that
// starts at something else is still judged rightly. Members of other kinds are passed over.
bool IsCleared(CBrelDaoRecordset& row) {
  for (const RowMember& entry : row.Layout().members) {
    if (entry.kind == MemberKind::Text && row.*entry.member.text != entry.initialText) return false;
    if (entry.kind == MemberKind::Long && row.*entry.member.integer != entry.initialNumber) {
      return false;
    }
  }
  return true;
}

void ScribbleOverEverything(ReturnData& data) {
  // The row counts now hold 12345 as well, so the loops below must take their limits from
  // table.rows and not from the counts.
  for (const Scalar& scalar : kScalars) data.*scalar.member = kKept;
  for (int& flag : data.ImportWarnedFlags) flag = 1;
  data.OtherPensionAmount = COleCurrency(12, 0);
  data.UkRentAmount = COleCurrency(34, 0);
  for (const RowTable& table : kRowTables) {
    for (int i = 0; i < table.rows; ++i) Scribble(table.row(data, i));
  }

  // In most arrays of this block only chosen elements are dirtied, and the test reads back the
  // same indices. Change the two places together.
  PendingEntryBlock& pending = data.PendingEntries;
  pending.Amount = COleCurrency(5, 0);
  pending.CsmSection = 3;
  pending.Flags[46] = 1;
  pending.Texts[50] = "pending";
  pending.Date = COleDateTime(2001, 4, 5, 0, 0, 0);
  // First and last row, so that a clear which stops short of kReturnRows shows up.
  for (int i : {0, kReturnRows - 1}) {
    pending.TextRows[19][i] = "pending";
    pending.AmountRows[29][i] = COleCurrency(6, 0);
    pending.DateRows[2][i] = COleDateTime(2001, 4, 5, 0, 0, 0);
    // Dirtied with 0 because these rows clear to 1; writing 1 here would prove nothing.
    pending.IntegerRows[i] = 0;
  }
}

// COleDateTime keeps its status apart from its number, so both are checked: a date marked invalid
// could still carry the old day.
void ExpectNoDate(const COleDateTime& date) {
  EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(static_cast<DATE>(date), 0.0);
}

}  // namespace

TEST(ReturnData, ClearResetsEverythingButTheYearTheClientAndTheRowKeyOffset) {
  auto data = std::make_unique<ReturnData>();
  ScribbleOverEverything(*data);
  data->ClearReturnData();

  for (const Scalar& scalar : kScalars) {
    // For ReturnYear this expects 12345 still, for HasData 0 and for CurrentPlanRow -1.
    EXPECT_EQ(data.get()->*scalar.member, scalar.cleared) << scalar.name;
  }
  for (int flag : data->ImportWarnedFlags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(data->OtherPensionAmount, COleCurrency());
  EXPECT_EQ(data->UkRentAmount, COleCurrency());
  for (const RowTable& table : kRowTables) {
    // Walks the full table rather than the filled part, since the clear has to reach rows beyond
    // any count.
    for (int i = 0; i < table.rows; ++i) {
      EXPECT_TRUE(IsCleared(table.row(*data, i))) << table.name << "[" << i << "]";
    }
  }

  const PendingEntryBlock& pending = data->PendingEntries;
  EXPECT_EQ(pending.Amount, COleCurrency());
  EXPECT_EQ(pending.CsmSection, 0);
  EXPECT_EQ(pending.Flags[46], 0);
  EXPECT_EQ(pending.Texts[50], "");
  ExpectNoDate(pending.Date);
  for (int i : {0, kReturnRows - 1}) {
    EXPECT_EQ(pending.TextRows[19][i], "") << i;
    EXPECT_EQ(pending.AmountRows[29][i], COleCurrency()) << i;
    ExpectNoDate(pending.DateRows[2][i]);
    EXPECT_EQ(pending.IntegerRows[i], 1) << i;
  }
}
