#pragma once
// One partnership, keyed by PClientid: a row of [Partnership].

#include <string>

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/date_time.h"

class CBrelPartnershipSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPartnershipSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG PClientid;
  std::string NAME;
  std::string DESCRIPTION;
  std::string REFCODE;
  std::string TAXREF;
  COleDateTime STARTDATE;
};
