/*
 * Carries values between a record set's members and SQLite statements. DoFieldExchange calls a
 * DFX_ function for each bound member, which passes the member's address and kind to Exchange, and
 * the operation chosen at construction decides whether the column is described, loaded, stored or
 * cleared. Columns are matched by the order of the calls, not by name, so that order must stay the
 * same from the Describe that shapes the SQL to the Loads and Stores that use it. The count of
 * bindings starts at 0 and is not reset, so each pass needs a new CDaoFieldExchange.
 */
#include "platform/dao/field_exchange.h"

#include <sqlite3.h>

#include <cstdint>

#include "platform/dao/currency.h"
#include "platform/dao/dao_exception.h"
#include "platform/dao/date_time.h"
#include "platform/dao/recordset.h"
#include "platform/dao/statement.h"
#include "platform/text/encoding.h"

namespace {

// Both limits are 0 for Text and DateTime, which do not go through ReadInteger.
struct DfxKindInfo {
  const char* name;
  const char* columnType;
  LONGLONG minimum;  // of an integer member
  LONGLONG maximum;
};

// Indexed by DfxKind. Amounts are exact counts of ten-thousandths; dates are OLE
// dates, which a REAL column keeps bit for bit.
constexpr DfxKindInfo kDfxKinds[] = {
    {"Text", "TEXT", 0, 0},
    {"Long", "INTEGER", INT32_MIN, INT32_MAX},
    {"Short", "INTEGER", INT16_MIN, INT16_MAX},
    {"Bool", "INTEGER", INT32_MIN, INT32_MAX},
    {"Byte", "INTEGER", 0, UINT8_MAX},
    {"Currency", "INTEGER", INT64_MIN, INT64_MAX},
    {"DateTime", "REAL", 0, 0},
};

// The cast makes the enum's order the table's order: Byte is 4 and finds the fifth entry. A new
// kind needs its entry at the matching place and a case in ClearField, LoadField and BindField.
const DfxKindInfo& InfoOf(DfxKind kind) { return kDfxKinds[static_cast<int>(kind)]; }

[[noreturn]] void ThrowMismatch(const char* name, DfxKind kind) {
  throw CDaoException(SQLITE_MISMATCH, std::string("Column ") + name +
                                           " holds a value that does not fit a " +
                                           InfoOf(kind).name + " field.");
}

// Amounts and dates are assigned afresh before the status is set, so that no value of an earlier
// row stays behind the null status.
void ClearField(DfxKind kind, void* member) {
  switch (kind) {
    case DfxKind::Text: static_cast<std::string*>(member)->clear(); return;
    case DfxKind::Long: *static_cast<LONG*>(member) = 0; return;
    case DfxKind::Short: *static_cast<short*>(member) = 0; return;
    case DfxKind::Bool: *static_cast<BOOL*>(member) = FALSE; return;
    case DfxKind::Byte: *static_cast<BYTE*>(member) = 0; return;
    case DfxKind::Currency:
      *static_cast<COleCurrency*>(member) = COleCurrency();
      static_cast<COleCurrency*>(member)->SetStatus(COleCurrency::null);
      return;
    case DfxKind::DateTime:
      *static_cast<COleDateTime*>(member) = COleDateTime();
      static_cast<COleDateTime*>(member)->SetStatus(COleDateTime::null);
      return;
  }
}

// Refuses instead of converting or cutting off: 300 for a Byte is above 255 and throws, as does a
// text or a real number. The narrowing casts in LoadField rely on this check.
LONGLONG ReadInteger(sqlite3_stmt* statement, int column, const char* name, DfxKind kind) {
  LONGLONG value = sqlite3_column_int64(statement, column);
  if (sqlite3_column_type(statement, column) != SQLITE_INTEGER || value < InfoOf(kind).minimum ||
      value > InfoOf(kind).maximum) {
    ThrowMismatch(name, kind);
  }
  return value;
}

void LoadField(sqlite3_stmt* statement, int column, const char* name, DfxKind kind, void* member) {
  int type = sqlite3_column_type(statement, column);
  if (type == SQLITE_NULL) return ClearField(kind, member);
  switch (kind) {
    case DfxKind::Text: {
      // The text is asked for before its size: the first call may convert the value to UTF-8, and
      // the size is then that of the converted text.
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
      *static_cast<std::string*>(member) = AnsiFromUtf8(std::string_view(text, size));
      return;
    }
    case DfxKind::Long:
      *static_cast<LONG*>(member) = static_cast<LONG>(ReadInteger(statement, column, name, kind));
      return;
    case DfxKind::Short:
      *static_cast<short*>(member) = static_cast<short>(ReadInteger(statement, column, name, kind));
      return;
    case DfxKind::Bool:
      *static_cast<BOOL*>(member) = static_cast<BOOL>(ReadInteger(statement, column, name, kind));
      return;
    case DfxKind::Byte:
      *static_cast<BYTE*>(member) = static_cast<BYTE>(ReadInteger(statement, column, name, kind));
      return;
    case DfxKind::Currency:
      *static_cast<COleCurrency*>(member) = COleCurrency(CY{ReadInteger(statement, column, name, kind)});
      return;
    case DfxKind::DateTime:
      // SQLite would turn a text into a number here, 0 if it does not start with one, and so pass
      // it off as a date. An integer is a whole day at midnight and is accepted.
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) ThrowMismatch(name, kind);
      *static_cast<COleDateTime*>(member) = COleDateTime(sqlite3_column_double(statement, column));
      return;
  }
}

