// The ProTax and SOL6 importers through the record view's commands, on a temporary
// professional database, with hand-written files.

#include <QProgressBar>

#include "app/returndata/record_form.h"
#include "import/import_frame.h"
#include "import/tests/importer_fixture.h"

namespace {

// Feeds small ProTax, SOL6 and CSM files to the record view's menu commands and reads back what
// reached the database. Each test writes its lines to a temporary file, queues that path as the
// answer to the file dialog and runs the command; the results are then checked by SQL, by the
// message boxes recorded and by the state of the progress controls. Tables of cases hold the input
// next to the rows expected, and each case starts on a new database. A ProTax line is a key, two
// tabs and a value, and a SOL6 client is one line of RTF cells.
constexpr char kName[] = "name\t\tMr John Smith";
constexpr char kTaxReference[] = "tax_reference\t\t1234567890";
// The year cases need a row that carries the year, and this line is enough to make one in Employ.
constexpr char kEmployment[] = "shemp_emp_occupation[0]\t\tAcme";

TEST_F(ImportersTest, DialogsAskForEachVendorsFile) {
  struct Case {
    UINT command;
    const char* filter;
    const char* extension;
  };
  const Case kCases[] = {
      {ID_IMPORT_PROTAX, "Forbes ProTax file (*.tax)|*.tax|All Files (*.*)|*.*||", "tax"},
      {ID_IMPORT_RTF_MAIL_MERGE,
       "SOL6 Pertax Mailmerge RTF file (*.rtf)|*.rtf|All Files (*.*)|*.*||", "rtf"},
      {ID_IMPORT_CSM_1997, "CSM report file (*.prn)|*.prn|All Files (*.*)|*.*||", "prn"},
      {ID_IMPORT_CSM_1998, "CSM report file (*.prn)|*.prn|All Files (*.*)|*.*||", "prn"},
      {ID_IMPORT_CSM_1999, "CSM report file (*.prn)|*.prn|All Files (*.*)|*.*||", "prn"},
  };
  for (const Case& c : kCases) {
    // No answer is queued for the dialog, which therefore counts as cancelled, yet the command
    // still reports itself as handled.
    ASSERT_TRUE(view_->OnCmdMsg(c.command));  // cancelled
    const RecordedFileDialog& dialog = presenter_.FileDialogs().back();
    EXPECT_EQ(dialog.request.filter, c.filter);
    EXPECT_EQ(dialog.request.defaultExtension, c.extension);
  }
  // One dialog for each command, and cancelling it neither shows a message nor stores a client.
  EXPECT_EQ(presenter_.FileDialogs().size(), std::size(kCases));
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
  EXPECT_EQ(Count("Client"), 0);
}

TEST_F(ImportersTest, WithoutDatabaseNoDialogIsShown) {
  // The view takes a missing client set to mean that no database is open. It must find this out
  // before asking for a file, so that the user does not choose one in vain.
  view_->DatabaseClientSet = nullptr;
  const UINT kCommands[] = {ID_IMPORT_PROTAX, ID_IMPORT_RTF_MAIL_MERGE, ID_IMPORT_CSM_1997,
                            ID_IMPORT_CSM_1998, ID_IMPORT_CSM_1999};
  for (UINT command : kCommands) ASSERT_TRUE(view_->OnCmdMsg(command));
  EXPECT_TRUE(presenter_.FileDialogs().empty());
  // One message for each command, so none of the five fails silently.
  ASSERT_EQ(presenter_.MessageBoxes().size(), std::size(kCommands));
  for (const RecordedMessageBox& box : presenter_.MessageBoxes()) {
    EXPECT_EQ(box.text, kDatabaseNotOpen);
  }
}

TEST_F(ImportersTest, FileThatCannotBeReadOrIsTooLargeIsReportedOnce) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  // Sparse, so that refusing it by its size is all the test can afford.
  const std::string huge = File({kTaxReference, kName});
  // One byte over the limit is the smallest size that must be refused. The file was made by File,
  // so the fixture removes it afterwards.
  std::filesystem::resize_file(huge, kMaxImportFileBytes + 1);
  // A path that does not exist, a folder and a file too large fail in different ways but must all
  // give the same single message.
  for (const std::string& path : {std::string("/nonexistent/client.tax"), folder, huge}) {
    for (UINT command : {ID_IMPORT_PROTAX, ID_IMPORT_RTF_MAIL_MERGE, ID_IMPORT_CSM_1998}) {
      const std::size_t before = presenter_.MessageBoxes().size();
      Import(command, path);
      ASSERT_EQ(presenter_.MessageBoxes().size(), before + 1) << path;
      EXPECT_EQ(presenter_.MessageBoxes().back().text, kErrorOpeningFile);
    }
  }
  EXPECT_EQ(Count("Client"), 0);
  // A refused file must not leave the progress bar on the screen.
  EXPECT_FALSE(view_->GetDlgItem(kImportProgressItem)->isVisible());
}

