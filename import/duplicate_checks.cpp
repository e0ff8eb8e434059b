#include "import/duplicate_checks.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/recordsets/row_layout.h"
#include "platform/dao/field_exchange.h"
#include "platform/dao/sql_name.h"
#include "platform/dao/statement.h"

namespace {

using recordsets::MemberKind;
using recordsets::RowLayout;
using recordsets::RowMember;

enum class Compare {
  Listed,  // only the columns named
  AllBut,  // every column but those named
};

// Working values, not columns, that the check compares as well.
enum class Extras { None, Amounts, AmountsAndIntegers };

struct DuplicateCheck {
  const char* table;
  Compare compare;
  const char* columns;  // comma-separated
  Extras extras = Extras::None;
};

constexpr DuplicateCheck kChecks[] = {
    {"[Employ]", Compare::AllBut, "ID,OrderingNo", Extras::Amounts},
    {"[Pension]", Compare::Listed,
     "NARRATIVE,PAYERNAME,PAYERef,TYPE,Country,YEAR,CLIENTID,ACTTOTAL,TAXDEDUCT,TAXFREE,"
     "ForeignTaxDeducted"},
    {"[PropUK]", Compare::AllBut, "ID,OrderingNo,bDiscloseExpenses", Extras::AmountsAndIntegers},
    {"[PropLoan]", Compare::AllBut, "ID"},
    {"[Interest]", Compare::Listed,
     "PL_PClientid,PL_Clientid,DESCRIPTN,ACCOUNTNO,TYPE,GROSSINT,NETINT,YEAR,CLIENTID"},
    {"[OtherForeignIncome]", Compare::Listed,
     "Description,Type,Country,YEAR,CLIENTID,GrossAmount,TaxDedUk,FrgnTaxDeducted,FrgnNotionTax,"
     "NumberOfYears,bPaidWithNotionalTax,TaxCredRelief"},
    {"[Income]", Compare::AllBut, "ID,OrderingNo,PL_PClientid,PL_Clientid,TaxReturnNotes"},
    {"[OtherOut]", Compare::Listed,
     "DESCRIPTN,TYPE,NETAMT,GROSSAMT,Pre150388UpLim,Pre150388OvLim,YEAR,CLIENTID"},
    {"[Vocation]", Compare::Listed, "ORGNAME,YEAR,CLIENTID,NETPAID"},
    {"[Plan]", Compare::AllBut, "ID"},
    {"[Trade]", Compare::AllBut, "ID"},
    {"[AccPeriod]", Compare::AllBut, ""},
    {"[AccPeriodExpenditure]", Compare::Listed, "TRADEID,Allowed,Disallowed,Type"},
    {"[Share]", Compare::Listed, "COMPANY,TYPE,YEAR,CLIENTID"},
    {"[Dividend]", Compare::Listed, "ID,VALUE,TAXCREDIT,ITERNO,DATE"},
    {"[OtherShare]", Compare::Listed, "COMPANY,TYPE,CountryOfOrigin,YEAR,CLIENTID"},
    {"[OtherDiv]", Compare::Listed, "ID,VALUE,TAXCREDIT,FTAXCREDIT,ITERNO,DATE"},
    {"[CGT]", Compare::AllBut, "ID,OrderingNo"},
    {"[Residence]", Compare::Listed, "nYear,lClientID"},
    {"[TUnion]", Compare::Listed, "YEAR,CLIENTID,PREMIUM"},
    {"[ShareSchemes]", Compare::AllBut, "ID,OrderingNo", Extras::Amounts},
};

const DuplicateCheck& CheckFor(const RowLayout& layout) {
  for (const DuplicateCheck& check : kChecks) {
    if (std::string_view(check.table) == layout.table) return check;
  }
  throw std::invalid_argument(std::string("Rows of ") + layout.table +
                              " are not checked for duplicates.");
}

bool Names(std::string_view list, std::string_view name) {
  while (!list.empty()) {
    std::size_t comma = list.find(',');
    if (list.substr(0, comma) == name) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

std::size_t CountNames(std::string_view list) {
  return list.empty() ? 0 : static_cast<std::size_t>(std::ranges::count(list, ',')) + 1;
}

// The bound members the check compares, in binding order.
std::vector<const RowMember*> ComparedColumns(const DuplicateCheck& check,
                                              const RowLayout& layout) {
  std::vector<const RowMember*> compared;
  for (const RowMember& entry : layout.members) {
    if (entry.column == nullptr) continue;
    bool named = Names(check.columns, dao::BareName(entry.column));
    if (named == (check.compare == Compare::Listed)) compared.push_back(&entry);
  }
  // A listed column that the class does not bind is a fault of the table above.
  if (check.compare == Compare::Listed && compared.size() != CountNames(check.columns)) {
    throw std::logic_error(std::string("The duplicate check of ") + check.table +
                           " names a column that its class does not bind.");
  }
  return compared;
}

bool IsComparedExtra(const RowMember& entry, Extras extras) {
  if (entry.column != nullptr || extras == Extras::None) return false;
  return entry.kind == MemberKind::Currency ||
         (entry.kind == MemberKind::Long && extras == Extras::AmountsAndIntegers);
}

// A stored row has its working values at their defaults, as a fresh record set holds
// them: nothing loads them from the table.
bool ExtrasAtDefaults(const CBrelDaoRecordset& row, const DuplicateCheck& check) {
  for (const RowMember& entry : row.Layout().members) {
    if (!IsComparedExtra(entry, check.extras)) continue;
    if (entry.kind == MemberKind::Long) {
      if (row.*entry.member.integer != entry.initialNumber) return false;
      continue;
    }
    if (!(row.*entry.member.amount == recordsets::StartingAmount(entry.initialAmount))) {
      return false;
    }
  }
  return true;
}

DfxKind ExchangeKindOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::Text: return DfxKind::Text;
    case MemberKind::Long: return DfxKind::Long;
    case MemberKind::Short: return DfxKind::Short;
    case MemberKind::Bool: return DfxKind::Bool;
    case MemberKind::Byte: return DfxKind::Byte;
    case MemberKind::Currency: return DfxKind::Currency;
    case MemberKind::DateTime: return DfxKind::DateTime;
    case MemberKind::Real:
    case MemberKind::AmountList: break;
  }
  throw std::logic_error("A working member is not a column.");
}

const void* AddressOf(const CBrelDaoRecordset& row, const RowMember& entry) {
  switch (entry.kind) {
    case MemberKind::Text: return &(row.*entry.member.text);
    case MemberKind::Long:
    case MemberKind::Bool: return &(row.*entry.member.integer);
    case MemberKind::Short: return &(row.*entry.member.shortInteger);
    case MemberKind::Byte: return &(row.*entry.member.byte);
    case MemberKind::Currency: return &(row.*entry.member.amount);
    case MemberKind::DateTime: return &(row.*entry.member.date);
    case MemberKind::Real:
    case MemberKind::AmountList: break;
  }
  throw std::logic_error("A working member is not a column.");
}

// One condition per compared column. A NULL text or number reads as "" or 0, as a
// record set loads it; amounts and dates keep their NULL, which matches only a null
// (or invalid, stored as NULL) value of the new row. The IFNULL expression compares
// by bytes whatever collation a column was given. A number is compared as itself, or
// as NULL when it is 0, so that an index on the column finds it: a row's parent key
// ([CLIENTID], a share's [ID]) is how a check narrows a large table to a few rows.
std::string ConditionFor(const RowMember& entry, int parameter) {
  std::string column = dao::BracketName(dao::BareName(entry.column));
  std::string value = "?" + std::to_string(parameter);
  switch (entry.kind) {
    case MemberKind::Text: return "IFNULL(" + column + ", '') = " + value;
    case MemberKind::Currency:
    case MemberKind::DateTime: return column + " IS " + value;
    default:
      return "(" + column + " = " + value + " OR " + column + " IS NULL AND " + value + " = 0)";
  }
}

bool BindsId(const RowLayout& layout) {
  return std::ranges::any_of(layout.members, [](const RowMember& entry) {
    return entry.column != nullptr && std::string_view(entry.column) == "[ID]";
  });
}

// Reads the equal row's [ID], or 0 for a table without one.
std::string LookupSql(const RowLayout& layout, const std::vector<const RowMember*>& compared) {
  std::string sql = std::string("SELECT ") + (BindsId(layout) ? "IFNULL([ID], 0)" : "0") +
                    " FROM " + dao::BracketName(dao::BareName(layout.table));
  for (std::size_t i = 0; i < compared.size(); ++i) {
    sql += i == 0 ? " WHERE " : " AND ";
    sql += ConditionFor(*compared[i], static_cast<int>(i) + 1);
  }
  return sql + " LIMIT 1";
}

struct CheckQuery {
  const DuplicateCheck& check;
  std::vector<const RowMember*> compared;
  std::string sql;
};

// A check's columns and SQL follow from the class alone: worked out at its first row.
const CheckQuery& QueryFor(const RowLayout& layout) {
  static std::map<const RowMember*, CheckQuery> made;
  auto known = made.find(layout.members.data());
  if (known != made.end()) return known->second;
  const DuplicateCheck& check = CheckFor(layout);
  std::vector<const RowMember*> compared = ComparedColumns(check, layout);
  std::string sql = LookupSql(layout, compared);
  return made.emplace(layout.members.data(), CheckQuery{check, std::move(compared), std::move(sql)})
      .first->second;
}

}  // namespace

std::optional<LONG> FindEqualRow(CDaoDatabase& database, const CBrelDaoRecordset& newRow) {
  const CheckQuery& query = QueryFor(newRow.Layout());
  const std::vector<const RowMember*>& compared = query.compared;
  auto lookup = database.Prepared(query.sql);
  if (!ExtrasAtDefaults(newRow, query.check)) return std::nullopt;
  for (std::size_t i = 0; i < compared.size(); ++i) {
    dao::BindValue(lookup->Handle(), static_cast<int>(i) + 1, ExchangeKindOf(compared[i]->kind),
                   AddressOf(newRow, *compared[i]));
  }
  if (!lookup->Step()) return std::nullopt;
  return static_cast<LONG>(lookup->ColumnInteger(0));
}

bool HasEqualRow(CDaoDatabase& database, const CBrelDaoRecordset& newRow) {
  return FindEqualRow(database, newRow).has_value();
}
