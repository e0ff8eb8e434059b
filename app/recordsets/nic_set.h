#pragma once
// One client's national-insurance contribution details for one year: a row of [NIC].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"

class CBrelNICSet : public CBrelDaoRecordset {
 public:
  explicit CBrelNICSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  BOOL ExceptionOrDeferment;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;
  std::string ExceptionNotes;
};