TEST(ImportLinesTest, LinesAreSplitAsTheFrameReadsThem) {
  struct Case {
    std::string_view file;
    std::vector<std::string_view> lines;
  };
  // A line ends at a line feed, and one carriage return before it is dropped, but no more than
  // one: "a\r\r\n" gives "a\r". The last line counts even without a line feed and also loses a
  // final carriage return, as "b\r" does. A line feed at the very end starts no further line, so
  // "\n" is one empty line and an empty file has none.
  const Case kCases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\r\n", {"a", ""}},
      {"a\r\r\nb\r", {"a\r", "b"}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string_view> lines;
    ImportLines split(c.file);
    // The pieces are views into the case's own text, so they stay valid for the comparison after
    // the loop.
    for (std::string_view line; split.Next(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.file;
  }
}

struct ProTaxCase {
  const char* name;
  std::vector<std::string> lines;  // after the tax reference and the name
  // Money is stored in ten-thousandths, hence the divisions by 10000. Where two tables are read at
  // once with UNION ALL, both halves need the same number of columns, so some queries pad with
  // empty texts or join two values into one.
  const char* query;
  // One string for each row, its columns joined by "|" and a null written as NULL.
  std::vector<std::string> rows;
};

// Two-digit years up to 49 fall in the 2000s and those from 50 in the 1900s; "ab" leaves the year
// at 2000. Five address lines of 40 characters with four line breaks make 208, cut to 170: four
// lines and three breaks take 166, the next break two more, which leaves "ee". Indexes -1 and 100
// are dropped, while [x] counts as 0, so F replaces A. 01/06/1999 is day 36312, with any time of
// day dropped. "(12.00)" is minus 12, and "abc" gives a null amount.
const ProTaxCase kProTaxCases[] = {
    {"year 49", {"year\t\t49", kEmployment}, "SELECT YEAR FROM Employ", {"2049"}},
    {"year 50", {"year\t\t50", kEmployment}, "SELECT YEAR FROM Employ", {"1950"}},
    {"year 99", {"year\t\t99", kEmployment}, "SELECT YEAR FROM Employ", {"1999"}},
    {"year 2001", {"year\t\t2001", kEmployment}, "SELECT YEAR FROM Employ", {"2001"}},
    {"year not a number", {"year\t\tab", kEmployment}, "SELECT YEAR FROM Employ", {"2000"}},
    {"client fields",
     {"rid\t\tR-17 ", "ni_number\t\tAB123456C", "Address_1\t\t1 High St  "},
     "SELECT TITLE, FIRSTNAMES, SURNAME, TAXREF, REFCODE, NI, ADDRESS FROM Client",
     {"Mr|John|Smith|1234567890|R-17 |AB123456C|1 High St"}},
    {"five long address lines",
     {"Address_1\t\t" + std::string(40, 'a'), "Address_2\t\t" + std::string(40, 'b'),
      "Address_3\t\t" + std::string(40, 'c'), "Address_4\t\t" + std::string(40, 'd'),
      "Address_5\t\t" + std::string(40, 'e')},
     "SELECT length(ADDRESS), substr(ADDRESS, 167) FROM Client", {"170|\r\nee"}},
    {"second address line first", {"Address_2\t\tTown"}, "SELECT hex(ADDRESS) FROM Client",
     {"0D0A546F776E"}},
    {"cp1252 survives", {"Address_1\t\t\xA3" "5 Caf\xE9"}, "SELECT ADDRESS FROM Client",
     {"\xC2\xA3" "5 Caf\xC3\xA9"}},
    {"indexes",
     {"shint__int[0]\t\tA", "shint__int[7]\t\tB", "shint__int[42]\t\tC", "shint__int[-1]\t\tD",
      "shint__int[100]\t\tE", "shint__int[", "shint__int[x]\t\tF"},
     "SELECT DESCRIPTN FROM Interest ORDER BY DESCRIPTN", {"B", "C", "F"}},
    {"gross interest is no interest description",
     {"shint__gross_int[0]\t\t4", "shint__int[1]\t\tDeposit"},
     "SELECT DESCRIPTN, GROSSINT/10000 FROM Interest", {"Deposit|0"}},
    {"amounts",
     {"shint__int[0]\t\tA", "shint__gross_int[0]\t\t\xA3" "1,234.50", "shint__int[1]\t\tB",
      "shint__gross_int[1]\t\t(12.00)", "shint__int[2]\t\tC", "shint__gross_int[2]\t\tabc"},
     "SELECT DESCRIPTN, GROSSINT FROM Interest ORDER BY DESCRIPTN",
     {"A|12345000", "B|-120000", "C|NULL"}},
    {"interest", {"shint__int[0]\t\t Deposit ", "shint__gross_int[0]\t\t4", "shint__net_int[0]\t\t3"},
     "SELECT DESCRIPTN, TYPE, GROSSINT/10000, NETINT/10000 FROM Interest",
     {"Deposit|GRSBANK|4|3"}},
    {"employment",
     {"shemp_emp_occupation[0]\t\tAcme", "shemp_amount[0]\t\t100",
      "shppp_ppp_provider[0]\t\tAviva", "shppp_ppp_contract[0]\t\tC9", "shppp_ppp_a[0]\t\t50"},
     "SELECT EMPLRNAME, TAXPAYUK/10000, '', '' FROM Employ UNION ALL "
     "SELECT NAME, CONTRACTNO, STATUS, NOWGROSS/10000 FROM Plan",
     {"Acme|100||", "Aviva|C9|PLNEMPEE|50"}},
    {"self-employment",
     {"shse_se__name[0]\t\tShop", "shse_se_profit[0]\t\t50", "shse_ca_claimed[0]\t\t5",
      "shse_bc_a[0]\t\t2"},
     "SELECT NAME, PROFIT/10000 FROM Trade UNION ALL "
     "SELECT CapOtherCapAllowClaimed/10000, BalOtherCapAllowClaimed/10000 FROM AccPeriod",
     {"Shop|50", "5|2"}},
    {"pension", {"shpension__[0]\t\tState", "shpension__a[0]\t\t70"},
     "SELECT PAYERNAME, TYPE, ACTTOTAL/10000 FROM Pension", {"State|RETIRPEN|70"}},
    {"covenant", {"shcov_cov_charity[0]\t\tOxfam", "shcov_charity_cov_a[0]\t\t30"},
     "SELECT DESCRIPTN, TYPE, NETAMT/10000 FROM OtherOut", {"Oxfam|CHARCOV|30"}},
    {"annuity",
     {"shann_ann_provider[0]\t\tPru", "shann_ann_contract[0]\t\tC1", "shann_ann_a[0]\t\t100"},
     "SELECT NAME, CONTRACTNO, TYPE, NOWGROSS/10000 FROM Plan", {"Pru|C1|RETANNU|100"}},
    {"bank interest paid gross",
     {"shbank_name[3]\t\tLow", "shbank_gross_int[3]\t\t10", "shbank_net_int[3]\t\t8",
      "shbank_was_gross[3]\t\ty", "shbank_name[4]\t\tUpper", "shbank_was_gross[4]\t\tN",
      "shbank_name[5]\t\tNone", "shbank_was_gross[5]\t\t"},
     "SELECT DESCRIPTN, TYPE, GROSSINT/10000 FROM Interest ORDER BY DESCRIPTN",
     {"Low|GRSUKSRC|10", "None|NTUKSRC|0", "Upper|NTUKSRC|0"}},
    {"dividend",
     {"shdiv__name[0]\t\tBP", "shdiv__a[0]\t\t9", "shdiv__tc[0]\t\t1", "shdiv__date[0]\t\t01/06/1999"},
     "SELECT COMPANY, TYPE FROM Share UNION ALL "
     "SELECT VALUE/10000, (TAXCREDIT/10000) || '/' || DATE FROM Dividend",
     {"BP|UKDIV", "9|1/36312.0"}},
    {"stock dividend",
     {"shstockdiv_name[0]\t\tShell", "shstockdiv_a[0]\t\t9", "shstockdiv_tc[0]\t\t1",
      "shstockdiv_date[0]\t\t01/06/1999 18:00"},
     "SELECT COMPANY, TYPE FROM Share UNION ALL "
     "SELECT VALUE/10000, (TAXCREDIT/10000) || '/' || DATE FROM Dividend",
     {"Shell|STOCKDIV", "9|1/36312.0"}},
    {"foreign dividend",
     {"shfdiv__name[0]\t\tNestle", "shfdiv__a[0]\t\t9", "shfdiv__tc[0]\t\t1",
      "shfdiv__date[0]\t\t01/06/1999"},
     "SELECT COMPANY, TYPE FROM Share UNION ALL "
     "SELECT VALUE/10000, (TAXCREDIT/10000) || '/' || DATE FROM Dividend",
     {"Nestle|FRINCDIV", "9|1/36312.0"}},
    {"unit trust", {"shunit_name[0]\t\tFund", "shunit_div[0]\t\t6", "shunit_tax[0]\t\t1"},
     "SELECT COMPANY, TYPE FROM Share UNION ALL SELECT VALUE/10000, TAXCREDIT/10000 FROM Dividend",
     {"Fund|UNITTRST", "6|1"}},
    {"foreign unit trust", {"shfunit_name[0]\t\tFund", "shfunit_div[0]\t\t6", "shfunit_tax[0]\t\t1"},
     "SELECT COMPANY, TYPE FROM Share UNION ALL SELECT VALUE/10000, TAXCREDIT/10000 FROM Dividend",
     {"Fund|UNTRSTFR", "6|1"}},
    {"other savings income",
     {"shos_si_name[0]\t\tLoan note", "shos_si_gross[0]\t\t20", "shos_si_UK_tax[0]\t\t4",
      "shos_si_tax[0]\t\t1"},
     "SELECT Description, Type, GrossAmount/10000, TaxDedUk/10000, FrgnTaxDeducted/10000 "
     "FROM OtherForeignIncome",
     {"Loan note|FRGBAOI|20|4|1"}},
    {"first option bond", {"sh1stopt_gross[0]\t\t10", "sh1stopt_net[0]\t\t8"},
     "SELECT TYPE, GROSSINT/10000, NETINT/10000 FROM Interest", {"FSTOPTBD|10|8"}},
    {"rent",
     {"shrent_other_rental_1[0]\t\t1 High St", "shrent_gross_rents[0]\t\t900",
      "shrent_rental_expenses[0]\t\t90"},
     "SELECT TYPE, ADDRESS, GROSS/10000, OtherExpenses/10000 FROM PropUK",
     {"UKRENT|1 High St|900|90"}},
    {"other income",
     {"shotherincome__[0]\t\talimony", "shotherincome__a[0]\t\t12", "shotherincome__[1]\t\tPrize"},
     "SELECT DESCRIPTN, TYPE, AMOUNT/10000 FROM Income ORDER BY DESCRIPTN",
     {"Prize|OTHEARND|0", "alimony|ALMNY|12"}},
};

TEST_F(ImportersTest, ProTaxLinesLandInTheirRows) {
  for (const ProTaxCase& c : kProTaxCases) {
    // Queries read whole tables without naming a client, so rows left by an earlier case would
    // show up in the next.
    UseNewDatabase();
    // Every case gets a reference and a name first, because without a name line nothing is stored.
    std::vector<std::string> lines = {kTaxReference, kName};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    ImportProTax(lines);
    EXPECT_EQ(Rows(c.query), c.rows) << c.name;
    EXPECT_TRUE(presenter_.MessageBoxes().empty()) << c.name;
  }
}

TEST_F(ImportersTest, ProTaxWithoutNameLineWritesNothing) {
  // Keys are matched with their case, so "Name" is not the name line. The interest line is valid,
  // but without a named client it is not stored either.
  ImportProTax({kTaxReference, "Name\t\tMr John Smith", "shint__int[0]\t\tDeposit"});
  EXPECT_EQ(Count("Client"), 0);
  EXPECT_EQ(Count("Interest"), 0);
}

TEST_F(ImportersTest, LineEndsMakeNoDifference) {
  // Two address lines, because the break between them is where the file's own line end could leak
  // into the stored text.
  const std::vector<std::string> lines = {kTaxReference, kName, "Address_1\t\t1 High St",
                                          "Address_2\t\tTown"};
  std::vector<std::vector<std::string>> clients;
  for (const char* lineEnd : {"\r\n", "\n"}) {
    UseNewDatabase();
    Import(ID_IMPORT_PROTAX, File(lines, lineEnd));
    clients.push_back(Rows("SELECT SURNAME, hex(ADDRESS), TAXREF FROM Client"));
  }
  EXPECT_EQ(clients[0], clients[1]);
  // The comparison above would also pass if both imports went wrong in the same way, so the value
  // is fixed too. The hex reads "1 High St", carriage return, line feed, "Town": the stored break
  // is the same even when the file has bare line feeds.
  EXPECT_EQ(clients[0], (std::vector<std::string>{"Smith|3120486967682053740D0A546F776E|1234567890"}));
}

TEST_F(ImportersTest, ProgressRunsOverTheLinesAndTheClientSetIsRead) {
  // Four lines, one of them unknown: it is skipped without a message but still counts towards the
  // progress.
  ImportProTax({kTaxReference, kName, "year\t\t01", "unknown line"});
  auto* bar = qobject_cast<QProgressBar*>(view_->GetDlgItem(kImportProgressItem));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->maximum(), 4);
  // The bar keeps its final value after it is hidden, which shows that it ran to the end.
  EXPECT_EQ(bar->value(), 4);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(view_->GetDlgItem(kImportingLabelItem)->isVisible());
  // The view's own client set must be read again after the import, or it would not know of the new
  // client.
  EXPECT_EQ(view_->DatabaseClientSet->GetRecordCount(), 1);
}

// The importer skips the first three lines whatever they say: in the "header only" case below, a
// proper client line in first place gives no client.
const std::vector<std::string> kRtfHeader = {"{\\rtf1", "{\\fonttbl}", "\\trowd"};

// Takes the rows by value, so that the header can be put in front of them without touching the
// caller's.
std::vector<std::string> Rtf(std::vector<std::string> rows) {
  rows.insert(rows.begin(), kRtfHeader.begin(), kRtfHeader.end());
  return rows;
}

struct Sol6Case {
  const char* name;
  std::vector<std::string> lines;
  // The columns follow the query in the test below: title, first names, surname, address,
  // greeting, sign-off, NI number and reference.
  std::vector<std::string> clients;  // ordered by surname
};

// Cells count by position: name, address, greeting, sign-off, one that is ignored, NI number,
// reference, and anything after that is ignored too. So the cells "skip", "y" and "z" appear
// nowhere. Spaces are taken out of the NI number, "\par" becomes a line break except at the end of
// a cell, and "\row" may close the last cell. A client without a reference gets the surname and a
// number, as in Smith1. Lines that start with a backslash or a brace, or that have no cell, are no
// clients.
const Sol6Case kSol6Cases[] = {
    {"header only", {"Mr John Smith\\cell ", "x", "y"}, {}},
    {"no client lines", Rtf({"\\pard Mr John Smith\\cell ", "}Mr John Smith\\cell "}), {}},
    {"row without cells", Rtf({"Mr John Smith"}), {}},
    {"one cell", Rtf({"Mrs Ann Jones\\cell \\row "}), {"Mrs|Ann|Jones|||||Jones1"}},
    {"three cells", Rtf({"Mr John Smith\\cell 1 High St\\par Town\\par \\cell John\\row \\cell "}),
     {"Mr|John|Smith|1 High St\r\nTown|John|||Smith1"}},
    {"seven cells",
     Rtf({"Ms Jo Bloggs\\cell 2 Low Rd\\par Village\\cell Jo\\cell Yours\\cell skip\\cell "
          "AB 12 34 56 C\\cell B17\\row \\cell "}),
     {"Ms|Jo|Bloggs|2 Low Rd\r\nVillage|Jo|Yours|AB123456C|B17"}},
    {"nine cells",
     Rtf({"Mr A B\\cell Addr\\par \\cell Hi\\cell Bye\\cell x\\cell NI 1\\cell R1\\cell y\\cell "
          "z\\row \\cell "}),
     {"Mr|A|B|Addr|Hi|Bye|NI1|R1"}},
    {"two clients",
     Rtf({"Mr John Smith\\cell \\row ", "\\pard", "Mrs Ann Jones\\cell \\row ", "}"}),
     {"Mrs|Ann|Jones|||||Jones1", "Mr|John|Smith|||||Smith1"}},
};

TEST_F(ImportersTest, Sol6RowsAreClients) {
  for (const Sol6Case& c : kSol6Cases) {
    // Generated references depend on the clients already stored, so each case needs an empty
    // database to get Smith1 or Jones1.
    UseNewDatabase();
    Import(ID_IMPORT_RTF_MAIL_MERGE, File(c.lines));
    EXPECT_EQ(Rows("SELECT TITLE, FIRSTNAMES, SURNAME, ADDRESS, INFORMALINTRO, INFORMALSIGNOFF, "
                   "NI, REFCODE FROM Client ORDER BY SURNAME"),
              c.clients)
        << c.name;
  }
}

TEST_F(ImportersTest, Sol6GeneratesReferencesAndKnowsAClientAgain) {
  // The row has no reference cell, so the importer must recognise the second copy by its other
  // data and not by a reference read from the file.
  const std::string row = "Mr John Smith\\cell 1 High St\\par \\cell John\\cell \\row ";
  Import(ID_IMPORT_RTF_MAIL_MERGE, File(Rtf({row, row})));
  const std::vector<std::string> clients = Rows("SELECT REFCODE FROM Client");
  ASSERT_EQ(clients.size(), 1u);
  EXPECT_FALSE(clients[0].empty());
  // The view's client set must agree with the table after the import.
  EXPECT_EQ(view_->DatabaseClientSet->GetRecordCount(), 1);
}

TEST_F(ImportersTest, Sol6LeavesNothingOfAnEarlierNamelessImport) {
  // Both imports go through the same view and database. The first has no name line, so its tax
  // reference, interest and share are read but never stored.
  ImportProTax({kTaxReference, "shint__int[0]\t\tDeposit", "shdiv__name[0]\t\tBP"});
  Import(ID_IMPORT_RTF_MAIL_MERGE, File(Rtf({"Mr John Smith\\cell \\row "})));
  EXPECT_EQ(Count("Client"), 1);
  EXPECT_EQ(Count("Interest"), 0);
  EXPECT_EQ(Count("Share"), 0);
  // The new client must not take over the tax reference of the import before it, just as the
  // interest and share must not be stored under its name.
  EXPECT_EQ(Rows("SELECT TAXREF FROM Client"), (std::vector<std::string>{""}));
}

}  // namespace
