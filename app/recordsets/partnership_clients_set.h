#pragma once
// One member of a partnership: a row of [PartnershipClients].

#include "app/recordsets/brel_dao_recordset.h"
#include "platform/dao/date_time.h"

class CBrelPartnershipClientsSet : public CBrelDaoRecordset {
 public:
  explicit CBrelPartnershipClientsSet(CDaoDatabase* database = nullptr);

  // Columns, in binding order.
  LONG CLIENTID;
  LONG PClientid;
  COleDateTime DateJoined;
  COleDateTime DateLeft;
};
