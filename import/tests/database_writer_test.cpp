// The database writer on a new professional database: each pending group and each
// table of row images once, the edge cases of the write, and writing twice.

#include <functional>

#include "import/pending_entries.h"
#include "import/tests/writer_fixture.h"

namespace {

using namespace pending;
using View = CBrelConverterView;

// One row of the tables below: `fill` prepares the view, `flag` is passed to
// WriteReturnToDatabase, and `rows` is what `query` must then return, with columns joined by "|"
// and a NULL shown as "NULL". The tables fill the members by position, so their order matters, and
// the last two have defaults so that most cases can leave them out. An expected row that reads
// just "RANDOM" is replaced in Check by the number drawn from the seeded generator.
struct Case {
  const char* name;
  int flag;
  std::function<void(View&)> fill;
  const char* query;
  std::vector<std::string> rows;
  int result = 1;
  // It plants what the writer must run into, such as a stored client, a tax form or a trigger that
  // refuses a row. Check runs it before `fill`.
  const char* before = "";  // SQL run on the new database first
};

// Sets a group's pending flag and its first element or its single entry.
std::function<void(View&)> Pending(Flag flag, std::function<void(PendingEntryBlock&)> fill) {
  // The captures are copies, because the returned function is stored in a static table and runs
  // long after this call has ended.
  return [=](View& view) {
    view.PendingEntries.Flags[flag] = 1;
    fill(view.PendingEntries);
  };
}

// For cases where the pending flag alone decides: a self-employment or pension entry still gets a
// row with empty names, while sickness benefit gets none.
void Nothing(PendingEntryBlock&) {}

// Midnight makes the stored date a whole day number counted from 30 December 1899, so 1 June 1999
// reads back as 36312.0 and 2 January 1990 as 32875.0.
COleDateTime Day(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

// With flag 1 most groups are read from element 0 of the row arrays, with flag 0 from the single
// texts and flags. Amounts are stored as integers scaled by 10000, so the queries divide by 10000
// to get pounds. Each ID is a base for the kind of row plus the client's number: 500000 + 1001
// gives 501001 for an employment. Several kinds share a table but not a base, as Pension does with
// 520000, 540000, 560000 and 570000.
const Case kPendingGroups[] = {
    {"employment elements", 1,
     Pending(EmploymentPending,
             [](auto& p) {
               // This text comes out in EMPLRNAME and leaves OCCUPATION empty. CASE1 and DIRECTOR
               // are supplied by the writer, even though the Director column is 0.
               p.TextRows[EmploymentOccupationRow][0] = "Acme";
               p.AmountRows[EmploymentAmountRow][0] = Pounds(100);
             }),
     "SELECT OCCUPATION, EMPLRNAME, TAXPAYUK/10000, Director, EMPCASE, STATUS, ID, CLIENTID, YEAR "
     "FROM Employ",
     {"|Acme|100|0|CASE1|DIRECTOR|501001|1001|2000"}},
    {"employment entry", 0,
     Pending(EmploymentPending,
             [](auto& p) {
               // Here the two texts go to separate columns, Employer to EMPLRNAME and Employment
               // to OCCUPATION, and the flag reaches the Director column.
               p.Texts[Employer] = "Acme";
               p.Texts[Employment] = "Clerk";
               p.Flags[DirectorFlag] = 1;
             }),
     "SELECT OCCUPATION, EMPLRNAME, Director, ID FROM Employ", {"Clerk|Acme|1|501001"}},
    {"self-employment elements", 1,
     Pending(SelfEmploymentPending,
             [](auto& p) {
               // One element gives two rows: a trade, and an accounting period whose TRADEID is
               // the trade's ID. The single profit amount of 50 fills TURNOVER, PROFIT and
               // TOTLPROFIT of the trade and TURNOVER of the period. The literal 'period' only
               // pads the second SELECT, since UNION ALL needs equal column counts. The entry case
               // that follows gets the trade without a period.
               p.TextRows[SelfEmploymentNameRow][0] = "Shop";
               p.AmountRows[SelfEmploymentProfitRow][0] = Pounds(50);
               p.AmountRows[CapitalAllowancesClaimedRow][0] = Pounds(5);
               p.AmountRows[BalancingChargeRow][0] = Pounds(2);
             }),
     "SELECT NAME, TURNOVER/10000, PROFIT/10000, TOTLPROFIT/10000, ID FROM Trade UNION ALL "
     "SELECT TRADEID, TURNOVER/10000, CapOtherCapAllowClaimed/10000, "
     "BalOtherCapAllowClaimed/10000, 'period' FROM AccPeriod",
     {"Shop|50|50|50|511001", "511001|50|5|2|period"}},
    {"self-employment entry", 0, Pending(SelfEmploymentPending, Nothing),
     "SELECT NAME, ID, (SELECT count(*) FROM AccPeriod) FROM Trade", {"|511001|0"}},
    {"pension elements", 1,
     Pending(PensionPending,
             [](auto& p) {
               // Only the payer and the amount come from the view. The narrative "Retirement
               // Pensions" and the type RETIRPEN are the writer's own, and they appear in the
               // entry case too, where the payer is empty.
               p.TextRows[PensionDescriptionRow][0] = "State";
               p.AmountRows[PensionAmountRow][0] = Pounds(70);
             }),
     "SELECT NARRATIVE, PAYERNAME, TYPE, ACTTOTAL/10000, TAXDEDUCT, ID FROM Pension",
     {"Retirement Pensions|State|RETIRPEN|70|0|521001"}},
    {"pension entry", 0, Pending(PensionPending, Nothing),
     "SELECT NARRATIVE, PAYERNAME, TYPE, ID FROM Pension",
     {"Retirement Pensions||RETIRPEN|521001"}},
    {"benefit", 1,
     Pending(BenefitPending,
             [](auto& p) {
               // This group takes its values from the single texts although the flag is 1. Both
               // narrative and type come from the view, unlike the pension cases before it.
               p.Texts[BenefitName] = "Job Seekers Allowance";
               p.Texts[BenefitCode] = "JOBSEEKA";
             }),
     "SELECT NARRATIVE, TYPE, ID FROM Pension", {"Job Seekers Allowance|JOBSEEKA|541001"}},
    {"former employer's pension", 0,
     Pending(FormerEmployerPensionPending,
             [](auto& p) {
               // The narrative stays empty here; the payer and its reference each have a column,
               // and the type is fixed by the group.
               p.Texts[FormerEmployerPayer] = "Mill";
               p.Texts[FormerEmployerReference] = "123/A";
             }),
     "SELECT NARRATIVE, PAYERNAME, PAYERef, TYPE, ID FROM Pension", {"|Mill|123/A|FRMEMPEN|561001"}},
    {"foreign pension", 0,
     Pending(ForeignPensionPending, [](auto& p) { p.Texts[ForeignPensionPayer] = "Paris"; }),
     "SELECT PAYERNAME, TYPE, ID FROM Pension", {"Paris|FORPENEN|571001"}},
    {"rent elements", 1,
     Pending(RentPending,
             [](auto& p) {
               // The expenses go to OtherExpenses as one sum, and the country is filled in by the
               // writer. Holiday lettings share the table and the country but have their own type
               // and key base, 600000 instead of 580000.
               p.TextRows[RentalDescriptionRow][0] = "1 High St";
               p.AmountRows[GrossRentsRow][0] = Pounds(900);
               p.AmountRows[RentalExpensesRow][0] = Pounds(90);
             }),
     "SELECT TYPE, ADDRESS, Country, GROSS/10000, OtherExpenses/10000, ID FROM PropUK",
     {"UKRENT|1 High St|United Kingdom|900|90|581001"}},
    {"holiday letting", 0,
     Pending(HolidayLettingPending, [](auto& p) { p.Texts[HolidayLettingAddress] = "Cottage"; }),
     "SELECT TYPE, ADDRESS, Country, ID FROM PropUK", {"FURHLET|Cottage|United Kingdom|601001"}},
    {"ordinary savings account", 0,
     Pending(OrdinarySavingsAccountPending,
             [](auto& p) { p.Texts[OrdinarySavingsAccount] = "NS 1"; }),
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, ID FROM Interest", {"|NS 1|NSBORACC|621001"}},
    {"investment savings account", 0,
     Pending(InvestmentSavingsAccountPending,
             [](auto& p) { p.Texts[InvestmentSavingsAccount] = "NS 2"; }),
     "SELECT ACCOUNTNO, TYPE, ID FROM Interest", {"NS 2|NSBINACC|641001"}},
    {"first option bond elements", 1,
     Pending(FirstOptionBondPending,
             [](auto& p) {
               // The text element is the type code here, so the description and the account number
               // both stay empty.
               p.TextRows[FirstOptionBondCodeRow][0] = "FSTOPTBD";
               p.AmountRows[FirstOptionBondGrossRow][0] = Pounds(10);
               p.AmountRows[FirstOptionBondNetRow][0] = Pounds(8);
             }),
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, GROSSINT/10000, NETINT/10000, ID FROM Interest",
     {"||FSTOPTBD|10|8|661001"}},
    {"first option bond entry", 0,
     Pending(FirstOptionBondPending,
             [](auto& p) {
               // The bond's name is stored as the account number, not as the description.
               p.Texts[BondName] = "Bond";
               p.Texts[BondCode] = "CAPBONDS";
             }),
     "SELECT ACCOUNTNO, TYPE, ID FROM Interest", {"Bond|CAPBONDS|661001"}},
    {"bank interest elements, paid net", 1,
     Pending(BankInterestPending,
             [](auto& p) {
               p.TextRows[BankInterestPayerRow][0] = "Bank";
               p.AmountRows[BankInterestGrossRow][0] = Pounds(10);
               p.AmountRows[BankInterestNetRow][0] = Pounds(8);
               // The zero goes with the type NTUKSRC. The entry case below sets no integer and
               // gets GRSUKSRC.
               p.IntegerRows[0] = 0;
             }),
     "SELECT DESCRIPTN, TYPE, GROSSINT/10000, NETINT/10000, ID FROM Interest",
     {"Bank|NTUKSRC|10|8|681001"}},
    {"bank interest entry", 0,
     Pending(BankInterestPending, [](auto& p) { p.Texts[BankInterestPayer] = "Bank"; }),
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, ID FROM Interest", {"Bank||GRSUKSRC|681001"}},
    {"untaxed foreign income", 0,
     Pending(UntaxedForeignIncomePending, [](auto& p) { p.Texts[UntaxedForeignIncome] = "Rent"; }),
     "SELECT Description, Type, ID FROM OtherForeignIncome", {"Rent|ERNINCFP|701001"}},
    {"building society interest", 0,
     Pending(BuildingSocietyInterestPending,
             [](auto& p) {
               // The account and the type come from the view, and DESCRIPTN stays empty because
               // this group has no text for it here.
               p.Texts[BuildingSocietyAccount] = "99";
               p.Texts[BuildingSocietyCode] = "NTBLDSC";
             }),
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, ID FROM Interest", {"|99|NTBLDSC|721001"}},
    {"interest elements", 1,
     Pending(InterestPending,
             [](auto& p) {
               // No type code is given, so the writer falls back on GRSBANK. The net amount that
               // was not set is stored as 0, not as NULL.
               p.TextRows[InterestDescriptionRow][0] = "Deposit";
               p.AmountRows[InterestGrossRow][0] = Pounds(4);
             }),
     "SELECT DESCRIPTN, TYPE, GROSSINT/10000, NETINT, ID FROM Interest",
     {"Deposit|GRSBANK|4|0|741001"}},
    {"interest entry", 0,
     Pending(InterestPending,
             [](auto& p) {
               // The entry carries its own code, which takes the place of the GRSBANK seen in the
               // elements case.
               p.Texts[InterestName] = "Bank";
               p.Texts[InterestAccount] = "12";
               p.Texts[InterestCode] = "NTBANK";
             }),
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, ID FROM Interest", {"Bank|12|NTBANK|741001"}},
    {"dividend elements", 1,
     Pending(DividendPending,
             [](auto& p) {
               // A dividend is two rows tied by one ID: the company in Share and the payment in
               // Dividend. The query packs tax credit, ITERNO and date into one column,
               // "1/0/36312.0", so that both SELECTs have three columns. The entry case writes the
               // Share row alone.
               p.TextRows[DividendCompanyRow][0] = "BP";
               p.AmountRows[DividendAmountRow][0] = Pounds(9);
               p.AmountRows[DividendTaxCreditRow][0] = Pounds(1);
               p.DateRows[DividendDateRow][0] = Day(1999, 6, 1);
             }),
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, VALUE/10000, (TAXCREDIT/10000) || "
     "'/' || ITERNO || '/' || DATE FROM Dividend",
     {"BP|UKDIV|761001", "761001|9|1/0/36312.0"}},
    {"dividend entry", 0,
     Pending(DividendPending, [](auto& p) { p.Texts[DividendCompany] = "BP"; }),
     "SELECT COMPANY, TYPE, ID, (SELECT count(*) FROM Dividend) FROM Share", {"BP|UKDIV|761001|0"}},
    {"stock dividend", 1,
     Pending(StockDividendPending,
             [](auto& p) {
               // The layout is that of the ordinary dividend, but the type is STOCKDIV and the key
               // base 765000. This group is written only with flag 1; the last edge case shows
               // that an entry gives no row.
               p.TextRows[StockDividendCompanyRow][0] = "Shell";
               p.AmountRows[StockDividendAmountRow][0] = Pounds(3);
             }),
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, VALUE/10000, ITERNO FROM Dividend",
     {"Shell|STOCKDIV|766001", "766001|3|0"}},
    {"foreign dividend", 1,
     Pending(ForeignDividendPending,
             [](auto& p) { p.TextRows[ForeignDividendCompanyRow][0] = "Nestle"; }),
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, VALUE, ITERNO FROM Dividend",
     {"Nestle|FRINCDIV|771001", "771001|0|0"}},
    {"unit trust", 1,
     Pending(UnitTrustPending,
             [](auto& p) {
               // No date is set, so DATE is NULL. The query needs ifnull, because joining a NULL
               // with || would turn the whole column into NULL and hide the tax credit.
               p.TextRows[UnitTrustNameRow][0] = "Fund";
               p.AmountRows[UnitTrustDistributionRow][0] = Pounds(6);
               p.AmountRows[UnitTrustTaxRow][0] = Pounds(1);
             }),
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, VALUE/10000, "
     "(TAXCREDIT/10000) || '/' || ifnull(DATE, 'no date') FROM Dividend",
     {"Fund|UNITTRST|776001", "776001|6|1/no date"}},
    {"foreign unit trust", 1,
     Pending(ForeignUnitTrustPending,
             [](auto& p) { p.TextRows[ForeignUnitTrustNameRow][0] = "Euro"; }),
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, ITERNO, DATE FROM Dividend",
     {"Euro|UNTRSTFR|778501", "778501|0|NULL"}},
    {"taxed interest", 0,
     Pending(TaxedInterestPending, [](auto& p) { p.Texts[TaxedInterestPayer] = "Gilt"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Interest", {"Gilt|NTUKSRC|781001"}},
    {"other income elements", 1,
     Pending(OtherIncomePending,
             [](auto& p) {
               // Description and type both come from the elements here. In the entry case the type
               // follows from which text is filled: AnnuityIncome gives PRCHANNU.
               p.TextRows[OtherIncomeDescriptionRow][0] = "alimony";
               p.TextRows[OtherIncomeCodeRow][0] = "ALMNY";
               p.AmountRows[OtherIncomeAmountRow][0] = Pounds(12);
             }),
     "SELECT DESCRIPTN, TYPE, AMOUNT/10000, ID FROM Income", {"alimony|ALMNY|12|801001"}},
    {"other income entry", 0,
     Pending(OtherIncomePending, [](auto& p) { p.Texts[AnnuityIncome] = "Annuity"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"Annuity|PRCHANNU|801001"}},
    {"other savings income elements", 1,
     Pending(OtherSavingsIncomePending,
             [](auto& p) {
               // Three different amounts show that none is swapped: gross 20, UK tax 4, and the
               // other tax 1, which goes to FrgnTaxDeducted.
               p.TextRows[OtherSavingsNameRow][0] = "Loan note";
               p.AmountRows[OtherSavingsGrossRow][0] = Pounds(20);
               p.AmountRows[OtherSavingsUkTaxRow][0] = Pounds(4);
               p.AmountRows[OtherSavingsTaxRow][0] = Pounds(1);
             }),
     "SELECT Description, Type, GrossAmount/10000, TaxDedUk/10000, FrgnTaxDeducted/10000, ID "
     "FROM OtherForeignIncome",
     {"Loan note|FRGBAOI|20|4|1|811001"}},
    {"settlement", 0, Pending(SettlementPending, [](auto& p) { p.Texts[Settlement] = "Trust"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"Trust|SETTLMT|821001"}},
    {"estate", 0, Pending(EstatePending, [](auto& p) { p.Texts[Estate] = "Will"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"Will|ESTATES|841001"}},
    {"restricted distribution", 0,
     Pending(RestrictedDistributionPending,
             [](auto& p) { p.Texts[RestrictedDistribution] = "Co"; }),
     "SELECT COMPANY, TYPE, ID FROM Share", {"Co|NONQUALD|861001"}},
    {"maintenance received", 0,
     Pending(MaintenanceReceivedPending, [](auto& p) { p.Texts[MaintenanceReceived] = "Ex"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"Ex|MAINTENC|871001"}},
    {"case VI income", 0,
     Pending(CaseSixIncomePending, [](auto& p) { p.Texts[CaseSixIncome] = "Misc"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"Misc|SCHDV1RE|881001"}},
    {"venture capital trust", 0,
     Pending(VentureCapitalPending, [](auto& p) { p.Texts[VentureCapitalTrust] = "VCT"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM OtherOut", {"VCT|VNTCPTRS|886001"}},
    {"vocational training", 0,
     Pending(VocationalTrainingPending, [](auto& p) { p.Texts[VocationalTraining] = "College"; }),
     "SELECT ORGNAME, ID FROM Vocation", {"College|891001"}},
    {"owner-occupied loan", 0,
     Pending(OwnerOccupiedLoanPending,
             [](auto& p) {
               // The type comes from the view, while OrderingNo 900 and PURPOSE 2 are set by the
               // writer. The other loan that follows gets 800 and 7 in the same table.
               p.Texts[OwnerOccupiedLender] = "Halifax";
               p.Texts[OwnerOccupiedCode] = "MNRESBS";
             }),
     "SELECT LENDER, ACCOUNTNO, TYPE, OrderingNo, PURPOSE, ID FROM PropLoan",
     {"Halifax||MNRESBS|900|2|901001"}},
    {"other loan", 0, Pending(OtherLoanPending, [](auto& p) { p.Texts[OtherLoanLender] = "Bank"; }),
     "SELECT LENDER, TYPE, OrderingNo, PURPOSE, ID FROM PropLoan", {"Bank|IMPROV|800|7|921001"}},
    {"covenant elements", 1,
     Pending(CovenantPending,
             [](auto& p) {
               // The amount is stored in NETAMT. The outgoings that follow share the OtherOut
               // table and differ by type and key base.
               p.TextRows[CovenantCharityRow][0] = "Oxfam";
               p.AmountRows[CovenantAmountRow][0] = Pounds(30);
             }),
     "SELECT DESCRIPTN, TYPE, NETAMT/10000, ID FROM OtherOut", {"Oxfam|CHARCOV|30|941001"}},
    {"gift aid", 0, Pending(GiftAidPending, [](auto& p) { p.Texts[GiftAidCharity] = "RSPB"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM OtherOut", {"RSPB|GIFTAID|961001"}},
    {"overseas landlord", 0,
     Pending(OverseasLandlordPending, [](auto& p) { p.Texts[OverseasLandlord] = "Mr X"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM OtherOut", {"Mr X|UKPRPRNT|971001"}},
    {"maintenance paid", 0,
     Pending(MaintenancePaidPending, [](auto& p) { p.Texts[MaintenancePaid] = "Ex"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM OtherOut", {"Ex|INCMANTC|981001"}},
    {"enterprise investment", 0,
     Pending(EnterpriseInvestmentPending, [](auto& p) { p.Texts[EnterpriseInvestment] = "EIS"; }),
     "SELECT DESCRIPTN, TYPE, ID FROM Income", {"EIS|ENTINVR|1001001"}},
    {"blind person", 0,
     Pending(BlindPersonPending, [](auto& p) { p.Texts[BlindPersonAuthority] = "Leeds"; }),
     "SELECT AuthName, MCATransferType, YEAR, ID FROM PersonalAllowances",
     {"Leeds|PERSAll|2000|1021001"}},
    {"child", 0,
     Pending(ChildAllowancePending,
             [](auto& p) {
               // The child gets a PersonalAllowances row of its own, with key base 1040000 where
               // the blind person's row has 1020000. ClaimAPA comes out as 1 although nothing here
               // names it.
               p.Texts[ChildName] = "Tom";
               p.Texts[ChildEducation] = "Oxford";
               p.Flags[ChildLivesWithClaimant] = 1;
               p.Date = Day(1990, 1, 2);
             }),
     "SELECT ChildName, University, ChildLivesWC, ChildDOB, ClaimAPA, MCATransferType, ID "
     "FROM PersonalAllowances",
     {"Tom|Oxford|1|32875.0|1|PERSAll|1041001"}},
    {"sickness benefit: no row", 0, Pending(SicknessBenefitPending, Nothing),
     "SELECT count(*) FROM Pension", {"0"}},
    {"annuity elements", 1,
     Pending(AnnuityPending,
             [](auto& p) {
               // The provider goes to NAME and the contract to CONTRACTNO, while MembershipNo
               // stays empty. With no EmployeeFlag the plan is stored as SELFEMP with OrderingNo
               // 600.
               p.TextRows[AnnuityProviderRow][0] = "Pru";
               p.TextRows[AnnuityContractRow][0] = "C1";
               p.AmountRows[AnnuityAmountRow][0] = Pounds(100);
             }),
     "SELECT NAME, MembershipNo, CONTRACTNO, TYPE, STATUS, NOWGROSS/10000, OrderingNo, ID FROM Plan",
     {"Pru||C1|RETANNU|SELFEMP|100|600|1081001"}},
    {"annuity entry of an employee", 0,
     Pending(AnnuityPending,
             [](auto& p) {
               p.Texts[AnnuityContract] = "C2";
               // This flag changes the status to PLNEMPEE and the OrderingNo to 700.
               p.Flags[EmployeeFlag] = 1;
             }),
     "SELECT NAME, CONTRACTNO, TYPE, STATUS, OrderingNo, ID FROM Plan",
     {"|C2|RETANNU|PLNEMPEE|700|1061001"}},
    {"personal pension elements", 1,
     Pending(PersonalPensionPending,
             [](auto& p) {
               // The key is the same 1081001 as for the annuity elements. The two do not collide,
               // since each case has a new database.
               p.TextRows[PersonalPensionProviderRow][0] = "Aviva";
               p.AmountRows[PersonalPensionAmountRow][0] = Pounds(50);
             }),
     "SELECT NAME, TYPE, STATUS, NOWGROSS/10000, OrderingNo, ID FROM Plan",
     {"Aviva|PERSPEN|SELFEMP|50|600|1081001"}},
    {"free-standing AVC", 0,
     Pending(FreeStandingAvcPending, [](auto& p) { p.Texts[FreeStandingAvcProvider] = "L&G"; }),
     "SELECT NAME, TYPE, STATUS, OrderingNo, ID FROM Plan", {"L&G|FRESTAND|SELFEMP|600|1101001"}},
};

// The row images of one table, the first of each table's count.
template <class Row>
Row& First(Row (&rows)[kReturnRows], int& count) {
  // The count is set, not raised, so a second call for the same table gives the same row again,
  // and values already in that row stay. Cases with two rows set the count themselves. Taking the
  // array by reference fixes its length at kReturnRows, so an array of another size does not
  // compile.
  count = 1;
  return rows[0];
}

// These cases fill the view's row images directly instead of its pending block, and all of them
// pass flag 1. Some columns do not come straight from the member of the same name; those are the
// ones to watch when a column is changed.
const Case kRowImages[] = {
    {"pension taking the other-pension tax-free amount", 1,
     [](View& v) {
       auto& row = First(v.PensionRows, v.PensionRowCount);
       row.TYPE = "OTHRPEN";
       row.ACTTOTAL = Pounds(100);
       row.TAXDEDUCT = Pounds(20);
       // The amount belongs to the view, not to the row, and ends up in the TAXFREE of the OTHRPEN
       // row, here 50.
       v.OtherPensionAmount = Pounds(50);
     },
     "SELECT TYPE, ACTTOTAL/10000, TAXFREE/10000, OrderingNo, ID, CLIENTID FROM Pension",
     {"OTHRPEN|100|50|0|521001|1001"}},
    {"pension without its tax-free flag", 1,
     [](View& v) {
       auto& row = First(v.PensionRows, v.PensionRowCount);
       row.TAXFREE = Pounds(5);
       // With this at zero the 5 pounds set above are not stored: TAXFREE becomes NULL, not 0.
       row.Field8731 = 0;
     },
     "SELECT TAXFREE, ID FROM Pension", {"NULL|521001"}},
    {"interest of a partnership", 1,
     [](View& v) {
       auto& row = First(v.InterestRows, v.InterestRowCount);
       row.DESCRIPTN = "Share";
       // This ties the interest to the partnership: PL_PClientid becomes 1003 and PL_Clientid
       // 1001. It also goes with the key base 780000, where the interest elements of the pending
       // block have 740000.
       row.Field5591 = 1;
     },
     "SELECT DESCRIPTN, PL_PClientid, PL_Clientid, ID FROM Interest", {"Share|1003|1001|781001"}},
    {"foreign interest and a foreign holding", 1,
     [](View& v) {
       // One array feeds two sets of tables, chosen by TypeCode. INTEREST becomes a single row of
       // OtherForeignIncome with the type FRGBAOI. FRGNDIV becomes a holding in OtherShare and a
       // payment in OtherDiv that share the ID 776001 and the number 100. As the two rows are of
       // different kinds, both still use the client's number, 1001, in their keys.
       v.OtherDivRowCount = 2;
       v.OtherDivRows[0].TypeCode = "INTEREST";
       v.OtherDivRows[0].Field8143 = "Bond";
       v.OtherDivRows[0].Box6_1A_1 = "France";
       v.OtherDivRows[0].VALUE = Pounds(10);
       v.OtherDivRows[1].TypeCode = "FRGNDIV";
       v.OtherDivRows[1].Field8143 = "Nestle";
       v.OtherDivRows[1].VALUE = Pounds(7);
     },
     "SELECT Description, Type, Country, GrossAmount/10000, ID FROM OtherForeignIncome "
     "UNION ALL SELECT COMPANY, TYPE, OrderingNo, CountryOfOrigin, ID FROM OtherShare "
     "UNION ALL SELECT ID, ITERNO, VALUE/10000, 'dividend', 0 FROM OtherDiv",
     {"Bond|FRGBAOI|France|10|701001", "Nestle|FRGNDIV|100||776001", "776001|100|7|dividend|0"}},
    {"a UK dividend", 1,
     [](View& v) {
       auto& row = First(v.DividendRows, v.DividendRowCount);
       row.TypeCode = "UKDIV";
       // The company name is taken from this member. The row is split as in the pending dividend
       // case, with the same key in Share and Dividend.
       row.Field8208 = "BP";
       row.VALUE = Pounds(9);
     },
     "SELECT COMPANY, TYPE, ID FROM Share UNION ALL SELECT ID, ITERNO, VALUE/10000 FROM Dividend",
     {"BP|UKDIV|761001", "761001|0|9"}},
    {"property", 1,
     [](View& v) { First(v.PropUKRows, v.PropUKRowCount).ADDRESS = "Flat"; },
     "SELECT ADDRESS, ID FROM PropUK", {"Flat|581001"}},
    {"both foreign-income tables", 1,
     [](View& v) {
       // Both arrays are written to the same table with the same key base, so the second row
       // cannot have 701001 again and gets a drawn number. The query therefore checks only the
       // range, 700000 to 732767. OrderingNo runs on from 0 for the first array's row to 100 for
       // the grid's row.
       v.ForeignRowCount = 1;
       v.ForeignRows[0].Description = "A";
       v.ForeignGridRowCount = 1;
       v.ForeignGridRows[0].Description = "B";
       v.ForeignGridRows[0].Field5594 = 1;
     },
     "SELECT Description, OrderingNo, PL_PClientid, ID BETWEEN 700000 AND 732767 "
     "FROM OtherForeignIncome",
     // The class's default stands in the first, which came with no partnership.
     {"A|0|1246576928|1", "B|100|1003|1"}},
    {"income of a partnership", 1,
     [](View& v) {
       auto& row = First(v.IncomeRows, v.IncomeRowCount);
       row.TYPE = "SCHDV1RE";
       // This does for income what Field5591 does for interest: both partnership columns are
       // filled, with 1003 and 1001.
       row.Flag5600 = 1;
     },
     "SELECT TYPE, PL_PClientid, PL_Clientid, ID FROM Income", {"SCHDV1RE|1003|1001|801001"}},
    {"a gain and its acquisition", 1,
     [](View& v) {
       // The cost is worked out, not given: a price of 100 less a gain of 30 leaves 70, stored
       // both as ACQEXPENSE of the gain and as ACQPRICE of the acquisition. The two rows share one
       // ID. The description set here is expected to come out empty.
       auto& row = First(v.CgtRows, v.CgtRowCount);
       row.DESCRIPTN = "Shares";
       row.nCategory = 1;
       row.DISPPRICE = Pounds(100);
       row.TOTALGAIN = Pounds(30);
       row.dtDateOfAcquisition = Day(1990, 1, 2);
     },
     "SELECT DESCRIPTN, ACQEXPENSE/10000, ID FROM CGT UNION ALL "
     "SELECT ACQDATE, ACQPRICE/10000, ID FROM CGTAcq",
     {"|70|1121001", "32875.0|70|1121001"}},
    {"residence", 1, [](View& v) { v.HasResidence = 1; },
     "SELECT lClientID, nYear FROM Residence UNION ALL SELECT lClientID, nYear FROM TaxFormBotch",
     {"1001|2000", "1001|2000"}},
    {"vocation", 1, [](View& v) { First(v.VocatRows, v.VocatRowCount).ORGNAME = "Night school"; },
     "SELECT ORGNAME, ID FROM Vocation", {"Night school|891001"}},
    {"outgoing", 1,
     [](View& v) { First(v.OtherOutRows, v.OtherOutRowCount).DESCRIPTN = "Charity"; },
     "SELECT DESCRIPTN, ID FROM OtherOut", {"Charity|941001"}},
    {"trade union", 1,
     [](View& v) { First(v.TUnionRows, v.TUnionRowCount).PREMIUM = Pounds(3); },
     "SELECT PREMIUM/10000, ID FROM TUnion", {"3|1131001"}},
    {"property loan", 1, [](View& v) { First(v.PropLoanRows, v.PropLoanRowCount).LENDER = "Abbey"; },
     "SELECT LENDER, ID FROM PropLoan", {"Abbey|901001"}},
    {"plan", 1, [](View& v) { First(v.PlanRows, v.PlanRowCount).NAME = "Pru"; },
     "SELECT NAME, ID FROM Plan", {"Pru|1061001"}},
    {"personal allowances", 1,
     [](View& v) {
       // There is a single personal row and no count, so this flag is what tells the writer that
       // it is filled.
       v.HasPersonal = 1;
       v.PersonalRow.ChildName = "Ann";
     },
     "SELECT ChildName, CLIENTID, YEAR, ID FROM PersonalAllowances", {"Ann|1001|2000|1021001"}},
    {"employment", 1, [](View& v) { First(v.EmployRows, v.EmployRowCount).EMPLRNAME = "Acme"; },
     "SELECT EMPLRNAME, ID FROM Employ", {"Acme|501001"}},
    {"trade with expenses and contributions", 1,
     [](View& v) {
       // Trade and accounting period belong together by index, here 0. One trade leads to five
       // rows: the trade, its period, one expenditure, and a NIC and a NICTrans row that nothing
       // here fills directly. The brackets in the query make the single space in ExceptionNotes
       // visible.
       First(v.TradeRows, v.TradeRowCount).NAME = "Shop";
       v.AccPeriodRows[0].TURNOVER = Pounds(500);
       // This box and Box3_37 are the two sides of one expense, allowed 5 and disallowed 1, and
       // are stored in one EX_MTEXP row.
       v.AccPeriodRows[0].Box3_55 = Pounds(5);
       v.AccPeriodRows[0].Box3_37 = Pounds(1);
     },
     "SELECT NAME, ID FROM Trade UNION ALL SELECT TRADEID, TURNOVER/10000 FROM AccPeriod "
     "UNION ALL SELECT Type, TRADEID || '/' || (Allowed/10000) || '/' || (Disallowed/10000) "
     "FROM AccPeriodExpenditure UNION ALL SELECT '[' || ExceptionNotes || ']', ID FROM NIC "
     "UNION ALL SELECT TYPE || ' ' || DESCRIPTN, ID FROM NICTrans",
     {"Shop|511001", "511001|500", "EX_MTEXP|511001/5/1", "[ ]|516001",
      "TDLSCRYR Trading Losses|518501"}},
    {"trade with a single expenses total", 1,
     [](View& v) {
       First(v.TradeRows, v.TradeRowCount).NAME = "Shop";
       // This switches to one total: only Box3_25 is stored, as EX_OTHEX with 40, and the 5 in
       // Box3_55 gives no row. Disallowed is left NULL.
       v.AccPeriodRows[0].Field8853 = 1;
       v.AccPeriodRows[0].Box3_25 = Pounds(40);
       v.AccPeriodRows[0].Box3_55 = Pounds(5);
     },
     "SELECT Type, Allowed/10000, Disallowed FROM AccPeriodExpenditure", {"EX_OTHEX|40|NULL"}},
    {"share scheme", 1,
     [](View& v) {
       auto& row = First(v.ShareSchemesRows, v.ShareSchemesRowCount);
       row.SchemeType = "SHACQU";
       row.EventType = "ACQASBEN";
       // This 100 is not what is stored. For this scheme and event the column TaxableAmount takes
       // the 7 of Field7994, and cEmploymentAmount takes the 40 kept in the view.
       row.TaxableAmount = Pounds(100);
       row.Field7994 = Pounds(7);
       v.ShareSchemeEmploymentAmount = Pounds(40);
     },
     "SELECT cEmploymentAmount/10000, TaxableAmount/10000, ID FROM ShareSchemes", {"40|7|1141001"}},
};

// Here the result matters as well. It is 0 where the client has nothing for the year and where a
// tax form is there already, and 1 where a new form is written. The clients planted by `before`
// decide whether the writer inserts, edits or leaves alone.
const Case kEdgeCases[] = {
    {"empty reference codes: client and partnership by attempt", 1,
     [](View& v) {
       // The number at the end of a reference code moves on between the two: the client takes
       // Smith1 and the partnership Smith2. Their client numbers are 1001 and 1003, and
       // PartnershipClients links them.
       v.PartnershipRowCount = 1;
       v.PartnershipRows[0].NAME = "Smiths";
     },
     "SELECT REFCODE, CLIENTID FROM Client UNION ALL SELECT REFCODE, PClientid FROM Partnership "
     "UNION ALL SELECT 'member', CLIENTID || '/' || PClientid FROM PartnershipClients",
     {"Smith1|1001", "Smith2|1003", "member|1001/1003"}, 0},
    {"a refused reference code is not offered again", 1, [](View&) {},
     "SELECT REFCODE FROM Client", {"Smith2"}, 0,
     "CREATE TRIGGER refuse BEFORE INSERT ON Client WHEN NEW.REFCODE = 'Smith1' "
     "BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    {"client found with the next number: edited, other columns reset", 1,
     [](View& v) {
       v.ClientRow.ADDRESS = "New";
       // The planted client has this same number, so its row is rewritten in place. The address
       // becomes New, and ADDRDESC goes from Office back to Home although the case does not set
       // it.
       v.ClientId = 1001;
     },
     "SELECT ADDRESS, ADDRDESC, REFCODE, CLIENTID FROM Client", {"New|Home|Smith1|1001"}, 0,
     "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, ADDRESS, ADDRDESC, CLIENTID) "
     "VALUES ('1234567890', 'Smith', 'Jane', 'Old', 'Office', 1001)"},
    {"client found with another number: untouched, the year rows carry it", 1,
     [](View& v) {
       // The planted client matches although its names differ in case, but its number is 77, so
       // this address is not stored. The new tax form carries 77, and the spouse leads to no
       // marriage row.
       v.ClientRow.ADDRESS = "New";
       v.HasSpouse = 1;
       v.HasPersonal = 1;
     },
     "SELECT ADDRESS, CLIENTID FROM Client UNION ALL SELECT 'form', CLIENTID FROM TaxForm "
     "UNION ALL SELECT 'marriage', count(*) FROM Dynamic",
     {"Old|77", "form|77", "marriage|0"}, 1,
     "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, ADDRESS, CLIENTID) "
     "VALUES ('1234567890', 'smith', 'JANE', 'Old', 77)"},
    {"entry for a client found by reference code", 0,
     [](View& v) {
       // The planted client has only a code and a number, so the code alone must find it. Both the
       // form and the gift then carry 77. In the next case the code is empty, and an entry stores
       // it empty instead of making one up.
       v.ClientRow.REFCODE = "SMI01";
       v.PendingEntries.Flags[GiftAidPending] = 1;
       v.PendingEntries.Texts[GiftAidCharity] = "RSPB";
     },
     "SELECT 'form', CLIENTID FROM TaxForm UNION ALL SELECT DESCRIPTN, CLIENTID FROM OtherOut",
     {"form|77", "RSPB|77"}, 1,
     "INSERT INTO Client (REFCODE, CLIENTID) VALUES ('SMI01', 77)"},
    {"entry for a new client with an empty reference code", 0, [](View&) {},
     "SELECT '[' || REFCODE || ']', CLIENTID FROM Client", {"[]|1001"}, 0},
    {"a wife and her marriage with no date", 1,
     [](View& v) {
       // The wife gets the next number, 1002, and the client's code with "/W" added, and she is
       // not active. The marriage row belongs to the client, 1001, and points to her by SPSE_CODE.
       // A marriage without a date is stored as the day number -36522.0, not as NULL.
       v.HasSpouse = 1;
       v.SpouseClientRow.SURNAME = "Smith";
       v.SpouseClientRow.FIRSTNAMES = "Ann";
       v.SpouseClientRow.SEX = "F";
     },
     "SELECT FIRSTNAMES, REFCODE, CLIENTID, Active FROM Client UNION ALL "
     "SELECT YEAR, CLIENTID, MARRIAGE, SPSE_CODE FROM Dynamic",
     {"Jane|Smith1|1001|1", "Ann|Smith1/W|1002|0", "2000|1001|-36522.0|Smith1/W"}, 0},
    {"a husband with no sex given", 1,
     [](View& v) {
       v.HasSpouse = 1;
       v.SpouseClientRow.FIRSTNAMES = "Bob";
       // An empty sex counts as male: the code ends in "/H".
       v.SpouseClientRow.SEX = "";
     },
     "SELECT REFCODE FROM Client WHERE FIRSTNAMES = 'Bob'", {"Smith1/H"}, 0},
    {"a spouse present already: no spouse or marriage row", 1,
     [](View& v) {
       // The planted Bob has an empty tax reference and surname, like the spouse here, so he is
       // found. The two clients counted are Bob and the new client.
       v.HasSpouse = 1;
       v.SpouseClientRow.FIRSTNAMES = "Bob";
     },
     "SELECT count(*), (SELECT count(*) FROM Dynamic) FROM Client", {"2|0"}, 0,
     "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, CLIENTID) VALUES ('', '', 'Bob', 5)"},
    {"nothing for the year: no tax form", 1, [](View&) {}, "SELECT count(*) FROM TaxForm", {"0"},
     0},
    {"a tax form present: no year rows, the rest written", 1,
     [](View& v) {
       // The planted form is for 1001 and 2000, the number and year this write would use. It holds
       // back the partnership income and NIC rows, while the vocation, which does not depend on a
       // new form, is stored.
       v.PartnershipRowCount = 1;
       First(v.VocatRows, v.VocatRowCount).ORGNAME = "School";
     },
     "SELECT count(*) FROM TaxForm UNION ALL SELECT count(*) FROM PartnershipIncome "
     "UNION ALL SELECT count(*) FROM NIC UNION ALL SELECT ORGNAME FROM Vocation",
     {"1", "0", "0", "School"}, 0, "INSERT INTO TaxForm (CLIENTID, YEAR) VALUES (1001, 2000)"},
    {"a new tax form with its partnership rows", 1,
     [](View& v) {
       v.PartnershipRowCount = 1;
       // The amount shows up in the NICTrans row as 12. The array runs in step with
       // PartnershipRows, so index 0 belongs to the one partnership counted above.
       v.PartnershipIncomeRows[0].Field9078 = Pounds(12);
       v.HasPersonal = 1;
     },
     "SELECT CLIENTID, PL_Clientid, PL_PClientid, ID FROM PartnershipIncome UNION ALL "
     "SELECT '[' || ExceptionNotes || ']', ExceptionOrDeferment, CLIENTID, ID FROM NIC UNION ALL "
     "SELECT TYPE, AMOUNT/10000, CLIENTID, ID FROM NICTrans UNION ALL "
     "SELECT substr(CollectionData, 1, 45), FORMTYPE, CLIENTID, YEAR FROM TaxForm",
     // Before the client's offset is taken: the one the view held.
     {"1001|1001|1003|490000", "[ ]|0|1001|515000", "TDLSCRYR|12|1001|517500",
      "Col:Ver102,10,Collection,17,Other Information|11|1001|2000"}},
    {"a second row of a kind moves the offset for every later kind", 1,
     [](View& v) {
       // The first employment uses 1001. The second would repeat that key, so a number is drawn,
       // and the trade that follows uses the same drawn number, not 1001. The query takes off the
       // bases 500000 and 510000 so that both can be compared with one "RANDOM".
       v.EmployRowCount = 2;
       v.EmployRows[0].EMPLRNAME = "A";
       v.EmployRows[1].EMPLRNAME = "B";
       First(v.TradeRows, v.TradeRowCount).NAME = "Shop";
     },
     "SELECT ID - 500000 FROM Employ UNION ALL SELECT ID - 510000 FROM Trade",
     {"1001", "RANDOM", "RANDOM"}},
    {"a flag-1-only group in an entry: no row", 0,
     [](View& v) { v.PendingEntries.Flags[StockDividendPending] = 1; },
     "SELECT count(*) FROM Share", {"0"}, 1},
};

// Check runs one case from start to end; the three table tests only loop over their cases. The
// other tests write more than once or need a state that a Case cannot express.
class DatabaseWriterTest : public WriterTest {
 protected:
  void Check(const Case& c) {
    // A new database for each case keeps the keys predictable: rows left from an earlier case
    // would take them and force drawn numbers.
    UseNewDatabase(c.before);
    c.fill(*view_);
    const int result = view_->WriteReturnToDatabase(c.flag);
    std::vector<std::string> expected = c.rows;
    // Seeding again repeats the sequence, so this is the first number the writer drew. It is
    // worked out after the write, so that this draw cannot shift the writer's own. The remainder
    // keeps it between 0 and 32767 whatever RAND_MAX is.
    std::srand(kSeed);
    const std::string random = std::to_string(std::rand() % 32768);
    for (std::string& row : expected) {
      // Only a row that consists of this word alone is replaced, so a case has to select the bare
      // offset in one column.
      if (row == "RANDOM") row = random;
    }
    // The case name is needed in the message because all cases fail on the same line. EXPECT lets
    // the loop go on to the next case.
    EXPECT_EQ(Rows(c.query), expected) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_TRUE(presenter_.MessageBoxes().empty()) << c.name;
  }
};

TEST_F(DatabaseWriterTest, EachPendingGroupWritesItsRows) {
  for (const Case& c : kPendingGroups) Check(c);
}

TEST_F(DatabaseWriterTest, EachTableOfRowImagesWritesItsRows) {
  for (const Case& c : kRowImages) Check(c);
}

TEST_F(DatabaseWriterTest, EdgeCases) {
  for (const Case& c : kEdgeCases) Check(c);
}

TEST_F(DatabaseWriterTest, EndsWithTheReturnDataCleared) {
  // Set to 1 so that the 0 afterwards can only come from the write.
  view_->HasData = 1;
  view_->PendingEntries.Flags[GiftAidPending] = 1;
  First(view_->VocatRows, view_->VocatRowCount).ORGNAME = "School";
  view_->WriteReturnToDatabase(1);
  EXPECT_EQ(view_->HasData, 0);
  EXPECT_EQ(view_->VocatRowCount, 0);
  EXPECT_EQ(view_->PendingEntries.Flags[GiftAidPending], 0);
  EXPECT_EQ(view_->ClientRow.SURNAME, "");
  // The client number is the exception: it is not cleared but stays at the number the write has
  // used, so the next new client does not start from the old one.
  EXPECT_EQ(view_->ClientId, kClientNumber + 1);
}

// What an importer gathers again for the same client.
void FillReturn(View& view) {
  view.ClientRow.TAXREF = "1234567890";
  view.ClientRow.SURNAME = "Smith";
  view.ClientRow.FIRSTNAMES = "Jane";
  PendingEntryBlock& p = view.PendingEntries;
  // In SQL a NULL does not equal another NULL, so a search comparing the date with = alone would
  // miss the stored dividend and add it again.
  p.Flags[UnitTrustPending] = 1;  // dividends without a date
  p.TextRows[UnitTrustNameRow][0] = "Fund A";
  p.AmountRows[UnitTrustDistributionRow][0] = Pounds(6);
  // A second fund of the same kind needs a drawn key, so the repeated write has to recognise a row
  // whose key does not follow from the client's number.
  p.TextRows[UnitTrustNameRow][1] = "Fund B";
  p.AmountRows[UnitTrustDistributionRow][1] = Pounds(8);
  auto& job = First(view.EmployRows, view.EmployRowCount);
  job.EMPLRNAME = "Acme";
  // A search for the stored job must not depend on this amount, because it could not be found in
  // the table again.
  job.Box1_39 = Pounds(5);  // a working amount that no column keeps
  auto& trade = First(view.TradeRows, view.TradeRowCount);
  trade.NAME = "Shop";
  // It adds an expenditure row to the period, a third level below the trade that must not be
  // doubled either.
  view.AccPeriodRows[0].Box3_55 = Pounds(5);
}

TEST_F(DatabaseWriterTest, WritingTheSameReturnTwiceAddsNothing) {
  FillReturn(*view_);
  view_->WriteReturnToDatabase(1);
  // The join shows that each payment still hangs on its own fund, which the counts alone would
  // not. Sorting by company keeps the drawn keys from changing the order.
  const char* kDividends =
      "SELECT s.COMPANY, d.VALUE/10000 FROM Share s JOIN Dividend d ON d.ID = s.ID ORDER BY 1";
  ASSERT_EQ(Rows(kDividends), (std::vector<std::string>{"Fund A|6", "Fund B|8"}));
  const char* kTables[] = {"Client", "TaxForm", "Share", "Dividend", "Employ", "Trade",
                           "AccPeriod", "AccPeriodExpenditure", "NIC", "NICTrans"};
  std::vector<int> counts;
  // The first write sets the standard. The counts stand in the order of kTables and are compared
  // by index below.
  for (const char* table : kTables) counts.push_back(Count(table));

  for (int clientNumber : {kClientNumber + 1, 4321}) {
    // It is set after the previous write, which leaves its own number here. With 4321 the stored
    // client is found under another number, so its rows must be recognised through the client that
    // is stored.
    view_->ClientId = clientNumber;  // the same client number, then a fresh one
    FillReturn(*view_);
    view_->WriteReturnToDatabase(1);
    for (std::size_t i = 0; i < std::size(kTables); ++i) {
      EXPECT_EQ(Count(kTables[i]), counts[i]) << kTables[i] << " " << clientNumber;
    }
    EXPECT_EQ(Rows(kDividends), (std::vector<std::string>{"Fund A|6", "Fund B|8"}));
  }
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(DatabaseWriterTest, QuotesInNamesAreOnlyText) {
  // Pasted into a statement as it stands, the first name would break the syntax, and the second
  // would make the condition true for every client. The planted client "Other" is there to be
  // matched by mistake in that case.
  for (const char* surname : {"O'Brien", "x' OR 'a'='a"}) {
    UseNewDatabase();
    Database().Execute(
        "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, CLIENTID) VALUES ('9', 'Other', 'A', 5)");
    // The first round stores the client and the second has to find it, so the name passes through
    // both the insert and the search.
    for (int time = 0; time < 2; ++time) {
      view_->ClientRow.TAXREF = "1234567890";
      view_->ClientRow.SURNAME = surname;
      view_->ClientRow.FIRSTNAMES = "Pat";
      view_->HasPersonal = 1;
      view_->WriteReturnToDatabase(1);
    }
    EXPECT_EQ(Rows("SELECT SURNAME, CLIENTID FROM Client ORDER BY CLIENTID"),
              (std::vector<std::string>{"Other|5", std::string(surname) + "|1001"}))
        << surname;
    EXPECT_EQ(Rows("SELECT CLIENTID FROM TaxForm"), std::vector<std::string>{"1001"}) << surname;
  }
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// A NUL is no end of the name where the writer looks for the client it has stored.
TEST_F(DatabaseWriterTest, ANulInANameIsOnlyText) {
  for (int time = 0; time < 2; ++time) {
    view_->ClientRow.TAXREF = "1234567890";
    // The length is given because a plain literal would end at the NUL and store just "Sm".
    view_->ClientRow.SURNAME = std::string("Sm\0ith", 6);
    view_->ClientRow.FIRSTNAMES = "Pat";
    view_->HasPersonal = 1;
    view_->WriteReturnToDatabase(1);
  }
  // Hex shows all six bytes, with 00 in the middle, where reading the column as text could stop at
  // it. A single row means that the second write found the first one's client.
  EXPECT_EQ(Rows("SELECT hex(SURNAME) FROM Client"), std::vector<std::string>{"536D00697468"});
  EXPECT_EQ(Count("TaxForm"), 1);
  // The text is read only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(presenter_.MessageBoxes().empty()) << presenter_.MessageBoxes().front().text;
}

TEST_F(DatabaseWriterTest, EachYearKeepsItsOwnPersonalAllowances) {
  // The client's details are set again for each year because the write before cleared them.
  for (int year : {1997, 1998}) {
    view_->ClientRow.TAXREF = "1234567890";
    view_->ClientRow.SURNAME = "Smith";
    view_->ClientRow.FIRSTNAMES = "Jane";
    view_->ReturnYear = year;
    view_->HasPersonal = 1;
    // The year in the name shows at once if a row is kept under the wrong year or overwritten by
    // the later one.
    view_->PersonalRow.ChildName = "Child of " + std::to_string(year);
    view_->WriteReturnToDatabase(1);
  }
  EXPECT_EQ(Rows("SELECT YEAR, ChildName FROM PersonalAllowances ORDER BY YEAR"),
            (std::vector<std::string>{"1997|Child of 1997", "1998|Child of 1998"}));
}

TEST_F(DatabaseWriterTest, ATakenClientNumberMergesNothing) {
  // The planted client holds the number the new client would get, but its tax reference and names
  // differ, so it must be neither edited nor given the new client's rows.
  Database().Execute(
      "INSERT INTO Client (TAXREF, SURNAME, FIRSTNAMES, CLIENTID) VALUES ('9', 'Other', 'A', 1001)");
  view_->HasPersonal = 1;
  view_->WriteReturnToDatabase(1);
  std::srand(kSeed);
  // A client number is drawn with 1 added, so it lies between 1 and 32768 and is never 0. The row
  // offsets checked elsewhere are drawn without the 1.
  const std::string drawn = std::to_string(std::rand() % 32768 + 1);
  // Sorting by CLIENTID would not do, because the drawn number may be below 1001.
  EXPECT_EQ(Rows("SELECT SURNAME, CLIENTID FROM Client ORDER BY rowid"),
            (std::vector<std::string>{"Other|1001", "Smith|" + drawn}));
  // The tax form has to follow the number finally stored, not the 1001 that was tried first.
  EXPECT_EQ(Rows("SELECT CLIENTID FROM TaxForm"), std::vector<std::string>{drawn});
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

}  // namespace
