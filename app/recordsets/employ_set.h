/*
 * Holds one employment in memory as plain public members that calling code reads and writes
 * directly. One group mirrors the table's columns; the other, the Box1_ values, lives only in the
 * object. CLIENTID and YEAR say whose employment it is and for which year, while the row key is
 * inherited.
 */
#pragma once
// One employment: a row of [Employ].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelEmploySet : public CBrelDaoRecordset {
 public:
  explicit CBrelEmploySet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string OCCUPATION;
  std::string EMPLRNAME;
  // BOOL is an int, so a non-zero value other than 1 is also true: test it as a condition and do
  // not compare it with TRUE.
  BOOL Director;
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  std::string EMPCASE;
  std::string STATUS;
  COleCurrency TAXPAYUK;
  std::string EMPLRADDR;
  std::string PostCode;
  std::string PAYERef;
  COleDateTime SOURCESTART;
  COleDateTime SOURCEEND;
  BOOL CloseCompany;
  COleCurrency PAYEDEDUCT;
  COleCurrency TIPS;
  COleCurrency OtherPayments;
  COleCurrency AssetsTfrd;
  COleCurrency VchCredCdTok;
  COleCurrency LiveAccom;
  COleCurrency MileAllow;
  COleCurrency cCarBenefit;
  COleCurrency cFuelBenefit;
  COleCurrency CompVan;
  COleCurrency IntFreeLowLoan;
  COleCurrency MobilePhone;
  COleCurrency MedDentIns;
  COleCurrency OthBenefits;
  COleCurrency OthExpPmnt;
  COleCurrency TotLumpSum;
  COleCurrency ContrEnt;
  COleCurrency NonApprRetBen;
  COleCurrency SumsRecOnTerm;
  COleCurrency FrgnServExmp;
  COleCurrency FrgnServRed;
  COleCurrency DisabExemp;
  COleCurrency AccTaxContrib;
  COleCurrency GenExemption;
  COleCurrency UKTaxDeducted;
  COleCurrency TravSubCost;
  COleCurrency FixedDedExp;
  COleCurrency ProfFessSubs;
  COleCurrency OtherExp;
  BOOL TravAndSubs;
  COleCurrency UTaxFrgnEarn;
  COleCurrency FrgnEarnDed;
  COleCurrency FrgnTaxDed;
  std::string TaxReturnNotes;
  LONG OrderingNo;

  // Working members: no column binds them.
  int Box1_30A;
  // An amount, while Box1_39A below is an int. Box1_30 and Box1_30A differ in the same way, so the
  // suffix matters for the type too.
  COleCurrency Box1_39;
  int Box1_39A;
  COleCurrency Box1_24;
  COleCurrency Box1_25;
  COleCurrency Box1_26;
  COleCurrency Box1_27;
  COleCurrency Box1_28;
  COleCurrency Box1_29;
  COleCurrency Box1_30;
};
