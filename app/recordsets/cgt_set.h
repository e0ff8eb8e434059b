#pragma once
// One disposal: a row of [CGT].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelCGTSet : public CBrelDaoRecordset {
 public:
  explicit CBrelCGTSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string DESCRIPTN;
  std::string TYPE;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  COleDateTime DISPDATE;
  COleCurrency DISPPRICE;
  BOOL UnquotedShares;
  BOOL Estimate;
  BOOL ReliefClaimed;
  BOOL bBusinessAsset;
  COleCurrency TOTALGAIN;
  COleCurrency OFFSYSGAIN;
  COleCurrency OFFSYSTEM;
  BOOL bHeldAt31March82;
  COleDateTime dtDateOfAcquisition;
  short nTaperingYears;
  LONG OrderingNo;
  std::string TaxReturnNotes;
  short nCategory;
  COleCurrency ACQEXPENSE;
  BOOL bFormCG34;
  std::string TransactionInfo;
  BOOL bConnected;
  std::string ConnectedDetails;
  std::string EstimateDetails;

  // Working members: no column binds them.
  std::string Box8_L1;
  int Section3Mark;
  double Box1_11;
  COleCurrency Box1_12;
  COleCurrency Box1_13;
  COleCurrency Box1_14;
  COleCurrency Box1_15;
  COleCurrency Box1_16;
};
