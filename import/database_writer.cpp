#include "import/database_writer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/recordsets/partnership_income_set.h"
#include "app/recordsets/tax_form_botch_set.h"
#include "app/recordsets/tax_form_set.h"
#include "app/returndata/converter_view.h"
#include "app/shell/converter_doc.h"
#include "import/client_rows.h"
#include "import/import_clients.h"
#include "import/nic_rows.h"
#include "import/other_information.h"
#include "import/pending_entries.h"
#include "import/pending_groups.h"
#include "import/row_image_tables.h"
#include "platform/dao/database.h"
#include "platform/win/presenter.h"

namespace {

using writer::WriteContext;

constexpr int kAttempts = 100;
// Client numbers stay in the range that the row keys' offsets were spaced for, whatever
// the C library's RAND_MAX.
constexpr int kNumberLimit = 32768;

CDaoDatabase& DocumentDatabase(CBrelConverterView& view) {
  const auto* document = dynamic_cast<const CBrelConverterDoc*>(view.GetDocument());
  if (document == nullptr || document->DocumentDatabase == nullptr ||
      !document->DocumentDatabase->IsOpen()) {
    throw CDaoException(SQLITE_MISUSE, "The professional database is not open.");
  }
  return *document->DocumentDatabase;
}

bool AnythingForTheYear(const ReturnData& data) {
  const int* flags = data.PendingEntries.Flags;
  return std::any_of(flags, flags + pending::kGroupCount, [](int flag) { return flag != 0; }) ||
         writer::AnyRowImages(data) || data.HasPersonal != 0;
}

// The partnership's profit share and the client's contribution rows of the year.
void WritePartnershipIncome(WriteContext& context) {
  CBrelConverterView& view = context.view;
  const CBrelPartnershipIncomeSet& image = view.PartnershipIncomeRows[0];
  auto income = writer::OpenSet<CBrelPartnershipIncomeSet>(context.database);
  income->AddNew();
  income->CopyColumnsFrom(image);
  income->CLIENTID = view.ClientId;
  income->PL_Clientid = view.ClientId;
  income->PL_PClientid = view.ClientId + 2;
  income->YEAR = context.Year();
  writer::StoreKeyed(context, *income, 490000);
  context.StepProgress();
  writer::WriteNic(context, *writer::OpenSet<CBrelNICSet>(context.database), image.Field9186,
                   image.Field9077);
  writer::WriteNicTrans(context, *writer::OpenSet<CBrelNICTransSet>(context.database),
                        image.Field9078);
}

// The tax form of the client and year, unless it is there; gives whether it was added.
bool WriteYearRows(WriteContext& context) {
  CBrelConverterView& view = context.view;
  auto form = writer::OpenSet<CBrelTaxFormSet>(context.database);
  if (form->FindFirst((writer::NumberIs("[CLIENTID]", context.Client()) + " AND " +
                       writer::NumberIs("[YEAR]", context.Year()))
                          .c_str())) {
    return false;
  }
  const CBrelTaxFormSet& image = view.TaxFormRow;
  form->AddNew();
  form->FORMTYPE = image.FORMTYPE;
  form->ISSUEDATE = image.ISSUEDATE;
  form->RentsLossBFWD = image.RentsLossBFWD;
  form->SetAgainstIncome = image.SetAgainstIncome;
  form->CGTLossBFWD = image.CGTLossBFWD;
  form->OldCGTLossBFWD = image.OldCGTLossBFWD;
  form->FHLLossSetOtherIncYear1 = image.FHLLossSetOtherIncYear1;
  form->FHLLossSetOtherIncYear2 = image.FHLLossSetOtherIncYear2;
  form->FHLLossSet = image.FHLLossSet;
  form->YEAR = context.Year();
  form->CLIENTID = context.Client();
  form->CollectionData = OtherInformationText(OtherInformationOf(image));
  form->Update();
  context.StepProgress();
  if (view.HasResidence != 0) {
    auto botch = writer::OpenSet<CBrelTaxFormBotchSet>(context.database);
    botch->AddNew();
    botch->nYear = context.Year();
    botch->lClientID = context.Client();
    botch->Update();
  }
  if (view.PartnershipRowCount != 0) WritePartnershipIncome(context);
  return true;
}

// The client set is the view's and outlives the attempt: a row it was adding or
// editing is dropped. A failure to reload its current row is left for the next
// attempt's search to meet.
void DropPendingClient(CBrelConverterView& view) {
  if (view.DatabaseClientSet == nullptr || !view.DatabaseClientSet->IsOpen()) return;
  try {
    view.DatabaseClientSet->CancelUpdate();
  } catch (const CDaoException&) {
  }
}

void WriteAttempt(WriteContext& context, int& result) {
  writer::WriteClientRows(context);
  if (AnythingForTheYear(context.view) && WriteYearRows(context)) result = 1;
  context.view.RowIdOffset = context.view.ClientId;
  writer::WritePendingGroups(context);
  writer::WriteRowImages(context);
}

// What an attempt changes in the Return data besides the client number, which a
// failed attempt draws again: a rolled-back attempt must leave the next one all of it.
struct AttemptStart {
  explicit AttemptStart(const CBrelConverterView& view)
      : rowIdOffset(view.RowIdOffset),
        otherPensionAmount(view.OtherPensionAmount),
        shareSchemeEmploymentAmount(view.ShareSchemeEmploymentAmount) {
    std::ranges::copy(view.PendingEntries.Flags, pendingFlags);
  }
  void Restore(CBrelConverterView& view) const {
    view.RowIdOffset = rowIdOffset;
    view.OtherPensionAmount = otherPensionAmount;
    view.ShareSchemeEmploymentAmount = shareSchemeEmploymentAmount;
    std::ranges::copy(pendingFlags, view.PendingEntries.Flags);
  }

