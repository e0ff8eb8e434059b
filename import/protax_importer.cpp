/*
 * Reads a fixed-column text file line by line into the Return data and writes one return when the
 * file has ended. ReadProTaxLine matches the start of a line against two key tables: client keys
 * lead to ReadClientValue, which fills the client row, and indexed keys lead through RowIndex to
 * ReadIndexedValue, which fills one cell of the pending entries. Some cells also raise a pending
 * flag, without which the writer would leave their group out. Nothing is stored in the database
 * before the end handler in ImportProTax, which asks for HasData, set by the name line, and for no
 * refused line.
 */
#include "import/protax_importer.h"

#include "app/consumer/field_value.h"
#include "app/returndata/converter_view.h"
#include "import/import_frame.h"
#include "import/pending_entries.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace pending;

constexpr ImportFileKind kProTaxFile = {
    "Forbes ProTax file (*.tax)|*.tax|All Files (*.*)|*.*||", "tax"};

// Limits the whole joined address, line breaks included, and not one address line.
constexpr std::size_t kAddressLength = 170;
// The characters between a key's "[" and its value: digits, "]" and padding. "shdiv__a[" is 9
// characters long, so its index is looked for in columns 9 to 12 and its value starts at column
// 13, counted from 0.
constexpr std::size_t kIndexLength = 4;
constexpr int kNoPending = -1;
// Leaves the employee flag as an earlier line set it; 0 and 1 are values to store.
constexpr int kEmployeeKept = -1;

enum class ClientField { TaxReference, Name, ReferenceCode, FirstAddress, NextAddress, NI, Year };

struct ClientKey {
  std::string_view key;  // the value starts right after it
  std::size_t length;
  ClientField field;
};

// The two tabs belong to the key, so they must be there for a match, and the value's column
// follows from the key's own size.
constexpr ClientKey kClientKeys[] = {
    {"tax_reference\t\t", 15, ClientField::TaxReference},
    {"name\t\t", 38, ClientField::Name},
    {"rid\t\t", 19, ClientField::ReferenceCode},
    {"Address_1\t\t", 170, ClientField::FirstAddress},
    {"Address_2\t\t", 170, ClientField::NextAddress},
    {"Address_3\t\t", 170, ClientField::NextAddress},
    {"Address_4\t\t", 170, ClientField::NextAddress},
    {"Address_5\t\t", 170, ClientField::NextAddress},
    {"ni_number\t\t", 11, ClientField::NI},
    {"year\t\t", 4, ClientField::Year},
};

enum class Cell {
  Text,            // a text row, trimmed
  Amount,          // an amount row
  Date,            // a date row
  PaidGross,       // the bank interest's paid-gross flag
  BondAmount,      // an amount row of the first option bond, which gets its code
  OtherIncomeText  // the other income's description, which gives its code
};

// The table fixes which row array a line goes to, and the line's own index fixes the element in
// it. PaidGross does not use the row, as its flags have an array of their own.
struct IndexedKey {
  std::string_view key;  // the index follows it, the value four characters later
  std::size_t length;
  Cell cell;
  int row;  // of TextRows, AmountRows or DateRows
  int pending = kNoPending;
  int employee = kEmployeeKept;
};

