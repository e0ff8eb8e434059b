/*
 * Writes a client's two yearly rows by the same steps: the row is found or added by client and
 * year, its columns are filled, and StoreKeyed stores it. Values passed as empty optionals leave
 * their columns untouched.
 */
#include "import/nic_rows.h"

namespace writer {

namespace {

void FindClientsYearRow(WriteContext& context, CBrelDaoRecordset& set) {
  FindOrAdd(set, NumberIs("[CLIENTID]", context.Client()) + " AND " +
                     NumberIs("[YEAR]", context.Year()));
  // Done for a found row too; an added one needs both values to match the same condition next
  // time.
  SetYearAndClient(set, context);
}

}  // namespace

void WriteNic(WriteContext& context, CBrelNICSet& set, const std::string& notes,
              std::optional<BOOL> exceptionOrDeferment) {
  FindClientsYearRow(context, set);
  if (exceptionOrDeferment) set.ExceptionOrDeferment = *exceptionOrDeferment;
  set.ExceptionNotes = notes.empty() ? " " : notes;
  StoreKeyed(context, set, 515000);
}

void WriteNicTrans(WriteContext& context, CBrelNICTransSet& set,
                   std::optional<COleCurrency> amount) {
  FindClientsYearRow(context, set);
  if (amount) set.AMOUNT = *amount;
  set.TYPE = "TDLSCRYR";
  set.DESCRIPTN = "Trading Losses";
  StoreKeyed(context, set, 517500);
}

}  // namespace writer