  int rowIdOffset;
  COleCurrency otherPensionAmount;
  COleCurrency shareSchemeEmploymentAmount;
  decltype(PendingEntryBlock::Flags) pendingFlags;
};

// One attempt in a transaction of its own inside the client's: it is stored whole, or
// rolled back with the Return data as it was before it. Gives 1 when it stored a new
// tax-form row.
int WriteAttemptWhole(WriteContext& context) {
  const AttemptStart start(context.view);
  context.database.BeginTrans();
  try {
    int result = 0;
    WriteAttempt(context, result);
    context.database.CommitTrans();
    return result;
  } catch (const CDaoException&) {
    start.Restore(context.view);
    try {
      context.database.Rollback();
    } catch (const CDaoException&) {
      // The failure that ended the attempt is the one to handle; the client's own
      // rollback follows when it is a failure of the database.
    }
    throw;
  }
}

}  // namespace

int WriteReturnData(CBrelConverterView& view, int flag) {
  ImportClients ownClient;  // outside an import each write is a client of its own
  ImportClients& clients = view.CurrentImport != nullptr ? *view.CurrentImport : ownClient;
  int result = 0;
  for (int tries = kAttempts; tries != 0 && !clients.Failed();) {
    try {
      WriteContext context{view, DocumentDatabase(view), flag, tries};
      clients.Begin(context.database);
      result = WriteAttemptWhole(context);
      clients.Written();
      tries = 0;
    } catch (const CDaoException& error) {
      // Another client number cannot cure a full disk or a lock held elsewhere.
      if (error.IsDatabaseFailure()) {
        clients.Fail(error);
        break;
      }
      view.ClientId = std::rand() % kNumberLimit;
      DropPendingClient(view);
      if (tries == 1) AfxMessageBox(error.Description().c_str(), MB_OK);
      --tries;
    }
  }
  // A whole return is a whole client; the entries of one go on until its importer
  // says the client ends.
  if (flag == 1 || &clients == &ownClient) clients.Commit();
  view.HasData = 0;
  view.ClearReturnData();
  return result;
}
