// The CSM report importer through the record view's commands, on a temporary
// professional database, with hand-written reports.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "import/tests/csm_report.h"
#include "import/tests/importer_fixture.h"

namespace {

// John Smith's schedule, its first page's heading and then the lines.
std::vector<std::string> Schedule(const std::vector<std::string>& lines) {
  // The heading is page 1 of SMITHJ with the name Mr John Smith, both from the defaults of
  // Heading, and it ends with the dashed rule. Section lines therefore start on the seventh line
  // of the report. EachSectionStoresItsEntries expects this SMITHJ, so a change to those defaults
  // breaks it.
  std::vector<std::string> report = Heading("1234567890", 1);
  report.insert(report.end(), lines.begin(), lines.end());
  return report;
}

// The value starts at column 40, counted from 0, which is where the cases for sections 90 and 92
// put their answers. Pad never shortens, so a label of 40 characters or more would push its value
// to the right: "Local Authority with which Registered :" has 39 characters and leaves just one
// blank.
std::string Labelled(const std::string& label, const std::string& value) {
  return Pad(label, 40) + value;
}

// Reads a fixture into memory so that a test can alter its lines before importing them. A file
// that can't be opened gives an empty vector and no error, so the caller has to check that
// something was imported.
std::vector<std::string> FixtureLines(const std::string& name) {
  // CSM_FIXTURES is a macro from outside this source, naming the directory of the fixtures. Binary
  // mode keeps the bytes as they are on each platform, so the carriage returns are dealt with
  // below and not by the stream.
  std::ifstream file(std::string(CSM_FIXTURES) + "/" + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    // getline splits at the line feed only, so a line ended by CR LF still carries its carriage
    // return here. Only one is removed, and the test for an empty line must come first because
    // back() on an empty string is undefined.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Gives the tests two ways into the same import command: lines built in the code, or a fixture
// file used as it stands. The database, the view and the presenter come from ImportersTest and are
// shared by the imports within one test, which is why the tests with a loop call UseNewDatabase
// before each import.
class CsmImporterTest : public ImportersTest {
 protected:
  // The command decides the tax year of the import, so the default makes 1998 the year in the
  // expected rows, as in "SMITHJ|1998". Only EachCommandImportsForItsYear passes another one.
  void ImportCsm(const std::vector<std::string>& lines, UINT command = ID_IMPORT_CSM_1998) {
    Import(command, File(lines));
  }
  // Hands over the path of the fixture itself, without going through FixtureLines, so the importer
  // meets the file's own line endings.
  void ImportFixture(const std::string& name) {
    Import(ID_IMPORT_CSM_1998, std::string(CSM_FIXTURES) + "/" + name);
  }
};

// One report section and what it must leave in the database. Adding a section means adding an
// entry to the table; the test's loop needs no change.
struct SectionCase {
  const char* name;
  std::vector<std::string> lines;  // after the first page's heading
  // Each query picks only the columns the case is about, so the other columns of the table go
  // unchecked.
  const char* query;
  // Compared whole and in order with what Rows returns, one string for each row with its columns
  // joined by "|". An entry too many fails as surely as a missing one. Dates show as day numbers:
  // 12/03/1985 in the case for section 92 is read day first and becomes 31118.0, the days since 30
  // December 1899.
  std::vector<std::string> rows;
};

// Ordering by rowid makes the rows follow the order in which they were stored, and so the report.
// State benefits fill NARRATIVE and leave the payer empty, as in "Retirement Pensions|||RETIRPEN",
// while a former employer's pension does the reverse: "|Acme Pension Trust|123/A456|FRMEMPEN".
constexpr char kPension[] =
    "SELECT NARRATIVE, PAYERNAME, PAYERef, TYPE FROM Pension ORDER BY rowid";
// An address is stored as one text with CR LF between its lines. The replace turns that pair into
// "/", so that "12 High Street" and "Anytown" can be expected as "12 High Street/Anytown". A lone
// CR or LF would stay in the text and fail the comparison.
constexpr char kLetting[] =
    "SELECT replace(ADDRESS, char(13, 10), '/'), TYPE, Country FROM PropUK ORDER BY rowid";
// Shows which of the two text columns an entry went to: the savings accounts leave DESCRIPTN empty
// and fill ACCOUNTNO, bank interest fills both, and other untaxed interest fills only DESCRIPTN.
constexpr char kInterest[] = "SELECT DESCRIPTN, ACCOUNTNO, TYPE FROM Interest ORDER BY rowid";
constexpr char kIncome[] = "SELECT DESCRIPTN, TYPE FROM Income ORDER BY rowid";
constexpr char kOtherOut[] = "SELECT DESCRIPTN, TYPE FROM OtherOut ORDER BY rowid";
// STATUS depends on what came before the plan: SELFEMP when no employment was read, PLNEMPEE when
// one was. OrderingNo goes with the type, 700 for RETANNU and 600 for PERSPEN and FRESTAND.
constexpr char kPlan[] =
    "SELECT NAME, MembershipNo, CONTRACTNO, TYPE, STATUS, OrderingNo FROM Plan ORDER BY rowid";
// OrderingNo and PURPOSE tell the two loan sections apart where the type does not: an IMPROV loan
// from section 70 ends in "900|2", one from section 72 in "800|7".
constexpr char kLoan[] =
    "SELECT LENDER, ACCOUNTNO, TYPE, OrderingNo, PURPOSE FROM PropLoan ORDER BY rowid";
constexpr char kYearRows[] = "SELECT count(*) FROM TaxForm";
// Follows the contract number in the plan cases. The expected rows hold one plan for each case, so
// this line must not be taken for the name of a further plan.
constexpr char kAmountPaid[] = "Actual Amount Paid in Year :   600.00";

// Each title with an entry, and the rows it leaves, worked out by hand.
const SectionCase kSectionCases[] = {
    {"26",
     {"EMPLOYMENTS (26)", "Acme Widgets Ltd", "Sales Manager", "  Works number 17",
      "P.A.Y.E. Deducted   :  1,200.00", "P.A.Y.E. Code       :  344L"},
     "SELECT EMPLRNAME, OCCUPATION, Director, EMPCASE, STATUS FROM Employ",
     {"Acme Widgets Ltd|Sales Manager|0|CASE1|DIRECTOR"}},
    {"27 by its code alone",
     {"COMPANY DIRECTORSHIPS (27)", "Smith Holdings Ltd", "Managing Director",
      "P.A.Y.E. Code       :  BR"},
     "SELECT EMPLRNAME, OCCUPATION, Director FROM Employ",
     {"Smith Holdings Ltd|Managing Director|1"}},
    {"28", {"U.K. GOVERNMENT PENSIONS (28)", "State Retirement Pension"}, kPension,
     {"Retirement Pensions|||RETIRPEN"}},
    {"28 benefits",
     {"U.K. GOVERNMENT BENEFITS (28)", "Unemployment Benefit  400.00", "Sickness benefit",
      "Job Seekers Allowance", "Widowed Mothers Allowance", "Incapacity Benefit",
      "Invalid Care Allowance", "Industrial Death Benefit", "Child Benefit"},
     kPension,
     {"Unemployment Benefits|||UNEMPBEN", "SSP/SMP Paid By DSS|||SSPSMP",
      "Job Seekers Allowance|||JOBSEEKA", "Widowed Mother's Allowance|||WMOTHAL", "|||TXINCBEN",
      "Invalid Care Allowance|||INVALLOW", "Industrial Death Benefit|||INDDTBEN"}},
    {"28 statutory sick pay", {"U.K. GOVERNMENT BENEFITS (28)", "Statutory Sick Pay"}, kPension,
     {"SSP/SMP Paid By DSS|||SSPSMP"}},
    {"29",
     {"PENSIONS FROM FORMER EMPLOYER OR INSURANCE COMPANY (29)", "Acme Pension Trust",
      "  Pensions Dept", Pad("P.A.Y.E. Code No.   :  344L", 41) + "123/A456   "},
     kPension, {"|Acme Pension Trust|123/A456|FRMEMPEN"}},
    {"30",
     {"PENSIONS FROM ABROAD (30)", "Deutsche Rente", "  Berlin", "Amount Received :  900.00",
      "Foreign Tax     :   90.00"},
     kPension, {"|Deutsche Rente||FORPENEN"}},
    {"34",
     {"UNFURNISHED LETTINGS (34)", "12 High Street", "Anytown", "Income Received :  5,000.00"},
     kLetting, {"12 High Street/Anytown|UKRENT|United Kingdom"}},
    {"35", {"FURNISHED LETTINGS (35)", "Flat 2", "Anytown", "Income Received"}, kLetting,
     {"Flat 2/Anytown|UKRENT|United Kingdom"}},
    {"36", {"U.K. HOLIDAY LETTINGS (36)", "Sea View", "Cornwall", "Income Received"}, kLetting,
     {"Sea View/Cornwall|FURHLET|United Kingdom"}},
    {"37", {"GROUND RENT (37)", "Plot 4", "Anytown", "Income Received"}, kLetting,
     {"Plot 4/Anytown|UKRENT|United Kingdom"}},
    {"38", {"LAND (38)", "Grazing land", "Anyshire", "Income Received"}, kLetting,
     {"Grazing land/Anyshire|UKRENT|United Kingdom"}},
    {"39", {"N.S.B. ORDINARY ACCOUNT (39)", "Account 11112222"}, kInterest,
     {"|Account 11112222|NSBORACC"}},
    {"40", {"N.S.B. INVESTMENT ACCOUNT (40)", "Account 33334444"}, kInterest,
     {"|Account 33334444|NSBINACC"}},
    {"41",
     {"N.S.B. BONDS (41)", "Please indicate which bonds", "Guaranteed Income Bonds",
      "Option Bond holders", "PENSIONERS GUARANTEED Issue 3", "PENSIONERS GUARANTEE Issue 4",
      "DEPOSIT BOND 1990", "CAPITAL BOND Series C", "FIRST OPTION BOND Issue 9",
      "INCOME BOND 123", "Premium Savings"},
     kInterest,
     {"|Issue 3|PENINCBD", "|Issue 4|PENINCBD", "|1990|DEPBONDS", "|Series C|CAPBONDS",
      "|Issue 9|FSTOPTBD", "|123|INCBONDS", "|Premium Savings|INCBONDS"}},
    {"42", {"OTHER U.K. UNTAXED INTEREST (42)", "Co-operative Bank deposit"}, kInterest,
     {"Co-operative Bank deposit||GRSUKSRC"}},
    {"43",
     {"UNTAXED INCOME FROM ABROAD (43)", "Dutch Bank Interest", "Foreign Tax  :  10.00"},
     "SELECT Description, Type FROM OtherForeignIncome", {"Dutch Bank Interest|ERNINCFP"}},
    {"46",
     {"BUILDING SOCIETY INTEREST (46)", "Halifax BS", "        Roll 12345/6",
      "Paid Gross  :  50.00", "Nationwide BS", "        Acct 998877", "Paid Net    :  40.00"},
     kInterest, {"Halifax BS|Roll 12345/6|GRSBLDSC", "Nationwide BS|Acct 998877|NTBLDSC"}},
    {"47",
     {"BANK INTEREST (47)", "Barclays Bank plc", "        Acct 10293847", "Paid Gross  :  120.00",
      "Lloyds Bank plc", "        Acct 55512345", "Paid Net    :  80.00"},
     kInterest,
     {"Barclays Bank plc|Acct 10293847|GRSBANK", "Lloyds Bank plc|Acct 55512345|NTBANK"}},
    {"49",
     {"U.K. DIVIDENDS & UNIT TRUSTS (49/81)", "British Telecommunications",
      "plc Ordinary Shares", "Date of Payment    Amount", "Marks and Spencer", "plc",
      "Holding   500 shares", "Date of Payment    Amount"},
     "SELECT COMPANY, TYPE FROM Share ORDER BY rowid",
     {"British Telecommunications plc Ordinary|UKDIV", "Marks and Spencer plc|UKDIV"}},
    {"50", {"U.K. TAXED INTEREST (50/81)", "Treasury 8% Stock", "2002", "Date of Payment"},
     "SELECT replace(DESCRIPTN, char(13, 10), '/'), ACCOUNTNO, TYPE FROM Interest",
     {"Treasury 8% Stock/2002||NTUKSRC"}},
    {"51", {"ANNUITIES (51)", "Norwich Union annuity"}, kIncome,
     {"Norwich Union annuity|PRCHANNU"}},
    {"52",
     {"FOREIGN TAXED INTEREST & DIVIDENDS (52/81)", "Royal Dutch Shell", "Holding   200 shares",
      "Date of Payment"},
     "SELECT Description, Type FROM OtherForeignIncome", {"Royal Dutch Shell|FRGBAOI"}},
    {"53", {"SETTLEMENTS AND TRUSTS (53)", "Smith Family Trust", "Basic Rate Income :  300.00"},
     kIncome, {"Smith Family Trust|SETTLMT"}},
    {"54", {"PAYMENTS FROM ESTATES (54)", "Estate of A Smith", "Basic Rate Income :  90.00"},
     kIncome, {"Estate of A Smith|ESTATES"}},
    {"55", {"RESTRICTED DISTRIBUTIONS (55/81)", "Acme plc bonus issue"},
     "SELECT COMPANY, TYPE FROM Share", {"Acme plc bonus issue|NONQUALD"}},
    {"60", {"MAINTENANCE RECEIPTS (60)", "From former spouse"}, kIncome,
     {"From former spouse|MAINTENC"}},
    {"63", {"MISCELLANEOUS CASE III (63)", "Loan to a friend"}, kInterest,
     {"Loan to a friend||GRSUKSRC"}},
    {"64", {"SCHEDULE D CASE VI INCOME (64)", "Furnished room"}, kIncome,
     {"Furnished room|SCHDV1RE"}},
    {"65", {"MISCELLANEOUS CASE VI LOSSES (65)", "Lodger loss"}, kIncome, {"Lodger loss|SCHDV1RE"}},
    {"67", {"VENTURE CAPITAL TRUSTS (67)", "Baronsmead VCT"}, kOtherOut,
     {"Baronsmead VCT|VNTCPTRS"}},
    {"68", {"VOCATIONAL TRAINING (68)", "Open University", "   Paid Net/Gross  :  200.00"},
     "SELECT ORGNAME FROM Vocation", {"Open University"}},
    {"70",
     {"LOANS ON OWNER OCCUPIED PROPERTY (70)", "Halifax plc", "Account 123456",
      "  Loan 50,000.00", "Paid Net (MIRAS) :  3,000.00", "Abbey National", "Account 654321",
      "  Loan 20,000.00", "Paid Gross       :  1,000.00", "Bank of Scotland", "Account 777",
      "  Loan 9,000.00", "Paid Net         :  500.00"},
     kLoan,
     {"Halifax plc|Account 123456|MNRESBS|900|2", "Abbey National|Account 654321|IMPROV|900|2",
      "Bank of Scotland|Account 777|IMPROV|900|2"}},
    {"72", {"MISCELLANEOUS LOAN INTEREST (72)", "Barclays improvement loan"}, kLoan,
     {"Barclays improvement loan||IMPROV|800|7"}},
    {"73", {"ALLOWABLE DEEDS OF COVENANT (73)", "Oxfam", "Net Amount :  100.00"}, kOtherOut,
     {"Oxfam|CHARCOV"}},
    {"74", {"NON-ALLOWABLE DEEDS OF COVENANT (74)", "Nephew", "Net Amount"}, kOtherOut,
     {"Nephew|CHARCOV"}},
    {"75", {"CHARITABLE DEEDS OF COVENANT (75)", "RNLI", "Net Amount"}, kOtherOut,
     {"RNLI|CHARCOV"}},
    {"75 gift aid", {"SINGLE PAYMENTS TO CHARITY (GIFT AID) (75)", "NSPCC", "Net Amount"},
     kOtherOut, {"NSPCC|GIFTAID"}},
    {"77", {"MAINTENANCE (PRE 1988)  (77)", "To former wife"}, kOtherOut,
     {"To former wife|INCMANTC"}},
    {"78", {"QUALIFYING MAINTENANCE PAYMENTS (78)", "To former husband"}, kOtherOut,
     {"To former husband|INCMANTC"}},
    {"79", {"RENT PAID TO OVERSEAS LANDLORD (79)", "Mr P Dupont, Paris"}, kOtherOut,
     {"Mr P Dupont, Paris|UKPRPRNT"}},
    {"86", {"ENTERPRISE INVESTMENT SCHEME (86)", "Acme Technology Ltd"}, kIncome,
     {"Acme Technology Ltd|ENTINVR"}},
    {"90",
     {"BLIND PERSON (90)",
      Labelled("Local Authority with which Registered :", "Anytown Borough Council  ")},
     "SELECT AuthName, MCATransferType, YEAR FROM PersonalAllowances",
     {"Anytown Borough Council|PERSAll|1998"}},
    {"92",
     {"ADDITIONAL PERSONAL (92)", Labelled("Full Names of Child", "Emily Jane Smith"),
      Labelled("Date of Birth", "12/03/1985"),
      Labelled("Educational Establishment or Training", "Anytown College"),
      Labelled("Child Living In", "Yes"), Labelled("Percentage Claimed by Others", "0")},
     "SELECT ChildName, University, ChildLivesWC, ChildDOB, ClaimAPA, MCATransferType "
     "FROM PersonalAllowances",
     {"Emily Jane Smith|Anytown College|1|31118.0|1|PERSAll"}},
    {"94 keeps only the year",
     {"DEATH AND SICKNESS BENEFITS (94)", "Friendly Society", "  Policy 1",
      "Portion for superannuation :  10.00"},
     "SELECT (SELECT count(*) FROM TaxForm), (SELECT count(*) FROM Pension)", {"1|0"}},
    {"96",
     {"RETIREMENT ANNUITY RELIEF (96)", "Equitable Life", "Contract RA1234", kAmountPaid},
     kPlan, {"Equitable Life||Contract RA1234|RETANNU|SELFEMP|700"}},
    {"97", {"PERSONAL PENSION PLANS (97)", "Scottish Equitable", "PP 998877", kAmountPaid}, kPlan,
     {"Scottish Equitable||PP 998877|PERSPEN|SELFEMP|600"}},
    {"98", {"FREE-STANDING AVCS (98)", "Standard Life", "AVC 55", kAmountPaid}, kPlan,
     {"Standard Life||AVC 55|FRESTAND|SELFEMP|600"}},
    {"employed when the plan is read",
     {"EMPLOYMENTS (26)", "Acme Widgets Ltd", "Sales Manager", "P.A.Y.E. Deducted",
      "PERSONAL PENSION PLANS (97)", "Scottish Equitable", "PP 998877", kAmountPaid},
     "SELECT STATUS FROM Plan", {"PLNEMPEE"}},
    {"listed lines that are no entries",
     {"N.S.B. ORDINARY ACCOUNT (39)", "---", " Account 1", "#1", "\tAccount 2", "", "Account 3"},
     kInterest, {"|Account 3|NSBORACC"}},
};

// Has no query or rows, because the test expects the same result of each case: the annuity it puts
// in front, and nothing more.
struct SilentCase {
  const char* name;
  std::vector<std::string> lines;
};

// Sections that store nothing, whose lines are no entries of the section before them.
const SilentCase kSilentSectionCases[] = {
    {"56", {"CHARGEABLE EVENT GAINS (56)", "Prudential bond", "Net Amount"}},
    {"69", {"MEDICAL INSURANCE PREMIUMS (69)", "BUPA", "Paid Gross"}},
    {"87", {"PERSONAL ALLOWANCES (2,87-93)", "Married couple", "Income Received"}},
    {"95", {"LIFE ASSURANCE PREMIUMS (95)", "Scottish Widows", "Actual Amount Paid in Year"}},
};

// The checks are EXPECT and not ASSERT, so a failing section is reported by its name and the loop
// goes on to the rest.
TEST_F(CsmImporterTest, EachSectionStoresItsEntries) {
  for (const SectionCase& c : kSectionCases) {
    // The queries have no filter by client, and each case imports SMITHJ again, so rows left by
    // the previous case would show up in this one's result.
    UseNewDatabase();
    ImportCsm(Schedule(c.lines));
    EXPECT_EQ(Rows(c.query), c.rows) << c.name;
    // The inner join yields a row only if the client and its tax form are both there and linked,
    // and a second form would yield a second row. The case for section 94 leaves nothing else
    // behind, yet must still pass this check.
    EXPECT_EQ(Rows("SELECT REFCODE, YEAR FROM Client JOIN TaxForm USING (CLIENTID)"),
              (std::vector<std::string>{"SMITHJ|1998"}))
        << c.name;
    EXPECT_TRUE(presenter_.MessageBoxes().empty()) << c.name;
  }
}

TEST_F(CsmImporterTest, SomeSectionsStoreNothing) {
  for (const SilentCase& c : kSilentSectionCases) {
    UseNewDatabase();
    // An annuity section comes first because its entries are plain lines of text. If the title
    // that follows did not end it, a line such as "Prudential bond" would be stored as a second
    // PRCHANNU row and kIncome would show it.
    std::vector<std::string> lines = {"ANNUITIES (51)", "Norwich Union"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    ImportCsm(Schedule(lines));
    EXPECT_EQ(Rows(kIncome), (std::vector<std::string>{"Norwich Union|PRCHANNU"})) << c.name;
    // The section that stores nothing must not add a second tax form for the client, nor make the
    // import lose the one it has.
    EXPECT_EQ(Count("TaxForm"), 1) << c.name;
  }
}

TEST_F(CsmImporterTest, TwoClientsKeepEveryEntryOverTheirPages) {
  ImportFixture("csm_two_clients.prn");
  // Ordered by rowid, so this also checks that the clients are stored in the order of the report.
  EXPECT_EQ(Rows("SELECT REFCODE, TAXREF, TITLE, FIRSTNAMES, SURNAME FROM Client ORDER BY rowid"),
            (std::vector<std::string>{"SMITHJ|1234567890|Mr|John|Smith",
                                      "JONESA|2234567890|Mrs|Ann|Jones"}));
  // Gathers the entries of both clients from four tables into one list. Each branch must give four
  // columns for UNION ALL to accept it, hence the '' in the last one. The expected rows follow the
  // branches: interest, employment, plans, foreign income. The join puts the reference on each
  // row, so an entry filed under the wrong client fails.
  const char* kEntries =
      "SELECT REFCODE, DESCRIPTN, ACCOUNTNO, TYPE FROM Interest JOIN Client USING (CLIENTID) "
      "UNION ALL SELECT REFCODE, EMPLRNAME, OCCUPATION, STATUS FROM Employ "
      "JOIN Client USING (CLIENTID) "
      "UNION ALL SELECT REFCODE, NAME, CONTRACTNO, STATUS FROM Plan JOIN Client USING (CLIENTID) "
      "UNION ALL SELECT REFCODE, Description, '', Type FROM OtherForeignIncome "
      "JOIN Client USING (CLIENTID)";
  EXPECT_EQ(Rows(kEntries), (std::vector<std::string>{
                                "SMITHJ|Barclays Bank plc|Acct 10293847|GRSBANK",
                                "SMITHJ|Lloyds Bank plc|Acct 55512345|NTBANK",
                                "SMITHJ||Account 11112222|NSBORACC",
                                "SMITHJ||Account 33334444|NSBORACC",
                                "JONESA|Acme Widgets Ltd|Sales Manager|DIRECTOR",
                                "JONESA|Scottish Equitable|PP 998877|PLNEMPEE",
                                "JONESA|Dutch Bank Interest||ERNINCFP",
                                "JONESA|Belgian Bond Interest||ERNINCFP",
                            }));
  // One tax form for each client, however many pages the client's schedule takes.
  EXPECT_EQ(Rows("SELECT REFCODE, YEAR FROM TaxForm JOIN Client USING (CLIENTID)"),
            (std::vector<std::string>{"SMITHJ|1998", "JONESA|1998"}));
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

TEST_F(CsmImporterTest, ColumnsFollowTheFirstTaxReference) {
  std::vector<std::vector<std::string>> imports;
  // The first pass imports the report as it is, the second with three blanks in front of each
  // line, as if printed with a wider left margin. The importer has to find its columns from where
  // the first tax reference stands, or the fields would be cut three characters off.
  for (const char* indent : {"", "   "}) {
    UseNewDatabase();
    std::vector<std::string> lines = FixtureLines("csm_two_clients.prn");
    for (std::string& line : lines) line.insert(0, indent);
    ImportCsm(lines);
    // The left join keeps a client who has no interest. The fixture gives four rows for SMITHJ and
    // one for JONESA, whose interest columns are empty.
    imports.push_back(Rows(
        "SELECT REFCODE, TAXREF, FIRSTNAMES, DESCRIPTN, ACCOUNTNO, TYPE FROM Client "
        "LEFT JOIN Interest USING (CLIENTID) ORDER BY Client.rowid, Interest.rowid"));
    // Adds the sizes of three more tables as one string, so that they are compared along with the
    // rows. With one employment, one plan and two foreign incomes it reads "112".
    imports.back().push_back(std::to_string(Count("Employ")) + std::to_string(Count("Plan")) +
                             std::to_string(Count("OtherForeignIncome")));
  }
  // Five joined rows and the string of counts make six. Without this check, two imports that both
  // stored nothing would be equal and the test would pass; each would then hold just the string of
  // counts.
  EXPECT_EQ(imports[0].size(), 6u);
  EXPECT_EQ(imports[1], imports[0]);
}

TEST_F(CsmImporterTest, AJointScheduleGivesTheWifeHerOwnClient) {
  ImportFixture("csm_joint.prn");
  // Both clients carry the same tax reference, so the wife is told apart by her own REFCODE, the
  // husband's with a W added: SMITHJ gives SMITHJW. The join shows that each account went to its
  // owner, and SEX that she did not take over his M.
  EXPECT_EQ(Rows("SELECT REFCODE, TAXREF, TITLE, FIRSTNAMES, SURNAME, SEX, ACCOUNTNO FROM Client "
                 "JOIN Interest USING (CLIENTID) ORDER BY Client.rowid"),
            (std::vector<std::string>{"SMITHJ|3234567890|Mr|John|Smith|M|Account 5550001",
                                      "SMITHJW|3234567890||Jane|Smith|F|Account 5550002"}));
}

// Differs from SectionCase in that the lines are the whole report, heading included, since several
// cases are about the heading itself.
struct EdgeCase {
  const char* name;
  std::vector<std::string> lines;
  const char* query;
  std::vector<std::string> rows;
};

// The lambdas are called on the spot, which lets a case build its report from several headings
// inside the initializer.
const EdgeCase kEdgeCases[] = {
    {"a later page keeps the tax reference",
     [] {
       // The second heading is page 2 with another tax reference. The page number marks it as a
       // continuation, so there must be one client, still with 1234567890, and the account after
       // the second heading belongs to it.
       std::vector<std::string> lines = Heading("1234567890", 1);
       // A loop is used because insert needs begin and end of the same vector, and two calls of
       // Heading would give two different ones.
       for (const std::string& line : Heading("9999999999", 2)) lines.push_back(line);
       lines.insert(lines.end(), {"N.S.B. ORDINARY ACCOUNT (39)", "Account 1"});
       return lines;
     }(),
     "SELECT REFCODE, TAXREF, ACCOUNTNO FROM Client JOIN Interest USING (CLIENTID)",
     {"SMITHJ|1234567890|Account 1"}},
    {"a client without entries",
     [] {
       // SMITHJ is followed directly by the next client, and JONESA by the end of the report. Both
       // must be stored although no section ever followed, which covers a client closed by a new
       // heading and one closed by the end of the file.
       std::vector<std::string> lines = Heading("1234567890", 1);
       lines.insert(lines.end(), {"INFORMATION REQUEST SCHEDULE", TaxRef("2234567890", 1),
                                  ClientName("Mrs Ann Jones", "JONESA")});
       return lines;
     }(),
     "SELECT REFCODE, TAXREF, FIRSTNAMES FROM Client ORDER BY rowid",
     {"SMITHJ|1234567890|John", "JONESA|2234567890|Ann"}},
    {"the next client starts afresh",
     [] {
       // The order matters: a woman with a title comes first, then a name without one. If the
       // fields were not cleared in between, Alex Brown would keep "Mrs" and the F; expected are
       // an empty title and M.
       std::vector<std::string> lines = Heading("1234567890", 1, "Mrs Ann Jones", "JONESA");
       lines.insert(lines.end(), {"N.S.B. ORDINARY ACCOUNT (39)", "Account 1"});
       for (const std::string& line : Heading("2234567890", 1, "Alex Brown", "BROWNA")) {
         lines.push_back(line);
       }
       return lines;
     }(),
     "SELECT REFCODE, TAXREF, TITLE, FIRSTNAMES, SURNAME, SEX FROM Client ORDER BY rowid",
     {"JONESA|1234567890|Mrs|Ann|Jones|F", "BROWNA|2234567890||Alex|Brown|M"}},
    {"a title of section 43 with a blank after it",
     Schedule({"UNTAXED INCOME FROM ABROAD (43) ", "Dutch Bank Interest"}),
     "SELECT Description FROM OtherForeignIncome", {"Dutch Bank Interest"}},
    {"lines shorter than every column",
     {TaxRef("12345", 1), "Client Name : Mr Al", "BANK INTEREST (47)", "Barclays", "Acct",
      "Paid Gross", "PENSIONS FROM FORMER EMPLOYER OR INSURANCE COMPANY (29)", "Acme", "",
      "P.A.Y.E. Code No.", "BLIND PERSON (90)", "Local Authority with which Registered :",
      "N.S.B. BONDS (41)", "INCOME BOND"},
     "SELECT REFCODE, TAXREF, FIRSTNAMES, SURNAME FROM Client UNION ALL "
     "SELECT DESCRIPTN, ACCOUNTNO, TYPE, '' FROM Interest UNION ALL "
     "SELECT PAYERNAME, PAYERef, TYPE, '' FROM Pension UNION ALL "
     "SELECT AuthName, MCATransferType, '', '' FROM PersonalAllowances",
     {"|12345||Al", "Barclays||GRSBANK|", "Acme||FRMEMPEN|", "|PERSAll||"}},
};

TEST_F(CsmImporterTest, EdgesOfTheReport) {
  for (const EdgeCase& c : kEdgeCases) {
    UseNewDatabase();
    ImportCsm(c.lines);
    // In the case of short lines, columns past the end of a line must read as blank. "Client Name
    // : Mr Al" gives the surname Al with neither first name nor reference, and "INCOME BOND" with
    // nothing after it adds no interest row.
    EXPECT_EQ(Rows(c.query), c.rows) << c.name;
  }
}

TEST_F(CsmImporterTest, EachCommandImportsForItsYear) {
  // Pairs each import command with the year it must store, as text because Rows returns text.
  const struct {
    UINT command;
    const char* year;
  } kCases[] = {{ID_IMPORT_CSM_1997, "1997"}, {ID_IMPORT_CSM_1998, "1998"},
                {ID_IMPORT_CSM_1999, "1999"}};
  for (const auto& c : kCases) {
    UseNewDatabase();
    // The heading says "Year to  5 April 1998" in all three runs, so the years 1997 and 1999 can
    // only come from the command.
    ImportCsm(Schedule({"N.S.B. ORDINARY ACCOUNT (39)", "Account 1"}), c.command);
    // The tax form and the entry each hold the year in a column of their own, so both are read,
    // giving two equal rows.
    EXPECT_EQ(Rows("SELECT YEAR FROM TaxForm UNION ALL SELECT YEAR FROM Interest"),
              (std::vector<std::string>{c.year, c.year}));
    // The view must also be left on the imported year, so that what it shows next agrees with the
    // rows just stored.
    EXPECT_EQ(view_->ReturnYear, std::stoi(c.year));
  }
}

}  // namespace
