#pragma once
// One acquisition of a disposal, numbered by ITERNO: a row of [CGTAcq].

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelCGTAcqSet : public CBrelDaoRecordset {
 public:
  explicit CBrelCGTAcqSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  // ID: the base's row key.
  LONG ITERNO;
  COleDateTime ACQDATE;
  COleCurrency ACQPRICE;
  short ACQEVENT;
};
