#pragma once
// Field exchange: a record set's DoFieldExchange binds each column to a member
// with one DFX_ call, and the same calls serve to describe the columns, to load a
// row into the members, to store the members into a statement and to clear them.

#include <string>
#include <utility>
#include <vector>

#include "platform/win/types.h"

struct sqlite3_stmt;
class COleCurrency;
class COleDateTime;
class CDaoRecordset;
class CDaoFieldExchange;

// Accepted by every binding; it changes nothing here, as Update always writes
// every bound column.
constexpr DWORD AFX_DAO_ENABLE_FIELD_CACHE = 0x01;

enum class DfxKind { Text, Long, Short, Bool, Byte, Currency, DateTime };

// The SQL type of a column of that kind.
const char* ColumnTypeOf(DfxKind kind);

struct DfxColumn {
  std::string name;  // as bound, e.g. "[TITLE]"
  DfxKind kind;
};

// A NULL column reads as "", 0, or a null amount or date.
void DFX_Text(CDaoFieldExchange* pFX, const char* name, std::string& value,
              int preallocatedSize = 255, DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Long(CDaoFieldExchange* pFX, const char* name, LONG& value,
              DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Short(CDaoFieldExchange* pFX, const char* name, short& value,
               DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Bool(CDaoFieldExchange* pFX, const char* name, BOOL& value,
              DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Byte(CDaoFieldExchange* pFX, const char* name, BYTE& value,
              DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
// Null and invalid amounts and dates are stored as NULL: neither has a value to keep.
void DFX_Currency(CDaoFieldExchange* pFX, const char* name, COleCurrency& value,
                  DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, const char* name, COleDateTime& value,
                  DWORD bindOptions = AFX_DAO_ENABLE_FIELD_CACHE);

class CDaoFieldExchange {
 public:
  enum FieldType { outputColumn = 0 };
  enum class Operation {
    Describe,  // collect the names and kinds of the columns
    Load,      // members from the statement's row: column i for binding i
    Store,     // members into the statement: parameter i + 1 for binding i
    Clear,     // members to "", 0, and null amounts and dates
  };

  explicit CDaoFieldExchange(Operation operation, sqlite3_stmt* statement = nullptr);

  // Every binding is an output column; parameters are not supported.
  void SetFieldType(FieldType type) {}

  // The columns a Describe collected, handed over.
  std::vector<DfxColumn> TakeColumns() { return std::move(m_columns); }

 private:
  friend void DFX_Text(CDaoFieldExchange*, const char*, std::string&, int, DWORD);
  friend void DFX_Long(CDaoFieldExchange*, const char*, LONG&, DWORD);
  friend void DFX_Short(CDaoFieldExchange*, const char*, short&, DWORD);
  friend void DFX_Bool(CDaoFieldExchange*, const char*, BOOL&, DWORD);
  friend void DFX_Byte(CDaoFieldExchange*, const char*, BYTE&, DWORD);
  friend void DFX_Currency(CDaoFieldExchange*, const char*, COleCurrency&, DWORD);
  friend void DFX_DateTime(CDaoFieldExchange*, const char*, COleDateTime&, DWORD);

  // The member's type is the one that the kind names.
  void Exchange(const char* name, DfxKind kind, void* member);

  Operation m_operation;
  sqlite3_stmt* m_statement;
  int m_nextField = 0;
  std::vector<DfxColumn> m_columns;
};

namespace dao {

// Binds a member of the kind to the statement's parameter as Update stores it, a null
// or invalid amount or date as NULL; throws CDaoException when the engine refuses.
void BindValue(sqlite3_stmt* statement, int parameter, DfxKind kind, const void* member);

// The columns that a record set binds. Throws CDaoException when it binds none,
// or not as many as its m_nFields says.
std::vector<DfxColumn> DescribeColumns(CDaoRecordset& recordset);

}  // namespace dao
