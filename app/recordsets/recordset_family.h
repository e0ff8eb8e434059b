#pragma once
// Every record-set class of the professional database, one object each.

#include <memory>
#include <vector>

#include "app/recordsets/brel_dao_recordset.h"

// In the order of the family: client and return-level tables, then income, property
// and capital gains, then self-employment, contributions and partnerships. A null
// database gives row images.
std::vector<std::unique_ptr<CBrelDaoRecordset>> MakeRecordsetFamily(CDaoDatabase* database);