// The "[" in each key keeps "shpension__[" and "shpension__a[" apart whatever their order. A
// group's flag is raised by one text line of the group, and its amounts alone leave it down. The
// first option bond has no text line, so either of its amounts raises the flag.
constexpr IndexedKey kIndexedKeys[] = {
    {"shint__int[", 59, Cell::Text, InterestDescriptionRow, InterestPending},
    {"shint__gross_int[", 20, Cell::Amount, InterestGrossRow},
    {"shint__net_int[", 20, Cell::Amount, InterestNetRow},
    {"shppp_ppp_contract[", 28, Cell::Text, PersonalPensionContractRow},
    {"shppp_ppp_a[", 20, Cell::Amount, PersonalPensionAmountRow},
    {"shppp_ppp_provider[", 28, Cell::Text, PersonalPensionProviderRow, PersonalPensionPending},
    {"shcov_cov_charity[", 28, Cell::Text, CovenantCharityRow, CovenantPending},
    {"shcov_charity_cov_a[", 20, Cell::Amount, CovenantAmountRow},
    {"shann_ann_provider[", 28, Cell::Text, AnnuityProviderRow, AnnuityPending},
    {"shann_ann_contract[", 28, Cell::Text, AnnuityContractRow},
    {"shann_ann_a[", 20, Cell::Amount, AnnuityAmountRow},
    {"shemp_emp_occupation[", 69, Cell::Text, EmploymentOccupationRow, EmploymentPending, 1},
    {"shemp_amount[", 20, Cell::Amount, EmploymentAmountRow},
    {"shpension__[", 69, Cell::Text, PensionDescriptionRow, PensionPending},
    {"shpension__a[", 20, Cell::Amount, PensionAmountRow},
    {"shse_se__name[", 69, Cell::Text, SelfEmploymentNameRow, SelfEmploymentPending, 0},
    {"shse_se_profit[", 20, Cell::Amount, SelfEmploymentProfitRow},
    {"shse_ca_claimed[", 20, Cell::Amount, CapitalAllowancesClaimedRow},
    {"shse_bc_a[", 20, Cell::Amount, BalancingChargeRow},
    {"shbank_name[", 59, Cell::Text, BankInterestPayerRow, BankInterestPending},
    {"shbank_gross_int[", 20, Cell::Amount, BankInterestGrossRow},
    {"shbank_net_int[", 20, Cell::Amount, BankInterestNetRow},
    {"shbank_was_gross[", 20, Cell::PaidGross, 0},
    {"shdiv__name[", 59, Cell::Text, DividendCompanyRow, DividendPending},
    {"shdiv__a[", 20, Cell::Amount, DividendAmountRow},
    {"shdiv__tc[", 20, Cell::Amount, DividendTaxCreditRow},
    {"shdiv__date[", 20, Cell::Date, DividendDateRow},
    {"shstockdiv_name[", 59, Cell::Text, StockDividendCompanyRow, StockDividendPending},
    {"shstockdiv_a[", 20, Cell::Amount, StockDividendAmountRow},
    {"shstockdiv_tc[", 20, Cell::Amount, StockDividendTaxCreditRow},
    {"shstockdiv_date[", 20, Cell::Date, StockDividendDateRow},
    {"shfdiv__name[", 59, Cell::Text, ForeignDividendCompanyRow, ForeignDividendPending},
    {"shfdiv__a[", 20, Cell::Amount, ForeignDividendAmountRow},
    {"shfdiv__tc[", 20, Cell::Amount, ForeignDividendTaxCreditRow},
    {"shfdiv__date[", 20, Cell::Date, ForeignDividendDateRow},
    {"shunit_name[", 59, Cell::Text, UnitTrustNameRow, UnitTrustPending},
    {"shunit_div[", 20, Cell::Amount, UnitTrustDistributionRow},
    {"shunit_tax[", 20, Cell::Amount, UnitTrustTaxRow},
    {"shfunit_name[", 59, Cell::Text, ForeignUnitTrustNameRow, ForeignUnitTrustPending},
    {"shfunit_div[", 20, Cell::Amount, ForeignUnitTrustDistributionRow},
    {"shfunit_tax[", 20, Cell::Amount, ForeignUnitTrustTaxRow},
    {"shos_si_name[", 59, Cell::Text, OtherSavingsNameRow, OtherSavingsIncomePending},
    {"shos_si_gross[", 20, Cell::Amount, OtherSavingsGrossRow},
    {"shos_si_UK_tax[", 20, Cell::Amount, OtherSavingsUkTaxRow},
    {"shos_si_tax[", 20, Cell::Amount, OtherSavingsTaxRow},
    {"sh1stopt_gross[", 20, Cell::BondAmount, FirstOptionBondGrossRow, FirstOptionBondPending},
    {"sh1stopt_net[", 20, Cell::BondAmount, FirstOptionBondNetRow, FirstOptionBondPending},
    {"shrent_other_rental_1[", 59, Cell::Text, RentalDescriptionRow, RentPending},
    {"shrent_gross_rents[", 20, Cell::Amount, GrossRentsRow},
    {"shrent_rental_expenses[", 20, Cell::Amount, RentalExpensesRow},
    {"shotherincome__[", 59, Cell::OtherIncomeText, OtherIncomeDescriptionRow, OtherIncomePending},
    {"shotherincome__a[", 20, Cell::Amount, OtherIncomeAmountRow},
};

struct IncomeCode {
  std::string_view description;
  const char* code;
};

constexpr IncomeCode kOtherIncomeCodes[] = {
    {"Maintenance", "MAINTENC"},       {"Accrued Income", "ACCRUINC"},
    {"Alimony", "ALMNY"},              {"Estates", "ESTATES"},
    {"Purchased annuities", "PRCHANNU"},
};
constexpr char kOtherEarnedCode[] = "OTHEARND";
constexpr char kFirstOptionBondCode[] = "FSTOPTBD";

// std::tolower is undefined for negative values, which a plain char above 127 can be, so the
// characters are taken as unsigned. Texts of different length are never equal.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

// The whole description has to match: "alimony" gives ALMNY, while "Alimony paid" or an empty text
// gives OTHEARND.
const char* OtherIncomeCode(std::string_view description) {
  for (const IncomeCode& income : kOtherIncomeCodes) {
    if (EqualIgnoringCase(description, income.description)) return income.code;
  }
  return kOtherEarnedCode;
}

// Two-digit years turn over at 50: 49 becomes 2049, 50 becomes 1950 and 97 becomes 1997. A year of
// 100 or more is kept as it is.
int TaxYear(int year) {
  if (year < 50) return year + 2000;
  if (year < 100) return year + 1900;
  return year;
}

