/*
 * Holds one share-scheme row as public members in two groups: values stored in table columns, and
 * working values that live only in memory. The constructor takes an optional database, so a row
 * can also serve as a typed image with no table open behind it. ID is inherited, which is why it
 * appears below only as a note.
 */
#pragma once
// One share-scheme event: a row of [ShareSchemes].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

class CBrelShareSchemesSet : public CBrelDaoRecordset {
 public:
  explicit CBrelShareSchemesSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  std::string CompanyName;
  std::string ClassOfShare;
  std::string SchemeType;
  std::string EventType;
  // The short, LONG, BOOL and int members carry no initialisers, so their values are undefined
  // until the row is cleared or filled.
  short YEAR;
  // ID: the base's row key.
  LONG CLIENTID;
  BOOL Unquoted;
  COleDateTime DateGranted;
  COleDateTime DateExercised;
  COleCurrency ExercisePrice;
  COleCurrency MarketValue;
  COleCurrency AmountPaid;
  COleCurrency AmountReceived;
  COleCurrency TaxableAmount;
  LONG NumberOfShares;
  std::string Details;
  COleCurrency cEmploymentAmount;
  std::string TaxReturnNotes;
  LONG OrderingNo;

  // Working members: no column binds them.
  // FieldN and FlagN keep a value of consumer field N that no box answer reads.
  COleDateTime Box2_56B;
  COleCurrency Box2_59B;
  COleCurrency Box2_60B;
  COleCurrency Box2_61B;
  COleCurrency Box2_62B;
  COleDateTime Box2_55C;
  COleCurrency Box2_58C;
  COleCurrency Box2_59C;
  COleCurrency Box2_63C;
  COleDateTime Box2_71A;
  COleDateTime Box2_71B;
  int Box2_47B;
  int Box2_47A;
  COleCurrency Box2_48B;
  COleCurrency Box2_48A;
  COleCurrency Box2_49C;
  COleCurrency Box2_49B;
  COleCurrency Box2_49A;
  COleCurrency Box2_51B;
  COleCurrency Box2_50A;
  // Box2_1 to Box2_39 repeat in threes: a text, an int, an amount. The box number's remainder by 3
  // gives the type, 1 for text, 2 for int and 0 for amount, so Box2_20 (6 times 3, plus 2) is an
  // int.
  std::string Box2_1;
  int Box2_2;
  COleCurrency Box2_3;
  std::string Box2_4;
  int Box2_5;
  COleCurrency Box2_6;
  std::string Box2_7;
  int Box2_8;
  COleCurrency Box2_9;
  std::string Box2_10;
  int Box2_11;
  COleCurrency Box2_12;
  std::string Box2_13;
  int Box2_14;
  COleCurrency Box2_15;
  std::string Box2_16;
  int Box2_17;
  COleCurrency Box2_18;
  std::string Box2_19;
  int Box2_20;
  COleCurrency Box2_21;
  std::string Box2_22;
  int Box2_23;
  COleCurrency Box2_24;
  std::string Box2_25;
  int Box2_26;
  COleCurrency Box2_27;
  std::string Box2_28;
  int Box2_29;
  COleCurrency Box2_30;
  std::string Box2_31;
  int Box2_32;
  COleCurrency Box2_33;
  std::string Box2_34;
  int Box2_35;
  COleCurrency Box2_36;
  std::string Box2_37;
  int Box2_38;
  COleCurrency Box2_39;
  COleCurrency Box2_40;
  COleCurrency Box2_41;
  COleCurrency Box2_42;
  COleCurrency Box2_76;
  COleCurrency Field7992;
  COleCurrency Field7994;
  COleCurrency Field7999;
};
