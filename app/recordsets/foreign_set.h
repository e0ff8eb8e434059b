#pragma once
// One item of foreign income: a row of [OtherForeignIncome].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelForeignSet : public CBrelDaoRecordset {
 public:
  explicit CBrelForeignSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG PL_PClientid;
  LONG PL_Clientid;
  std::string Description;
  std::string Type;
  std::string Country;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency GrossAmount;
  COleCurrency TaxDedUk;
  COleCurrency FrgnTaxDeducted;
  COleCurrency FrgnNotionTax;
  short NumberOfYears;
  BOOL bPaidWithNotionalTax;
  BOOL TaxCredRelief;
  LONG OrderingNo;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box6_1_6;
  int Box6_1_2;
  std::string Box6_3_01;
  COleCurrency Box6_4_1;
  int Box6_4_2;
  COleCurrency Box6_4_3;
  int Box6_4_2Part2;
  int Field5594;
};
