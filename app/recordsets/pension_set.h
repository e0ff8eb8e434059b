#pragma once
// One pension or benefit, TYPE its type code: a row of [Pension].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelPensionSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPensionSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string NARRATIVE;
  std::string PAYERNAME;
  std::string PAYERef;
  std::string TYPE;
  std::string Country;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency ACTTOTAL;
  COleCurrency TAXDEDUCT;
  COleCurrency TAXFREE;
  COleCurrency ForeignTaxDeducted;
  LONG RCHOWMANY;
  LONG EXHOWMANY;
  COleCurrency RCHOWMUCH;
  COleCurrency EXHOWMUCH;
  LONG OrderingNo;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box6_2B_6;
  int Box6_2B_2;
  int Box6_2B_7;
  int Field8731;
};