void ReadClientValue(ReturnData& data, ClientField field, std::string_view value) {
  CBrelClientSet& client = data.ClientRow;
  switch (field) {
    case ClientField::TaxReference:
      client.TAXREF = consumer::TrimmedRight(value);
      break;
    case ClientField::Name:
      client.SplitClientName(std::string(value));
      data.HasData = 1;
      break;
    case ClientField::ReferenceCode:
      client.REFCODE = value;
      break;
    case ClientField::FirstAddress:
      client.ADDRESS = consumer::TrimmedRight(value);
      break;
    case ClientField::NextAddress:
      // Appends, so Address_1 has to come first: it assigns, and would wipe lines added before it.
      // An empty line still adds its CR LF.
      client.ADDRESS += "\r\n" + consumer::TrimmedRight(value);
      // Cut after each append, so the end of the address is what gets lost. With 165 characters
      // present, a line of 10 makes 177, and only its first 3 characters stay after the CR LF.
      if (client.ADDRESS.size() > kAddressLength) client.ADDRESS.resize(kAddressLength);
      break;
    case ClientField::NI:
      client.NI = value;
      break;
    case ClientField::Year:
      data.ReturnYear = TaxYear(consumer::LeadingNumber(std::string(value)));
      break;
  }
}

// Stores one value in element `index` of the key's row array, then raises the flags the key asks
// for. The index is used unchecked here, so it must come from RowIndex.
void ReadIndexedValue(PendingEntryBlock& entries, const IndexedKey& key, int index,
                      std::string_view value) {
  const std::string trimmed = consumer::Trimmed(value);
  switch (key.cell) {
    case Cell::Text:
      entries.TextRows[key.row][index] = trimmed;
      break;
    case Cell::OtherIncomeText:
      entries.TextRows[key.row][index] = trimmed;
      entries.TextRows[OtherIncomeCodeRow][index] = OtherIncomeCode(trimmed);
      break;
    case Cell::BondAmount:
      // Set by the gross and the net line alike, so the code is there whichever of them comes
      // first or alone. The fall-through then stores the amount itself.
      entries.TextRows[FirstOptionBondCodeRow][index] = kFirstOptionBondCode;
      [[fallthrough]];
    case Cell::Amount:
      entries.AmountRows[key.row][index].ParseCurrency(trimmed);
      break;
    case Cell::Date:
      ParseDay(entries.DateRows[key.row][index], trimmed);
      break;
    case Cell::PaidGross:
      // Only the first letter counts: "Yes" and "y" give 1, and any other text, or none, gives 0.
      entries.IntegerRows[index] = !trimmed.empty() && (trimmed[0] == 'Y' || trimmed[0] == 'y');
      break;
  }
  if (key.pending != kNoPending) entries.Flags[key.pending] = 1;
  // One flag serves the whole return, so the last such line decides: an occupation leaves 1, a
  // self-employment name leaves 0.
  if (key.employee != kEmployeeKept) entries.Flags[EmployeeFlag] = key.employee;
}

// The index between the key's "[" and the next "]"; nothing when it lies outside the
// rows, as the format does not bound it.
std::optional<int> RowIndex(std::string_view line, std::size_t keyLength) {
  std::string_view index = Mid(line, keyLength, kIndexLength);
  // Without a "]" the find gives npos, and the substr then keeps all the characters taken.
  index = index.substr(0, index.find(']'));
  const int row = consumer::LeadingNumber(std::string(index));
  if (row < 0 || row >= kReturnRows) return std::nullopt;
  return row;
}

}  // namespace

// The first key that fits ends the search. Keys are compared from the line's first character and
// with their case.
void ReadProTaxLine(ReturnData& data, std::string_view line) {
  for (const ClientKey& key : kClientKeys) {
    if (line.starts_with(key.key)) {
      ReadClientValue(data, key.field, Mid(line, key.key.size(), key.length));
      return;
    }
  }
  for (const IndexedKey& key : kIndexedKeys) {
    if (line.starts_with(key.key)) {
      // An index outside the rows drops this line alone; the import goes on with the next one.
      if (const std::optional<int> row = RowIndex(line, key.key.size())) {
        ReadIndexedValue(data.PendingEntries, key, *row,
                         Mid(line, key.key.size() + kIndexLength, key.length));
      }
      return;
    }
  }
}

void ImportProTax(CBrelConverterView& view) {
  // The file is one client's: a refused line is a refused file.
  bool refused = false;
  // The view is itself the Return data that the lines are read into, so the end handler finds
  // everything already in place.
  ImportFile(
      view, kProTaxFile, kFileTaxYear,
      [&view](std::string_view line, int) { ReadProTaxLine(view, line); },
      [&view, &refused] {
        if (view.HasData && !refused) view.WriteReturnToDatabase(1);
      },
      [&refused](std::string_view) { refused = true; });
}
