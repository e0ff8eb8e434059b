/*
 * Builds one CREATE TABLE statement from the record set's bindings, adds an index statement when a
 * column is called ID, and hands both to a single Execute.
 */
#include "platform/dao/schema.h"

#include <strings.h>

#include "platform/dao/sql_name.h"

void CreateTableFor(CDaoDatabase& database, CDaoRecordset& recordset) {
  std::string table = dao::BracketName(recordset.GetDefaultSQL());
  std::string columns;
  bool hasId = false;
  for (const DfxColumn& column : dao::DescribeColumns(recordset)) {
    if (!columns.empty()) columns += ", ";
    columns += dao::BracketName(column.name) + " " + ColumnTypeOf(column.kind);
    // Column names are case-blind in the engine as they were in the original files.
    hasId = hasId || strcasecmp(std::string(dao::BareName(column.name)).c_str(), "ID") == 0;
  }
  std::string sql = "CREATE TABLE " + table + " (" + columns + ")";
  if (hasId) {
    // "[Client]" gives the index "[Client_ID]". The brackets come off first because BracketName
    // would throw on "[Client]_ID".
    std::string index = dao::BracketName(std::string(dao::BareName(table)) + "_ID");
    sql += "; CREATE UNIQUE INDEX " + index + " ON " + table + " ([ID])";
  }
  database.Execute(sql);
}
