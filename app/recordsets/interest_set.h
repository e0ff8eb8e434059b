#pragma once
// One source of interest, TYPE its type code: a row of [Interest].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelInterestSet : public CBrelDaoRecordset {
 public:
  explicit CBrelInterestSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG PL_PClientid;
  LONG PL_Clientid;
  std::string DESCRIPTN;
  std::string ACCOUNTNO;
  std::string TYPE;
  COleCurrency GROSSINT;
  COleCurrency NETINT;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  LONG OrderingNo;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  int Field5591;
};
