#pragma once
// One outgoing payment: a row of [OtherOut].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelOtherOutSet : public CBrelDaoRecordset {
 public:
  explicit CBrelOtherOutSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string DESCRIPTN;
  std::string TYPE;
  COleCurrency NETAMT;
  COleCurrency GROSSAMT;
  COleCurrency Pre150388UpLim;
  COleCurrency Pre150388OvLim;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;
};
