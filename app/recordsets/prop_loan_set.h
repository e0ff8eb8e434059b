#pragma once
// One loan: a row of [PropLoan].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelPropLoanSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPropLoanSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string LENDER;
  std::string ACCOUNTNO;
  std::string TYPE;
  LONG OrderingNo;
  BYTE PURPOSE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency AMOUNT;
  COleCurrency ALLOWABLE;
  COleCurrency INTRSTPAID;
};
