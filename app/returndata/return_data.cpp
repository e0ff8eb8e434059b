/*
 * Prepares and resets the one large block of Return data. operator new asks for its memory pages
 * up front, the constructor sets counts, flags and pending entries, and ClearReturnData empties a
 * used object by running that same reset and then clearing the rows. A new table or count has to
 * join these resets, or values of one return would carry into the next.
 */
#include "app/returndata/return_data.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>

namespace {

// The importers' "no date": what parsing an empty text gives, no value and invalid.
COleDateTime EmptyTextDate() {
  COleDateTime date;
  date.ParseDateTime("");
  return date;
}

// Table by table: each is one run through memory, which the processor reads ahead of.
template <class... Tables>
void ClearEveryRow(Tables&... tables) {
  auto clear = [](auto& rows) {
    for (auto& row : rows) row.ClearFields();
  };
  (clear(tables), ...);
}

}  // namespace

void PendingEntryBlock::Clear() {
  // Parsed once, then copied to Date and to the 300 slots of DateRows.
  const COleDateTime noDate = EmptyTextDate();
  Amount = COleCurrency();
  CsmSection = 0;
  std::fill(std::begin(Flags), std::end(Flags), 0);
  for (std::string& text : Texts) text.clear();
  Date = noDate;
  for (auto& texts : TextRows) {
    for (std::string& text : texts) text.clear();
  }
  for (auto& amounts : AmountRows) {
    std::fill(std::begin(amounts), std::end(amounts), COleCurrency());
  }
  for (auto& dates : DateRows) std::fill(std::begin(dates), std::end(dates), noDate);
  // These start at 1, unlike the block's other integers, which start at 0.
  std::fill(std::begin(IntegerRows), std::end(IntegerRows), 1);
}

void* ReturnData::operator new(std::size_t size) {
  void* block = ::operator new(size);
  // Only the whole pages inside the block; a kernel without the advice faults them
  // one by one as before.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // Rounds the start up and the end down to page borders. With 4096-byte pages, 20000 bytes at
  // address 10000 give first 12288 and end 28672, so four pages are advised.
  const std::uintptr_t first = (start + page - 1) / page * page;
  const std::uintptr_t end = (start + size) / page * page;
  // The test keeps a block without a whole page from giving an unsigned length that wraps. The
  // result is ignored because the advice affects only speed.
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
  return block;
}

void ReturnData::operator delete(void* block) { ::operator delete(block); }

// Every row clears its own fields when it is made.
ReturnData::ReturnData() { ClearAllButRows(); }

void ReturnData::ClearReturnData() {
  ClearAllButRows();
  ClientRow.ClearFields();
  SpouseClientRow.ClearFields();
  DynamicRow.ClearFields();
  TaxFormRow.ClearFields();
  ResidenceRow.ClearFields();
  PersonalRow.ClearFields();
  // Clears every row of each table, not just those below its count, so no old values wait above
  // it.
  ClearEveryRow(PartnershipRows, PartnershipClientRows, PartnershipIncomeRows, PensionRows,
                InterestRows, OtherDivRows, DividendRows, PropUKRows, ForeignRows, ForeignGridRows,
                IncomeRows, CgtRows, VocatRows, OtherOutRows, TUnionRows, PropLoanRows, PlanRows,
                EmployRows, TradeRows, AccPeriodRows, ShareSchemesRows);
}

void ReturnData::ClearAllButRows() {
  ProgressStep = -1;
  std::fill(std::begin(ImportWarnedFlags), std::end(ImportWarnedFlags), 0);
  HasData = 0;
  HasSpouse = 0;
  PendingEntries.Clear();
  for (int* count : {&PartnershipRowCount, &PensionRowCount, &InterestRowCount, &OtherDivRowCount,
                     &DividendRowCount, &PropUKRowCount, &ForeignRowCount, &ForeignGridRowCount,
                     &IncomeRowCount, &CgtRowCount, &VocatRowCount, &OtherOutRowCount,
                     &TUnionRowCount, &PropLoanRowCount, &PlanRowCount, &EmployRowCount,
                     &TradeRowCount, &ShareSchemesRowCount}) {
    *count = 0;
  }
  OtherPensionAmount = COleCurrency();
  UkRentAmount = COleCurrency();
  ShareSchemeEmploymentAmount = COleCurrency();
  CgtSection1Count = 0;
  CgtSection3Count = 0;
  HasResidence = 0;
  // Row 0 is a real plan row, so "none" needs a negative value.
  CurrentPlanRow = -1;
  HasPersonal = 0;
}
