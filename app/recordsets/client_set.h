#pragma once
// A client, a person or a spouse: a row of [Client].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/date_time.h"

class CBrelClientSet : public CBrelDaoRecordset {
 public:
  explicit CBrelClientSet(CDaoDatabase* database = nullptr);

  // Fills TITLE, SURNAME, SEX and FullName from a whole name such as
  // "Mrs Jane Ann Smith", and FIRSTNAMES while it is still empty. A leading title
  // ("Mrs", "Miss", "Ms", "Lady", "Mr", "Sir", "Lord" and a blank, matched exactly)
  // sets SEX; without one SEX keeps its value. A closing " Esq" or " ESq" is dropped.
  void SplitClientName(std::string name);

  // Columns, in binding order.
  std::string TITLE;
  std::string FIRSTNAMES;
  std::string SURNAME;
  std::string ADDRESS;
  std::string POSTCODE;
  std::string Contact1;
  std::string NI;
  std::string TAXREF;
  std::string REFCODE;
  std::string INFORMALINTRO;
  std::string INFORMALSIGNOFF;
  LONG CLIENTID;
  std::string SEX;
  std::string CLIENTTYPE;
  std::string ADDRDESC;
  std::string ADDRDESC2;
  COleDateTime DOB;
  COleDateTime Blindness;
  COleDateTime Death;
  BOOL Active;
  std::string CINTERNAL;

  // Working members: no column binds them.
  std::string FullName;
  std::string Box22_2;
  std::string Box903;
};
