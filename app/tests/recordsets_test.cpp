/*
 * Checks the recordset classes first in memory (tables, binding counts, defaults, name splitting)
 * and then against a database made in a temporary file. The storage tests fill an image row, copy
 * it into a new row of another set, save that with UpdateWithKeyRetry and read the table back
 * through a set opened afterwards. Scribble and ExpectSameColumns both walk a class's row layout,
 * so they need no code per table. The presenter stands in for the screen, which lets the tests
 * tell a failure that shows a message box from one that is only thrown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/recordsets/acc_period_expenditure_set.h"
#include "app/recordsets/acc_period_set.h"
#include "app/recordsets/cgt_acq_set.h"
#include "app/recordsets/cgt_set.h"
#include "app/recordsets/client_set.h"
#include "app/recordsets/dividend_set.h"
#include "app/recordsets/dynamic_set.h"
#include "app/recordsets/employ_set.h"
#include "app/recordsets/foreign_set.h"
#include "app/recordsets/income_set.h"
#include "app/recordsets/interest_set.h"
#include "app/recordsets/nic_set.h"
#include "app/recordsets/nic_trans_set.h"
#include "app/recordsets/other_div_set.h"
#include "app/recordsets/other_out_set.h"
#include "app/recordsets/other_share_set.h"
#include "app/recordsets/partnership_clients_set.h"
#include "app/recordsets/partnership_income_set.h"
#include "app/recordsets/partnership_set.h"
#include "app/recordsets/pension_set.h"
#include "app/recordsets/personal_set.h"
#include "app/recordsets/plan_set.h"
#include "app/recordsets/professional_data_path.h"
#include "app/recordsets/professional_database.h"
#include "app/recordsets/prop_loan_set.h"
#include "app/recordsets/prop_uk_set.h"
#include "app/recordsets/recordset_family.h"
#include "app/recordsets/residence_set.h"
#include "app/recordsets/row_layout.h"
#include "app/recordsets/share_schemes_set.h"
#include "app/recordsets/share_set.h"
#include "app/recordsets/t_union_set.h"
#include "app/recordsets/tax_form_botch_set.h"
#include "app/recordsets/tax_form_set.h"
#include "app/recordsets/trade_set.h"
#include "app/recordsets/vocat_set.h"
#include "platform/dao/database.h"
#include "platform/win/recording_presenter.h"

namespace {

using recordsets::MemberKind;
using recordsets::RowMember;

bool IsNull(const COleCurrency& amount) { return amount.GetStatus() == COleCurrency::null; }
// Zero and null are different states here: an amount that was never entered has the null status,
// while this one needs a valid status as well as the value 0.
bool IsZero(const COleCurrency& amount) {
  return amount.GetStatus() == COleCurrency::valid && amount.m_cur.int64 == 0;
}
// The stored number must be 0.0 too, so a date whose status was reset but whose old value was left
// behind does not pass.
bool IsNull(const COleDateTime& date) {
  return date.GetStatus() == COleDateTime::null && date.m_dt == 0.0;
}
// Returns true for an empty list, so a caller that relies on it must check the size separately, as
// the tax form defaults do for two of their lists.
template <class List>
bool AllNull(const List& amounts) {
  for (const COleCurrency& amount : amounts) {
    if (!IsNull(amount)) return false;
  }
  return true;
}

// This is the 32-bit FNV-1a hash: xor in a byte, then multiply, with unsigned arithmetic wrapping
// on overflow. The cast to unsigned char keeps a byte above 127 from being sign-extended. The same
// name gives the same seed in each run, so failures can be repeated.
unsigned SeedOf(const char* column) {
  unsigned seed = 2166136261u;
  for (const char* c = column; *c != '\0'; ++c)
    seed = (seed ^ static_cast<unsigned char>(*c)) * 16777619u;
  return seed;
}

// Puts into every member a value that no default has. A column's value comes from its
// name, so that two columns swapped in a binding show, and the two members of a
// doubly bound column agree.
void Scribble(CBrelDaoRecordset& row) {
  const auto members = row.Layout().members;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const RowMember& entry = members[i];
    const recordsets::MemberPointer& member = entry.member;
    // A member without a column has no name to hash, so its place in the layout supplies the seed:
    // 7919 for the first entry, 15838 for the second.
    unsigned seed = entry.column != nullptr ? SeedOf(entry.column) : 7919u * (i + 1);
    switch (entry.kind) {
      case MemberKind::Text: row.*member.text = "v" + std::to_string(seed % 100000); break;
      case MemberKind::Long:
      // The range is 2 to 1000001, so even a Bool member holds a number that is neither TRUE nor
      // FALSE. A column that kept only the truth value would fail the exact comparison on reading
      // back.
      case MemberKind::Bool: row.*member.integer = static_cast<int>(seed % 1000000) + 2; break;
      case MemberKind::Short:
        // Gives 4 to 30003, which stays below the limit of 32767 for a short.
        row.*member.shortInteger = static_cast<short>(seed % 30000 + 4);
        break;
      // Gives 4 to 253, so the cast to BYTE loses nothing.
      case MemberKind::Byte: row.*member.byte = static_cast<BYTE>(seed % 250 + 4); break;
      case MemberKind::Currency:
        // The seed is widened before the multiplication, which would otherwise wrap at 32 bits;
        // the largest product is about 4.3e13 and fits easily. CY counts ten-thousandths, so the
        // amounts use all four decimals and rounding to pence would show. Adding 1 keeps the
        // amount from being zero.
        row.*member.amount = COleCurrency(CY{static_cast<LONGLONG>(seed) * 10007 + 1});
        break;
      case MemberKind::DateTime:
        // Day numbers run from 30000 to 49999, and the fraction adds a time of day with more
        // digits than whole seconds need, so a date stored through rounded text would not compare
        // equal.
        row.*member.date = COleDateTime(30000.123456789 + seed % 20000);
        break;
      case MemberKind::Real: row.*member.real = 0.5 + seed % 100; break;
      case MemberKind::AmountList: {
        LONGLONG value = 1;
        // List entries get 0.0001, 0.0002 and so on, valid amounts that ClearFields has to turn
        // back into null.
        for (COleCurrency& amount : member.amountList(row)) amount = COleCurrency(CY{value++});
        break;
      }
    }
  }
}

// Both rows must be of the same class, because the member pointers come from the expected row's
// layout and are applied to both. Comparison is exact, for dates as well, with no tolerance.
void ExpectSameColumns(CBrelDaoRecordset& expected, CBrelDaoRecordset& actual) {
  for (const RowMember& entry : expected.Layout().members) {
    // A member without a column is never stored, so the row read back cannot be expected to hold
    // it.
    if (entry.column == nullptr) continue;
    const recordsets::MemberPointer& member = entry.member;
    SCOPED_TRACE(std::string(expected.Layout().table) + " " + entry.column);
    switch (entry.kind) {
      case MemberKind::Text: EXPECT_EQ(actual.*member.text, expected.*member.text); break;
      case MemberKind::Long:
      case MemberKind::Bool: EXPECT_EQ(actual.*member.integer, expected.*member.integer); break;
      case MemberKind::Short:
        EXPECT_EQ(actual.*member.shortInteger, expected.*member.shortInteger);
        break;
      case MemberKind::Byte: EXPECT_EQ(actual.*member.byte, expected.*member.byte); break;
      case MemberKind::Currency: EXPECT_EQ(actual.*member.amount, expected.*member.amount); break;
      case MemberKind::DateTime: EXPECT_EQ(actual.*member.date, expected.*member.date); break;
      case MemberKind::Real:
      // Real and AmountList members are working values that should have no column. Reaching this
      // point means a layout bound one, which the test reports instead of passing over it.
      case MemberKind::AmountList: ADD_FAILURE() << "bound working member"; break;
    }
  }
}

// Checks a freshly made row, and a row scribbled over and cleared again.
template <class Set, class Expect>
void ExpectDefaults(Expect expect) {
  SCOPED_TRACE(typeid(Set).name());
  Set fresh;
  expect(fresh);
  Set used;
  // Without the scribbling, a member that ClearFields forgets would still hold its constructor
  // default and go unnoticed. With it, the old value remains and the expectation fails, provided
  // the lambda looks at that member.
  Scribble(used);
  used.ClearFields();
  expect(used);
}

TEST(Recordsets, FamilyNamesItsTablesAndBindings) {
  struct Case {
    const std::type_info* type;
    const char* table;
    UINT bindings;
  };
  // Rows stand in the order in which MakeRecordsetFamily returns its sets, because the loop pairs
  // them by index. A class added to the family needs its row at the same position, and a new
  // binding needs its count raised here.
  const Case kCases[] = {
      {&typeid(CBrelClientSet), "[Client]", 21},
      {&typeid(CBrelTaxFormSet), "[TaxForm]", 12},
      {&typeid(CBrelTaxFormBotchSet), "[TaxFormBotch]", 2},
      {&typeid(CBrelDynamicSet), "[Dynamic]", 4},
      {&typeid(CBrelResidenceSet), "[Residence]", 25},
      {&typeid(CBrelPersonalSet), "[PersonalAllowances]", 18},
      {&typeid(CBrelEmploySet), "[Employ]", 50},
      {&typeid(CBrelShareSchemesSet), "[ShareSchemes]", 20},
      {&typeid(CBrelPensionSet), "[Pension]", 17},
      {&typeid(CBrelInterestSet), "[Interest]", 11},
      {&typeid(CBrelShareSet), "[Share]", 6},
      {&typeid(CBrelDividendSet), "[Dividend]", 5},
      {&typeid(CBrelOtherShareSet), "[OtherShare]", 7},
      {&typeid(CBrelOtherDivSet), "[OtherDiv]", 6},
      {&typeid(CBrelForeignSet), "[OtherForeignIncome]", 16},
      {&typeid(CBrelIncomeSet), "[Income]", 28},
      {&typeid(CBrelOtherOutSet), "[OtherOut]", 10},
      {&typeid(CBrelVocatSet), "[Vocation]", 6},
      {&typeid(CBrelTUnionSet), "[TUnion]", 5},
      {&typeid(CBrelPlanSet), "[Plan]", 11},
      {&typeid(CBrelPropUKSet), "[PropUK]", 26},
      {&typeid(CBrelPropLoanSet), "[PropLoan]", 11},
      {&typeid(CBrelCGTSet), "[CGT]", 26},
      {&typeid(CBrelCGTAcqSet), "[CGTAcq]", 5},
      {&typeid(CBrelNICSet), "[NIC]", 6},
      {&typeid(CBrelNICTransSet), "[NICTrans]", 6},
      {&typeid(CBrelTradeSet), "[Trade]", 34},
      {&typeid(CBrelAccPeriodSet), "[AccPeriod]", 38},
      {&typeid(CBrelAccPeriodExpenditureSet), "[AccPeriodExpenditure]", 4},
      {&typeid(CBrelPartnershipSet), "[Partnership]", 6},
      {&typeid(CBrelPartnershipClientsSet), "[PartnershipClients]", 4},
      {&typeid(CBrelPartnershipIncomeSet), "[PartnershipIncome]", 42},
  };
  std::vector<std::unique_ptr<CBrelDaoRecordset>> family = MakeRecordsetFamily(nullptr);
  // This must stop the test on a mismatch: the loop runs to the family's size and would otherwise
  // index past the end of kCases.
  ASSERT_EQ(family.size(), std::size(kCases));
  for (std::size_t i = 0; i < family.size(); ++i) {
    CBrelDaoRecordset& set = *family[i];
    EXPECT_TRUE(typeid(set) == *kCases[i].type) << kCases[i].table;
    EXPECT_EQ(set.GetDefaultSQL(), kCases[i].table);
    EXPECT_EQ(set.m_nFields, kCases[i].bindings) << kCases[i].table;
    EXPECT_EQ(set.m_nDefaultType, dbOpenDynaset) << kCases[i].table;
  }
}

// The name is worked out when it is asked for and not when the set is made: the same set follows
// both changes of the path. The slash is added even to an empty path. The path is shared by all
// sets and stays empty after this test.
TEST(Recordsets, DatabaseNameFollowsTheProfessionalDataPath) {
  CBrelTradeSet set;
  SetProfessionalDataPath("/srv/corvantis/data");
  EXPECT_EQ(set.GetDefaultDBName(), "/srv/corvantis/data/Brelwin.mdb");
  SetProfessionalDataPath("");
  EXPECT_EQ(set.GetDefaultDBName(), "/Brelwin.mdb");
}

// Each lambda runs twice, on a new row and on a cleared one, so it may test only what both must
// have in common. Most dates and amounts start as null; the expectations that matter most to a
// maintainer are the exceptions, where a member starts at some other value.
TEST(Recordsets, DefaultsHoldAfterConstructionAndAfterClearFields) {
  ExpectDefaults<CBrelClientSet>([](const CBrelClientSet& row) {
    EXPECT_EQ(row.TITLE, "");
    EXPECT_EQ(row.CLIENTID, 0);
    EXPECT_EQ(row.SEX, "M");
    EXPECT_EQ(row.CLIENTTYPE, "Person");
    EXPECT_EQ(row.ADDRDESC, "Home");
    EXPECT_EQ(row.ADDRDESC2, "Business");
    EXPECT_TRUE(IsNull(row.DOB) && IsNull(row.Blindness) && IsNull(row.Death));
    EXPECT_EQ(row.Active, TRUE);
    // The long default text is checked by its length, its first six characters and the set of
    // characters it may contain, not in full. A change elsewhere in it that respects all three
    // would pass.
    EXPECT_EQ(row.CINTERNAL.size(), 2680u);
    EXPECT_EQ(row.CINTERNAL.substr(0, 6), "N59cf.");
    EXPECT_EQ(row.CINTERNAL.find_first_not_of("0123456789abcdef.,NR"), std::string::npos);
    EXPECT_EQ(row.FullName, "");
  });
  ExpectDefaults<CBrelTaxFormSet>([](const CBrelTaxFormSet& row) {
    EXPECT_EQ(row.YEAR, 0);
    EXPECT_EQ(row.FORMTYPE, "11");
    EXPECT_TRUE(IsNull(row.ISSUEDATE));
    EXPECT_TRUE(IsNull(row.RentsLossBFWD) && IsNull(row.FHLLossSet));
    EXPECT_EQ(row.SA100Box21_0, "0");
    EXPECT_EQ(row.SA100Box24_2, "");
    EXPECT_EQ(row.SA100Box1, 0);
    // These seven ticks start at 1, unlike SA100Box1 and SA100Box13_1A, which start at 0. Code
    // that treats a cleared tax form as all zeros would get them wrong.
    for (int tick : {row.SA100Box10_0, row.SA100Box11_0, row.SA100Box12_0, row.SA100Box13_0,
                     row.SA100Box14_0, row.SA100Box15_0, row.SA100Box16_0}) {
      EXPECT_EQ(tick, 1);
    }
    EXPECT_EQ(row.SA100Box13_1A, 0);
    EXPECT_TRUE(IsNull(row.SA100BoxQ1A) && IsNull(row.SA108Box8_21) && IsNull(row.SA106Box6_31));
    // This amount starts as a valid zero among neighbours that start as null, so a null test does
    // not show whether it was filled in. OFFSYSTEM in CBrelCGTSet behaves the same way.
    EXPECT_TRUE(IsZero(row.SA100Box18_2B));
    EXPECT_TRUE(AllNull(row.Q10Amounts) && AllNull(row.Q11Amounts) && AllNull(row.Q12Amounts) &&
                AllNull(row.Q13Amounts) && AllNull(row.Q14Amounts) && AllNull(row.Q15Amounts) &&
                AllNull(row.Q15AAmounts) && AllNull(row.SA105Amounts));
    // AllNull accepts an empty list, so the sizes are checked as well to show that there were
    // amounts to look at.
    EXPECT_EQ(row.Q10Amounts.size(), 27u);
    EXPECT_EQ(row.SA105Amounts.size(), 47u);
    EXPECT_TRUE(IsNull(row.SA100Box15_2A) && IsNull(row.SA100Box16_9));
  });
  ExpectDefaults<CBrelTaxFormBotchSet>([](const CBrelTaxFormBotchSet& row) {
    EXPECT_EQ(row.nYear, 0);
    EXPECT_EQ(row.lClientID, 0);
  });
  ExpectDefaults<CBrelDynamicSet>([](const CBrelDynamicSet& row) {
    EXPECT_TRUE(IsNull(row.MARRIAGE));
    EXPECT_EQ(row.SPSE_CODE, "");
  });
  ExpectDefaults<CBrelResidenceSet>([](const CBrelResidenceSet& row) {
    EXPECT_EQ(row.lClientID, 0);
    EXPECT_EQ(row.bDualResident, FALSE);
    EXPECT_TRUE(IsNull(row.dtArrival) && IsNull(row.cAmountDTR) && IsNull(row.Box4_25));
    // The boxes of this table have three different starting values, 2, 0 and -1, so they cannot be
    // reset with one common number.
    EXPECT_EQ(row.Box9_1, 2);
    EXPECT_EQ(row.Box9_5, 0);
    EXPECT_EQ(row.Box9_6, 0);
    EXPECT_EQ(row.Box9_7, -1);
    EXPECT_EQ(row.Box9_10, -1);
    EXPECT_EQ(row.Box9_33, 0);
  });
  ExpectDefaults<CBrelPersonalSet>([](const CBrelPersonalSet& row) {
    EXPECT_EQ(row.MCATransferType, "PERSAUTO");
    EXPECT_TRUE(IsNull(row.ChildDOB) && IsNull(row.AllowClaimed));
    EXPECT_EQ(row.ID, 0);
  });
  ExpectDefaults<CBrelEmploySet>([](const CBrelEmploySet& row) {
    EXPECT_EQ(row.EMPCASE, "CASE1");
    EXPECT_EQ(row.STATUS, "Employee");
    EXPECT_EQ(row.Director, FALSE);
    EXPECT_TRUE(IsNull(row.TAXPAYUK) && IsNull(row.FrgnTaxDed) && IsNull(row.Box1_39));
    EXPECT_EQ(row.Box1_30A, 0);
  });
  ExpectDefaults<CBrelShareSchemesSet>([](const CBrelShareSchemesSet& row) {
    EXPECT_EQ(row.NumberOfShares, 0);
    EXPECT_TRUE(IsNull(row.DateGranted) && IsNull(row.Box2_56B) && IsNull(row.Box2_3));
    EXPECT_EQ(row.Box2_1, "");
    EXPECT_EQ(row.Box2_2, 0);
  });
  ExpectDefaults<CBrelPensionSet>([](const CBrelPensionSet& row) {
    EXPECT_EQ(row.RCHOWMANY, 0);
    EXPECT_TRUE(IsNull(row.ACTTOTAL) && IsNull(row.Box6_2B_6));
    EXPECT_EQ(row.Box6_2B_2, 0);
    EXPECT_EQ(row.Field8731, 1);
  });
  ExpectDefaults<CBrelInterestSet>([](const CBrelInterestSet& row) {
    // The interest, foreign and income sets start both of these members at 1246576928, whereas the
    // members of the same names in CBrelPartnershipIncomeSet start at 0. A test for 0 therefore
    // does not recognise an unset id in all four.
    EXPECT_EQ(row.PL_PClientid, 1246576928);
    EXPECT_EQ(row.PL_Clientid, 1246576928);
    EXPECT_TRUE(IsNull(row.GROSSINT) && IsNull(row.NETINT));
  });
  ExpectDefaults<CBrelShareSet>([](const CBrelShareSet& row) {
    EXPECT_EQ(row.COMPANY, "");
    EXPECT_EQ(row.ID, 0);
  });
  ExpectDefaults<CBrelDividendSet>([](const CBrelDividendSet& row) {
    EXPECT_EQ(row.ID, 0);
    EXPECT_EQ(row.ITERNO, 0);
    EXPECT_TRUE(IsNull(row.VALUE) && IsNull(row.DATE));
  });
  ExpectDefaults<CBrelOtherShareSet>([](const CBrelOtherShareSet& row) {
    EXPECT_EQ(row.CountryOfOrigin, "");
    EXPECT_EQ(row.OrderingNo, 0);
  });
  ExpectDefaults<CBrelOtherDivSet>([](const CBrelOtherDivSet& row) {
    EXPECT_TRUE(IsNull(row.FTAXCREDIT) && IsNull(row.Box6_1A_6));
    EXPECT_EQ(row.Box6_1A_1, "");
    EXPECT_EQ(row.TypeCode, "OUNITRST");
  });
  ExpectDefaults<CBrelForeignSet>([](const CBrelForeignSet& row) {
    EXPECT_EQ(row.PL_PClientid, 1246576928);
    EXPECT_EQ(row.PL_Clientid, 1246576928);
    EXPECT_EQ(row.bPaidWithNotionalTax, FALSE);
    EXPECT_TRUE(IsNull(row.GrossAmount) && IsNull(row.Box6_4_3));
  });
  ExpectDefaults<CBrelIncomeSet>([](const CBrelIncomeSet& row) {
    EXPECT_EQ(row.PL_PClientid, 1246576928);
    EXPECT_EQ(row.PL_Clientid, 1246576928);
    EXPECT_TRUE(IsNull(row.SOURCESTART) && IsNull(row.RateApplicableToTrustTax));
  });
  ExpectDefaults<CBrelOtherOutSet>([](const CBrelOtherOutSet& row) {
    EXPECT_EQ(row.DESCRIPTN, "");
    EXPECT_TRUE(IsNull(row.NETAMT));
  });
  ExpectDefaults<CBrelVocatSet>([](const CBrelVocatSet& row) { EXPECT_TRUE(IsNull(row.NETPAID)); });
  ExpectDefaults<CBrelTUnionSet>(
      [](const CBrelTUnionSet& row) { EXPECT_TRUE(IsNull(row.PREMIUM)); });
  ExpectDefaults<CBrelPlanSet>([](const CBrelPlanSet& row) {
    EXPECT_EQ(row.STATUS, "");
    EXPECT_TRUE(IsNull(row.NOWGROSS));
  });
  ExpectDefaults<CBrelPropUKSet>([](const CBrelPropUKSet& row) {
    EXPECT_EQ(row.bDiscloseExpenses, TRUE);
    EXPECT_EQ(row.LetJointly, FALSE);
    EXPECT_EQ(row.NumberOfYears, 0);
    EXPECT_TRUE(IsNull(row.GROSS) && IsNull(row.Box6_18));
  });
  ExpectDefaults<CBrelPropLoanSet>([](const CBrelPropLoanSet& row) {
    EXPECT_EQ(row.PURPOSE, 0);
    EXPECT_TRUE(IsNull(row.AMOUNT));
  });
  ExpectDefaults<CBrelCGTSet>([](const CBrelCGTSet& row) {
    EXPECT_TRUE(IsZero(row.OFFSYSTEM));
    EXPECT_TRUE(IsNull(row.OFFSYSGAIN) && IsNull(row.ACQEXPENSE) && IsNull(row.Box1_12));
    // These three texts start as a single space, not as an empty string like DESCRIPTN, so a
    // comparison with "" treats them as filled.
    EXPECT_EQ(row.TransactionInfo, " ");
    EXPECT_EQ(row.ConnectedDetails, " ");
    EXPECT_EQ(row.EstimateDetails, " ");
    EXPECT_EQ(row.DESCRIPTN, "");
    EXPECT_EQ(row.Box1_11, 0.0);
  });
  ExpectDefaults<CBrelCGTAcqSet>([](const CBrelCGTAcqSet& row) {
    EXPECT_EQ(row.ACQEVENT, 3);
    EXPECT_TRUE(IsNull(row.ACQDATE) && IsNull(row.ACQPRICE));
  });
  ExpectDefaults<CBrelNICSet>([](const CBrelNICSet& row) {
    EXPECT_EQ(row.ExceptionOrDeferment, FALSE);
    EXPECT_EQ(row.ExceptionNotes, "");
  });
  ExpectDefaults<CBrelNICTransSet>(
      [](const CBrelNICTransSet& row) { EXPECT_TRUE(IsNull(row.AMOUNT)); });
  ExpectDefaults<CBrelTradeSet>([](const CBrelTradeSet& row) {
    EXPECT_TRUE(IsNull(row.TURNOVER) && IsNull(row.SOURCESTART) && IsNull(row.Box3_115));
    EXPECT_EQ(row.Box3_22A, 0);
  });
  ExpectDefaults<CBrelAccPeriodSet>([](const CBrelAccPeriodSet& row) {
    EXPECT_EQ(row.TRADEID, 0);
    EXPECT_TRUE(IsNull(row.CapOtherCapAllowClaimed) && IsNull(row.CapOtherCapAllowClaimedPart2) &&
                IsNull(row.OtherLiabilities) && IsNull(row.Box3_73));
    EXPECT_EQ(row.Box3_27, 0);
  });
  ExpectDefaults<CBrelAccPeriodExpenditureSet>([](const CBrelAccPeriodExpenditureSet& row) {
    EXPECT_EQ(row.Type, "EX_OTHEX");
    EXPECT_TRUE(IsNull(row.Allowed));
  });
  ExpectDefaults<CBrelPartnershipSet>([](const CBrelPartnershipSet& row) {
    EXPECT_EQ(row.PClientid, 0);
    EXPECT_TRUE(IsNull(row.STARTDATE));
  });
  ExpectDefaults<CBrelPartnershipClientsSet>([](const CBrelPartnershipClientsSet& row) {
    EXPECT_TRUE(IsNull(row.DateJoined) && IsNull(row.DateLeft));
  });
  ExpectDefaults<CBrelPartnershipIncomeSet>([](const CBrelPartnershipIncomeSet& row) {
    EXPECT_EQ(row.PL_Clientid, 0);
    EXPECT_EQ(row.PL_PClientid, 0);
    EXPECT_TRUE(IsNull(row.TI_BasisStart) && IsNull(row.Box4_36));
  });
}

// Words are separated by spaces only, so "Miss\tJo" stays one word, while blanks and tabs at the
// end are trimmed. The last word becomes the surname and what lies between title and surname the
// first names. A lone word is a surname, even "Mr".
TEST(Recordsets, SplitClientName) {
  struct Case {
    const char* name;
    const char* firstNamesBefore;
    const char* sexBefore;
    const char* title;
    const char* firstNames;
    const char* surname;
    const char* sex;
    const char* fullName;
  };
  // Titles match by exact case: "Mrs" is taken off, "mrs" stays a first name, and so does "Dr". A
  // recognised title also sets the sex, as "Mr" turns F into M; without one the sex is kept. A
  // closing "Esq" or "ESq" is dropped from the surname but kept in FullName, whereas "ESQ" is
  // taken as the surname.
  const Case kCases[] = {
      {"Mrs Jane Ann Smith", "", "M", "Mrs", "Jane Ann", "Smith", "F", "Mrs Jane Ann Smith"},
      {"Sir John Smith Esq", "", "M", "Sir", "John", "Smith", "M", "Sir John Smith Esq"},
      {"Lady Ann Lee ESq \t", "", "M", "Lady", "Ann", "Lee", "F", "Lady Ann Lee ESq"},
      {"Smith", "", "M", "", "", "Smith", "M", "Smith"},
      {"Mr", "", "F", "", "", "Mr", "F", "Mr"},
      {"mrs jane smith", "", "M", "", "mrs jane", "smith", "M", "mrs jane smith"},
      {"Dr Jane Smith", "", "F", "", "Dr Jane", "Smith", "F", "Dr Jane Smith"},
      {"Miss\tJo Lee", "", "M", "", "Miss\tJo", "Lee", "M", "Miss\tJo Lee"},
      {"John Smith ESQ", "", "M", "", "John Smith", "ESQ", "M", "John Smith ESQ"},
      {"John Smith  Esq", "", "M", "", "John", "Smith", "M", "John Smith  Esq"},
      {"Mr Bob Brown", "Jane", "F", "Mr", "Jane", "Brown", "M", "Mr Bob Brown"},
      {"   ", "", "M", "", "", "", "M", ""},
  };
  for (const Case& c : kCases) {
    CBrelClientSet row;
    // Stale values show that title and surname are overwritten even when the new part is empty, as
    // with the blank name. First names are filled only if they were empty: with "Jane" already
    // there, "Mr Bob Brown" leaves "Jane".
    row.TITLE = "Old title";
    row.SURNAME = "Old surname";
    row.FIRSTNAMES = c.firstNamesBefore;
    row.SEX = c.sexBefore;
    row.SplitClientName(c.name);
    EXPECT_EQ(row.TITLE, c.title) << c.name;
    EXPECT_EQ(row.FIRSTNAMES, c.firstNames) << c.name;
    EXPECT_EQ(row.SURNAME, c.surname) << c.name;
    EXPECT_EQ(row.SEX, c.sex) << c.name;
    EXPECT_EQ(row.FullName, c.fullName) << c.name;
  }
}

// CopyFieldsFrom accepts any row of the common base class, so the compiler cannot reject a
// mismatched pair. The check happens at run time and reports by exception.
TEST(Recordsets, CopyFieldsRefusesARowOfAnotherClass) {
  CBrelShareSet share;
  CBrelOtherShareSet otherShare;
  EXPECT_THROW(share.CopyFieldsFrom(otherShare), std::invalid_argument);
}

// A professional database made by CreateProfessionalDatabase in a temporary file.
class ProfessionalDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter lives across tests, and together with the process id it gives each test a file
    // name of its own. That matters because CreateProfessionalDatabase throws if the file already
    // exists.
    static int count = 0;
    path_ =
        (std::filesystem::temp_directory_path() /
         ("recordsets_test_" + std::to_string(getpid()) + "_" + std::to_string(++count) + ".db"))
            .string();
    CreateProfessionalDatabase(path_);
    database_.Open(path_);
    SetPresenter(&presenter_);
  }
  void TearDown() override {
    SetPresenter(nullptr);
    // The database is closed before its file is removed, so that no open handle remains on it.
    database_.Close();
    std::filesystem::remove(path_);
  }

  // Stores a copy of the image as a new row of an opened set of the same class.
  template <class Set>
  LONG Store(const Set& image, LONG offset, LONG keyBase) {
    Set set(&database_);
    set.Open();
    set.AddNew();
    // The copy has to follow AddNew, since the values set between AddNew and the update are the
    // ones that make up the new row.
    set.CopyFieldsFrom(image);
    // The result is the offset the row was finally stored under, which may differ from the one
    // passed in. For a set with its own key the ID is keyBase plus that offset, so base 700000 and
    // offset 5 give 700005.
    return set.UpdateWithKeyRetry(offset, keyBase);
  }

  template <class Set>
  long RowsOf() {
    Set set(&database_);
    set.Open();
    return set.GetRecordCount();
  }

  std::string path_;
  CDaoDatabase database_;
  RecordingPresenter presenter_;
};

TEST_F(ProfessionalDatabase, EveryTableStoresAndReadsBackEachColumnExactly) {
  std::vector<std::unique_ptr<CBrelDaoRecordset>> images = MakeRecordsetFamily(nullptr);
  std::vector<std::unique_ptr<CBrelDaoRecordset>> writers = MakeRecordsetFamily(&database_);
  // The readers are separate objects, so the values compared below come from the database and not
  // from members that a writer still holds.
  std::vector<std::unique_ptr<CBrelDaoRecordset>> readers = MakeRecordsetFamily(&database_);
  for (std::size_t i = 0; i < images.size(); ++i) {
    CBrelDaoRecordset& image = *images[i];
    Scribble(image);
    writers[i]->Open();
    writers[i]->AddNew();
    writers[i]->CopyFieldsFrom(image);
    // The scribbled ID gives way to the key built from the returned offset: if 12 was free, the
    // image now expects 490012.
    image.ID = 490000 + writers[i]->UpdateWithKeyRetry(12, 490000);
    writers[i]->Close();

    readers[i]->Open();
    ASSERT_EQ(readers[i]->GetRecordCount(), 1) << image.Layout().table;
    ExpectSameColumns(image, *readers[i]);
  }
}

TEST_F(ProfessionalDatabase, ADoublyBoundColumnReadsIntoBothMembers) {
  CBrelAccPeriodSet image;
  // The two members share one column, so they are given different amounts to reveal which one is
  // written. Code that changes this amount should set both alike, because the member that wins
  // differs between a new row and an edited one.
  image.CapOtherCapAllowClaimed = COleCurrency(1, 0);
  image.CapOtherCapAllowClaimedPart2 = COleCurrency(2, 0);
  Store(image, 0, 0);

  CBrelAccPeriodSet set(&database_);
  set.Open();
  EXPECT_EQ(set.CapOtherCapAllowClaimed, COleCurrency(1, 0));  // a new row keeps the first
  EXPECT_EQ(set.CapOtherCapAllowClaimedPart2, COleCurrency(1, 0));
  set.Edit();
  set.CapOtherCapAllowClaimed = COleCurrency(4, 0);
  set.CapOtherCapAllowClaimedPart2 = COleCurrency(5, 0);
  set.Update();
  // Closing and opening again makes the next values come from the table and not from the
  // assignments above.
  set.Close();
  set.Open();
  EXPECT_EQ(set.CapOtherCapAllowClaimed, COleCurrency(5, 0));  // a changed row the second
  EXPECT_EQ(set.CapOtherCapAllowClaimedPart2, COleCurrency(5, 0));
}

TEST_F(ProfessionalDatabase, KeyRetryKeepsAFreeKeyAndMovesPastTakenOnes) {
  constexpr LONG kBase = 700000;
  CBrelInterestSet image;
  image.DESCRIPTN = "Bank";

  EXPECT_EQ(Store(image, 5, kBase), 5);  // free: stored at once

  // The test predicts the offsets that the retry will draw. With a fixed seed rand repeats its
  // sequence, so the numbers need not be written down and may differ between C libraries. The
  // remainder by 32768 must match the range used by the retry, 0 to 32767.
  std::srand(42);
  const LONG first = std::rand() % 32768;
  const LONG second = std::rand() % 32768;
  const LONG third = std::rand() % 32768;
  // The prediction holds only if the drawn offsets are distinct; a repeat would need another draw,
  // and the row would not end at the third.
  ASSERT_TRUE(first != 5 && second != 5 && first != second && third != first && third != second);
  Store(image, first, kBase);
  Store(image, second, kBase);

  // Seeding again rewinds the sequence. Offset 5 is taken, the retry draws first and second, which
  // the rows above occupy, and then third, which is free.
  std::srand(42);
  EXPECT_EQ(Store(image, 5, kBase), third);  // 5, first and second were taken
  CBrelInterestSet set(&database_);
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 4);
  EXPECT_TRUE(set.FindFirst(("[ID] = " + std::to_string(kBase + third)).c_str()));
  EXPECT_EQ(set.DESCRIPTN, "Bank");
  // A retry that ends well is silent: the user is told nothing about the keys that were taken.
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(ProfessionalDatabase, KeyRetryReportsAFailureAnotherKeyCannotCure) {
  // The trigger refuses an insert whatever its key, so the error is not a key violation and
  // drawing another offset could not help.
  database_.Execute(
      "CREATE TRIGGER [refuse] BEFORE INSERT ON [Interest] BEGIN SELECT RAISE(ABORT, 'refused'); "
      "END");
  CBrelInterestSet image;
  try {
    Store(image, 5, 700000);
    ADD_FAILURE() << "stored";
  } catch (const CDaoException& error) {
    EXPECT_FALSE(error.IsKeyViolation());
    EXPECT_EQ(error.Description(), "refused");
  }
  EXPECT_EQ(RowsOf<CBrelInterestSet>(), 0);
  // Such a failure is only thrown. It differs from running out of tries, which shows a message box
  // as well as throwing.
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// A dividend keeps its holding's ID, so a repeated ID and ITERNO stays taken whatever
// offset is tried: after the last try the engine's text is shown and the failure reported.
TEST_F(ProfessionalDatabase, DividendsShareTheirHoldingsIdUntilTheKeyRunsOut) {
  CBrelDividendSet image;
  // The ID is not 760000 + 3, yet the stores below return 3: for a dividend the offset is handed
  // back without becoming its ID.
  image.ID = 760004;
  image.VALUE = COleCurrency(CY{1234567891234});
  image.DATE = COleDateTime(2000, 4, 1, 13, 45, 10);
  EXPECT_EQ(Store(image, 3, 760000), 3);
  // Changing ITERNO from its default 0 to 100 makes the pair of ID and ITERNO new, so the second
  // row is stored although the ID repeats. The third store repeats the pair 760004 and 100
  // exactly.
  image.ITERNO = 100;
  EXPECT_EQ(Store(image, 3, 760000), 3);
  EXPECT_EQ(RowsOf<CBrelDividendSet>(), 2);

  try {
    Store(image, 3, 760000);
    ADD_FAILURE() << "stored";
  } catch (const CDaoException& error) {
    EXPECT_TRUE(error.IsKeyViolation());
    // There is one box for the whole series of tries, not one per try. The assertion also protects
    // the index 0 used below.
    ASSERT_EQ(presenter_.MessageBoxes().size(), 1u);
    EXPECT_EQ(presenter_.MessageBoxes()[0].text, error.Description());
    EXPECT_EQ(presenter_.MessageBoxes()[0].buttons, static_cast<UINT>(MB_OK));
  }
  EXPECT_EQ(RowsOf<CBrelDividendSet>(), 2);
}

TEST(ProfessionalDatabaseFile, AnExistingFileIsLeftAlone) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("recordsets_keep_" + std::to_string(getpid())))
          .string();
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before CreateProfessionalDatabase looks at it.
  std::ofstream(path) << "keep me";
  // An existing file is refused by exception even though it is not a database, and the text read
  // afterwards shows that it was neither emptied nor replaced.
  EXPECT_THROW(CreateProfessionalDatabase(path), CDaoException);
  std::ifstream kept(path);
  std::string text;
  std::getline(kept, text);
  EXPECT_EQ(text, "keep me");
  std::filesystem::remove(path);
}

}  // namespace
