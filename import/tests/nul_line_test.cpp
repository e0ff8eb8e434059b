// A NUL byte in an import file, through each importer's command: the line is named to
// the user, the client it falls in is skipped whole, and every other client is stored.

#include <string>
#include <vector>

#include "import/import_frame.h"
#include "import/tests/csm_report.h"
#include "import/tests/importer_fixture.h"

namespace {

using namespace std::string_literals;

std::string OneLineMessage(int line) {
  return "Line " + std::to_string(line) +
         " of the file holds a NUL character, which no text may hold.\r\n"
         "The client of that line was not imported; every other client of the file was.";
}

// The three-client CSM report with one line of the middle client changed.
std::vector<std::string> CsmWithMiddleLine(int index, const std::string& line) {
  std::vector<std::string> lines = ManyClientsReport(3);
  lines.at(index) = line;
  return lines;
}

// Line indexes of the middle client's page in the three-client report.
constexpr int kMiddleTaxRef = 14;
constexpr int kMiddleName = 15;
constexpr int kMiddleThirdAccount = 24;

// The last row counts the whole Interest table without looking at clients, so accounts left behind
// by a skipped client would raise it above 8, the 4 + 4 of the two stored clients. Capitals sort
// before small letters, which puts that total last.
constexpr char kCsmClients[] =
    "SELECT REFCODE, (SELECT count(*) FROM Interest WHERE Interest.CLIENTID = Client.CLIENTID) "
    "FROM Client UNION ALL SELECT 'all accounts', count(*) FROM Interest ORDER BY 1";

struct NulCase {
  const char* name;
  UINT command;
  std::vector<std::string> lines;
  int line;  // the refused line, counted from 1
  const char* query;
  std::vector<std::string> rows;
};

const NulCase kCases[] = {
    {"ProTax name", ID_IMPORT_PROTAX,
     {"tax_reference\t\t1234567890", "name\t\tMr John Sm\0ith"s},
     2, "SELECT SURNAME FROM Client", {}},
    {"SOL6 middle client's name", ID_IMPORT_RTF_MAIL_MERGE,
     {"{\\rtf1", "{\\fonttbl}", "\\trowd", "Mr John Smith\\cell \\row ",
      "Ms Jo Blo\0ggs\\cell \\row "s, "Mrs Ann Jones\\cell \\row "},
     5, "SELECT TITLE, FIRSTNAMES, SURNAME FROM Client ORDER BY SURNAME",
     {"Mrs|Ann|Jones", "Mr|John|Smith"}},
    {"CSM middle client's name", ID_IMPORT_CSM_1998,
     CsmWithMiddleLine(kMiddleName, ClientName("Mr Pat Cl\0ient1"s, "CLIENT1")), kMiddleName + 1,
     kCsmClients, {"CLIENT0|4", "CLIENT2|4", "all accounts|8"}},
    {"CSM entry after others of its client", ID_IMPORT_CSM_1998,
     CsmWithMiddleLine(kMiddleThirdAccount, "Account 1-\0"s "2"), kMiddleThirdAccount + 1,
     kCsmClients, {"CLIENT0|4", "CLIENT2|4", "all accounts|8"}},
    {"CSM first heading of a client", ID_IMPORT_CSM_1998,
     CsmWithMiddleLine(kMiddleTaxRef, TaxRef("10000\0"s "00001", 1)), kMiddleTaxRef + 1,
     kCsmClients, {"CLIENT0|4", "CLIENT2|4", "all accounts|8"}},
};

class NulLineTest : public ImportersTest {};

TEST_F(NulLineTest, IsNamedAndItsClientAloneIsSkipped) {
  for (const NulCase& c : kCases) {
    SCOPED_TRACE(c.name);
    UseNewDatabase();
    // The presenter still holds the boxes of earlier cases, so a case looks only past the count it
    // started with.
    const std::size_t shown = presenter_.MessageBoxes().size();
    Import(c.command, File(c.lines));
    // ASSERT ends the whole test here: without a new box, the index below would be past the end.
    ASSERT_EQ(presenter_.MessageBoxes().size(), shown + 1);
    EXPECT_EQ(presenter_.MessageBoxes()[shown].text, OneLineMessage(c.line));
    // The ProTax case expects no rows, as the refused client is the only one in its file.
    EXPECT_EQ(Rows(c.query), c.rows);
  }
}

TEST(RefusedLinesMessage, NamesTheFirstFiveLines) {
  struct Case {
    std::vector<int> lines;
    const char* opening;
  };
  // Five lines are still all named, with no count after them; seven give five numbers and 7 - 5 =
  // 2 more.
  const Case kMessageCases[] = {
      {{4, 9}, "Lines 4 and 9 of the file hold"},
      {{1, 2, 3, 4, 5}, "Lines 1, 2, 3, 4 and 5 of the file hold"},
      {{1, 2, 3, 4, 5, 6, 7}, "Lines 1, 2, 3, 4, 5 and 2 more of the file hold"},
  };
  for (const Case& c : kMessageCases) {
    EXPECT_EQ(RefusedLinesMessage(c.lines),
              std::string(c.opening) +
                  " a NUL character, which no text may hold.\r\nThe clients of those lines were "
                  "not imported; every other client of the file was.");
  }
}

}  // namespace
