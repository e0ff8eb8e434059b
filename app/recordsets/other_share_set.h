#pragma once
// One other shareholding, with its country of origin: a row of [OtherShare].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"

class CBrelOtherShareSet : public CBrelDaoRecordset {
 public:
  explicit CBrelOtherShareSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string COMPANY;
  std::string TYPE;
  std::string CountryOfOrigin;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;
};
