#pragma once
// The Return data: the one return being filed or imported. Its rows are record sets of
// the professional database's classes made on no database, used only as typed row
// images. Every table has room for exactly kReturnRows rows, made once with the Return
// data; filling and clearing never allocate rows. The object is large (about two
// thousand row images): make it on the heap.

#include "app/recordsets/acc_period_set.h"
#include "app/recordsets/cgt_set.h"
#include "app/recordsets/client_set.h"
#include "app/recordsets/dividend_set.h"
#include "app/recordsets/dynamic_set.h"
#include "app/recordsets/employ_set.h"
#include "app/recordsets/foreign_set.h"
#include "app/recordsets/income_set.h"
#include "app/recordsets/interest_set.h"
#include "app/recordsets/other_div_set.h"
#include "app/recordsets/other_out_set.h"
#include "app/recordsets/partnership_clients_set.h"
#include "app/recordsets/partnership_income_set.h"
#include "app/recordsets/partnership_set.h"
#include "app/recordsets/pension_set.h"
#include "app/recordsets/personal_set.h"
#include "app/recordsets/plan_set.h"
#include "app/recordsets/prop_loan_set.h"
#include "app/recordsets/prop_uk_set.h"
#include "app/recordsets/residence_set.h"
#include "app/recordsets/share_schemes_set.h"
#include "app/recordsets/t_union_set.h"
#include "app/recordsets/tax_form_set.h"
#include "app/recordsets/trade_set.h"
#include "app/recordsets/vocat_set.h"
#include "platform/dao/currency.h"
#include "platform/dao/date_time.h"

#include <cstddef>
#include <string>

constexpr int kReturnRows = 100;

// What the other vendors' importers collect for the database writer: single entries,
// then per-row entries. Their users name the slots.
struct PendingEntryBlock {
  // Amounts zero, integers zero, texts empty, dates invalid, IntegerRows 1.
  void Clear();

  COleCurrency Amount;
  int CsmSection;  // the section of the CSM report being read; 0 = none
  int Flags[47];
  std::string Texts[51];
  COleDateTime Date;
  std::string TextRows[20][kReturnRows];
  COleCurrency AmountRows[30][kReturnRows];
  COleDateTime DateRows[3][kReturnRows];
  int IntegerRows[kReturnRows];
};

// Each table holds rows 0 to its count - 1; a count never exceeds kReturnRows.
struct ReturnData {
  // Starts cleared.
  ReturnData();

  // Its pages are faulted in at once: one fault per page as the rows are made costs
  // more than making them.
  static void* operator new(std::size_t size);
  static void operator delete(void* block);

  // Resets everything but ReturnYear, ClientId and RowIdOffset, which each road sets
  // itself.
  void ClearReturnData();

  int ProgressStep;  // the next position of the import progress bar; -1 = none shown
  int ImportWarnedFlags[4];
  int ReturnYear = 2000;  // the year in which the tax year ends
  int ClientId = 0;
  int RowIdOffset = 0;  // added to the row-key bases when rows are written
  int HasData;
  CBrelClientSet ClientRow;
  CBrelTaxFormSet TaxFormRow;
  int HasSpouse;
  CBrelClientSet SpouseClientRow;
  CBrelDynamicSet DynamicRow;
  // One count for the three partnership tables: row i of each belongs to partnership i.
  int PartnershipRowCount;
  CBrelPartnershipSet PartnershipRows[kReturnRows];
  CBrelPartnershipClientsSet PartnershipClientRows[kReturnRows];
  CBrelPartnershipIncomeSet PartnershipIncomeRows[kReturnRows];
  int PensionRowCount;
  CBrelPensionSet PensionRows[kReturnRows];
  COleCurrency OtherPensionAmount;  // for the pension rows of type "OTHRPEN"
  int InterestRowCount;
  CBrelInterestSet InterestRows[kReturnRows];
  int OtherDivRowCount;
  CBrelOtherDivSet OtherDivRows[kReturnRows];
  int DividendRowCount;
  CBrelDividendSet DividendRows[kReturnRows];
  int PropUKRowCount;
  CBrelPropUKSet PropUKRows[kReturnRows];
  COleCurrency UkRentAmount;  // for the property row of type "UKRENT"
  int ForeignRowCount;
  CBrelForeignSet ForeignRows[kReturnRows];
  int ForeignGridRowCount;
  CBrelForeignSet ForeignGridRows[kReturnRows];
  int IncomeRowCount;
  CBrelIncomeSet IncomeRows[kReturnRows];
  int CgtRowCount;
  int CgtSection1Count;  // the count of "SA108.1"
  int CgtSection3Count;  // the count of "SA108.3"
  CBrelCGTSet CgtRows[kReturnRows];
  int HasResidence;
  CBrelResidenceSet ResidenceRow;
  int VocatRowCount;
  CBrelVocatSet VocatRows[kReturnRows];
  int OtherOutRowCount;
  CBrelOtherOutSet OtherOutRows[kReturnRows];
  int TUnionRowCount;
  CBrelTUnionSet TUnionRows[kReturnRows];
  int PropLoanRowCount;
  CBrelPropLoanSet PropLoanRows[kReturnRows];
  int PlanRowCount;
  CBrelPlanSet PlanRows[kReturnRows];
  int CurrentPlanRow;  // the plan row the consumer mapping is filling; -1 = none yet
  int HasPersonal;     // the personal-allowances row and the tax form are to be written
  CBrelPersonalSet PersonalRow;
  int EmployRowCount;
  CBrelEmploySet EmployRows[kReturnRows];
  // One count for both: row i of AccPeriodRows is the accounting period of trade i.
  int TradeRowCount;
  CBrelTradeSet TradeRows[kReturnRows];
  CBrelAccPeriodSet AccPeriodRows[kReturnRows];
  int ShareSchemesRowCount;
  CBrelShareSchemesSet ShareSchemesRows[kReturnRows];
  // Employment amount not yet shared out among the share-scheme rows; the database
  // writer hands it to them in order.
  COleCurrency ShareSchemeEmploymentAmount;
  PendingEntryBlock PendingEntries;

 private:
  // Everything ClearReturnData resets but the rows' fields.
  void ClearAllButRows();
};
