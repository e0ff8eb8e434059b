#pragma once
// One property or letting, TYPE its type code: a row of [PropUK].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"

class CBrelPropUKSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPropUKSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string ADDRESS;
  std::string Country;
  std::string TYPE;
  std::string POSTCODE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleCurrency GROSS;
  COleCurrency UKForeignTaxDeducted;
  COleCurrency OtherExpenses;
  COleCurrency RentsRatesIns;
  COleCurrency RepRenMaint;
  COleCurrency FinChrgsIncInt;
  COleCurrency LegalAndProfCosts;
  COleCurrency ServCostIncWages;
  COleCurrency BalanceChgs;
  COleCurrency CapitalAllow;
  COleCurrency PrivUsePrepor;
  COleCurrency WearAndTear;
  COleCurrency LossBFWD;
  LONG OrderingNo;
  BOOL bDiscloseExpenses;
  COleCurrency LeasePremium;
  short NumberOfYears;
  COleCurrency ReversePremium;
  BOOL LetJointly;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleCurrency Box6_2Db_2;
  int Box6_2Db_7;
  int Box6_11A;
  int Box6_11B;
  COleCurrency Box6_18;
  COleCurrency Box6_19;
  COleCurrency Box6_22;
  int Box6_23A;
  COleCurrency Box6_26;
  COleCurrency Box6_27;
  COleCurrency Box6_28;
  COleCurrency Box6_32;
  COleCurrency Field8829;
  COleCurrency Field9491;
  COleCurrency Field10387;
};
