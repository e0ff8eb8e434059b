#pragma once
// One shareholding: a row of [Share].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"

class CBrelShareSet : public CBrelDaoRecordset {
 public:
  explicit CBrelShareSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string COMPANY;
  std::string TYPE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;
};
