#pragma once
// One item of other income, TYPE its type code: a row of [Income].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelIncomeSet : public CBrelDaoRecordset {
 public:
  explicit CBrelIncomeSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG PL_PClientid;
  LONG PL_Clientid;
  std::string DESCRIPTN;
  std::string TYPE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency AMOUNT;
  COleCurrency BasicRateIncome;
  COleCurrency BasicRateUKTax;
  COleCurrency LowerRateIncome;
  COleCurrency LowerRateUKTax;
  COleCurrency NRBasicRateIncome;
  COleCurrency NRBasicRateUKTax;
  COleCurrency NRLowerRateIncome;
  COleCurrency NRLowerRateUKTax;
  COleDateTime SOURCESTART;
  COleCurrency CLAIMEXMPT;
  short YRSHELD;
  BOOL bPaidWithNotionalTax;
  COleCurrency cNotionalTax;
  COleCurrency TAXTAKENUK;
  LONG OrderingNo;
  std::string TaxReturnNotes;
  COleCurrency NRLowerRateDividendIncome;
  COleCurrency NRLowerRateDividendUKTax;
  COleCurrency RateApplicableToTrustIncome;
  COleCurrency RateApplicableToTrustTax;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  int Flag5599;
  int Flag5600;
};