int BindField(sqlite3_stmt* statement, int parameter, DfxKind kind, const void* member) {
  switch (kind) {
    case DfxKind::Text: {
      std::string utf8 = Utf8FromAnsi(*static_cast<const std::string*>(member));
      // SQLITE_TRANSIENT makes SQLite copy the bytes, as utf8 is gone when this function returns,
      // before the statement runs.
      return sqlite3_bind_text64(statement, parameter, utf8.data(), utf8.size(), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
    case DfxKind::Long: return sqlite3_bind_int64(statement, parameter, *static_cast<const LONG*>(member));
    case DfxKind::Short: return sqlite3_bind_int64(statement, parameter, *static_cast<const short*>(member));
    case DfxKind::Bool: return sqlite3_bind_int64(statement, parameter, *static_cast<const BOOL*>(member));
    case DfxKind::Byte: return sqlite3_bind_int64(statement, parameter, *static_cast<const BYTE*>(member));
    case DfxKind::Currency: {
      const auto& amount = *static_cast<const COleCurrency*>(member);
      // Without this test a null amount would be stored as a number and read back as a valid one.
      if (amount.GetStatus() != COleCurrency::valid) return sqlite3_bind_null(statement, parameter);
      return sqlite3_bind_int64(statement, parameter, amount.m_cur.int64);
    }
    case DfxKind::DateTime: {
      const auto& date = *static_cast<const COleDateTime*>(member);
      if (date.GetStatus() != COleDateTime::valid) return sqlite3_bind_null(statement, parameter);
      return sqlite3_bind_double(statement, parameter, date.m_dt);
    }
  }
  // Reached only by a value outside the enum; BindValue turns the result into an exception.
  return SQLITE_MISUSE;
}

}  // namespace

const char* ColumnTypeOf(DfxKind kind) { return InfoOf(kind).columnType; }

CDaoFieldExchange::CDaoFieldExchange(Operation operation, sqlite3_stmt* statement)
    : m_operation(operation), m_statement(statement) {}

void CDaoFieldExchange::Exchange(const char* name, DfxKind kind, void* member) {
  if (name == nullptr) throw CDaoException(SQLITE_MISUSE, "A field is bound without a column name.");
  int field = m_nextField++;
  // A DoFieldExchange that binds more than it did when the statement was made
  // must not reach past the statement's columns.
  bool pastStatement =
      (m_operation == Operation::Load && field >= sqlite3_column_count(m_statement)) ||
      (m_operation == Operation::Store && field >= sqlite3_bind_parameter_count(m_statement));
  // With 3 columns in the statement, the fourth binding has field 3 and stops here, before its
  // member is touched.
  if (pastStatement) {
    throw CDaoException(SQLITE_MISUSE, std::string("Column ") + name + " was not bound when the record set opened.");
  }
  switch (m_operation) {
    case Operation::Describe: m_columns.push_back({name, kind}); return;
    case Operation::Clear: ClearField(kind, member); return;
    case Operation::Load: LoadField(m_statement, field, name, kind, member); return;
    case Operation::Store: dao::BindValue(m_statement, field + 1, kind, member); return;
  }
}

// The kind passed must name the type of the reference, since Exchange gets a bare pointer that is
// cast back by the kind. The same holds for each DFX_ function below.
void DFX_Text(CDaoFieldExchange* pFX, const char* name, std::string& value, int, DWORD) {
  pFX->Exchange(name, DfxKind::Text, &value);
}
void DFX_Long(CDaoFieldExchange* pFX, const char* name, LONG& value, DWORD) {
  pFX->Exchange(name, DfxKind::Long, &value);
}
void DFX_Short(CDaoFieldExchange* pFX, const char* name, short& value, DWORD) {
  pFX->Exchange(name, DfxKind::Short, &value);
}
void DFX_Bool(CDaoFieldExchange* pFX, const char* name, BOOL& value, DWORD) {
  pFX->Exchange(name, DfxKind::Bool, &value);
}
void DFX_Byte(CDaoFieldExchange* pFX, const char* name, BYTE& value, DWORD) {
  pFX->Exchange(name, DfxKind::Byte, &value);
}
void DFX_Currency(CDaoFieldExchange* pFX, const char* name, COleCurrency& value, DWORD) {
  pFX->Exchange(name, DfxKind::Currency, &value);
}
void DFX_DateTime(CDaoFieldExchange* pFX, const char* name, COleDateTime& value, DWORD) {
  pFX->Exchange(name, DfxKind::DateTime, &value);
}

namespace dao {

void BindValue(sqlite3_stmt* statement, int parameter, DfxKind kind, const void* member) {
  if (BindField(statement, parameter, kind, member) != SQLITE_OK) {
    ThrowEngineError(sqlite3_db_handle(statement));
  }
}

std::vector<DfxColumn> DescribeColumns(CDaoRecordset& recordset) {
  // Describing needs no statement and leaves the members alone, so it can run before any SQL
  // exists.
  CDaoFieldExchange exchange(CDaoFieldExchange::Operation::Describe);
  recordset.DoFieldExchange(&exchange);
  std::vector<DfxColumn> columns = exchange.TakeColumns();
  // A DFX_ call added without raising m_nFields, say 5 calls against 4, is caught here, before SQL
  // is built from the list.
  if (columns.empty() || columns.size() != recordset.m_nFields) {
    throw CDaoException(SQLITE_MISUSE, "The record set binds " + std::to_string(columns.size()) +
                                           " columns but declares " +
                                           std::to_string(recordset.m_nFields) + ".");
  }
  return columns;
}

}  // namespace dao
