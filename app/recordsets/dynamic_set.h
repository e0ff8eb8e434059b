#pragma once
// One client's marriage details for one year: a row of [Dynamic].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/date_time.h"

class CBrelDynamicSet : public CBrelDaoRecordset {
 public:
  explicit CBrelDynamicSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  short YEAR;
  LONG CLIENTID;
  COleDateTime MARRIAGE;
  std::string SPSE_CODE;
};
