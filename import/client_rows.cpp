/*
 * Turns the client images held in the view into database rows, along one of two paths chosen by
 * the context's flag. A whole return matches its client by tax reference and name, and may go on
 * to the spouse, the marriage and the partnership; a single entry matches by reference code and
 * writes the client alone. Both leave the client's number in view.ClientId, from which the linked
 * rows derive theirs, so the client has to be settled first.
 */
#include "import/client_rows.h"

#include <sqlite3.h>

#include <string>

#include "app/recordsets/dynamic_set.h"
#include "app/recordsets/partnership_clients_set.h"
#include "app/recordsets/partnership_set.h"
#include "app/returndata/converter_view.h"

namespace writer {

namespace {

// All three parts must match: a changed address still finds the same person, a changed first name
// does not.
std::string NameFilter(const CBrelClientSet& person) {
  return TextIs("[TAXREF]", person.TAXREF) + " AND " + TextIs("[SURNAME]", person.SURNAME) +
         " AND " + TextIs("[FIRSTNAMES]", person.FIRSTNAMES);
}

// The first ten characters of the client's surname and a number that grows with each
// attempt, so that a code the database refused is not offered again.
std::string GeneratedCode(const CBrelClientSet& client, int number) {
  // "Bartholomewson" with number 1 gives "Bartholome1"; a surname under ten characters is used
  // whole.
  return client.SURNAME.substr(0, 10) + std::to_string(number);
}

// What a client and a spouse row both take from their image, after a reset.
void FillPerson(CBrelClientSet& row, const CBrelClientSet& image) {
  // The reset comes first because not every field is copied below; REFCODE, CLIENTID and a
  // spouse's Active have to be set after this call.
  row.ClearFields();
  row.TITLE = image.TITLE;
  row.FIRSTNAMES = image.FIRSTNAMES;
  row.SURNAME = image.SURNAME;
  row.ADDRESS = image.ADDRESS;
  row.POSTCODE = image.POSTCODE;
  row.Contact1 = image.Contact1;
  row.NI = image.NI;
  row.TAXREF = image.TAXREF;
  row.SEX = image.SEX;
  row.INFORMALINTRO = image.INFORMALINTRO;
  row.INFORMALSIGNOFF = image.INFORMALSIGNOFF;
  row.DOB = image.DOB;
  row.Blindness = image.Blindness;
  row.Death = image.Death;
  row.CLIENTTYPE = image.CLIENTTYPE;
}

// The caller has already chosen AddNew or Edit and settled view.ClientId.
void StoreClient(WriteContext& context, CBrelClientSet& clients, const std::string& refCode) {
  CBrelConverterView& view = context.view;
  FillPerson(clients, view.ClientRow);
  clients.REFCODE = refCode;
  clients.CLIENTID = view.ClientId;
  clients.Update();
}

void WriteSpouse(WriteContext& context, CBrelClientSet& clients, const std::string& clientCode) {
  CBrelConverterView& view = context.view;
  const CBrelClientSet& spouse = view.SpouseClientRow;
  // A spouse already on file ends the work here, so no marriage row is added either.
  if (clients.FindFirst(NameFilter(spouse).c_str())) return;
  clients.AddNew();
  FillPerson(clients, spouse);
  clients.Active = 0;
  // Any sex but "F", an empty one included, gives "/H"; client code "Smith1" and a spouse marked
  // "F" give "Smith1/W".
  const std::string spouseCode = clientCode + (spouse.SEX == "F" ? "/W" : "/H");
  clients.REFCODE = spouseCode;
  clients.CLIENTID = view.ClientId + 1;
  clients.Update();
  context.StepProgress();

  auto marriage = OpenSet<CBrelDynamicSet>(context.database);
  // A marriage row the client already has is kept unchanged.
  if (marriage->FindFirst(NumberIs("[CLIENTID]", view.ClientId).c_str())) return;
  marriage->AddNew();
  marriage->YEAR = context.Year();
  marriage->CLIENTID = view.ClientId;
  marriage->MARRIAGE = view.DynamicRow.MARRIAGE;
  if (marriage->MARRIAGE.GetStatus() == COleDateTime::null) {
    marriage->MARRIAGE = COleDateTime(1800, 1, 1, 0, 0, 0);
  }
  marriage->SPSE_CODE = spouseCode;
  marriage->Update();
}

// The return's first partnership, numbered two above the client.
void WritePartnership(WriteContext& context) {
  CBrelConverterView& view = context.view;
  auto partnership = OpenSet<CBrelPartnershipSet>(context.database);
  const CBrelPartnershipSet& image = view.PartnershipRows[0];
  partnership->AddNew();
  partnership->PClientid = view.ClientId + 2;
  partnership->NAME = image.NAME;
  partnership->DESCRIPTION = image.DESCRIPTION;
  partnership->TAXREF = image.TAXREF;
  partnership->STARTDATE = image.STARTDATE;
  // With tries at 100 the client's generated number is 1 and this one 2. Staying one ahead keeps
  // the two codes apart, as both begin with the same surname.
  partnership->REFCODE = GeneratedCode(view.ClientRow, 102 - context.tries);
  partnership->Update();
  context.StepProgress();

  auto member = OpenSet<CBrelPartnershipClientsSet>(context.database);
  const CBrelPartnershipClientsSet& membership = view.PartnershipClientRows[0];
  member->AddNew();
  member->DateJoined = membership.DateJoined;
  member->DateLeft = membership.DateLeft;
  member->CLIENTID = view.ClientId;
  member->PClientid = view.ClientId + 2;
  member->Update();
  context.StepProgress();
}

void WriteWholeReturnClient(WriteContext& context, CBrelClientSet& clients) {
  CBrelConverterView& view = context.view;
  if (clients.FindFirst(NameFilter(view.ClientRow).c_str())) {
    // A match under another number lends only that number: its row stays as it is, and no spouse
    // or partnership is written. A match under the same number is rewritten.
    if (clients.CLIENTID != view.ClientId) {
      view.ClientId = clients.CLIENTID;
      return;
    }
    clients.Edit();
  } else {
    ++view.ClientId;
    clients.AddNew();
  }
  const std::string refCode = view.ClientRow.REFCODE.empty()
                                  ? GeneratedCode(view.ClientRow, 101 - context.tries)
                                  : view.ClientRow.REFCODE;
  StoreClient(context, clients, refCode);
  context.StepProgress();
  if (view.HasSpouse != 0) WriteSpouse(context, clients, refCode);
  if (view.PartnershipRowCount != 0) WritePartnership(context);
}

void WriteEntryClient(WriteContext& context, CBrelClientSet& clients) {
  CBrelConverterView& view = context.view;
  // A known code yields just the client's number; the stored details are not overwritten.
  if (clients.FindFirst(TextIs("[REFCODE]", view.ClientRow.REFCODE).c_str())) {
    view.ClientId = clients.CLIENTID;
    return;
  }
  ++view.ClientId;
  clients.AddNew();
  StoreClient(context, clients, view.ClientRow.REFCODE);
}

}  // namespace

void WriteClientRows(WriteContext& context) {
  CBrelClientSet* clients = context.view.DatabaseClientSet;
  if (clients == nullptr) throw CDaoException(SQLITE_MISUSE, "The client table is not open.");
  if (context.flag == 1) {
    WriteWholeReturnClient(context, *clients);
  } else {
    WriteEntryClient(context, *clients);
  }
}

}  // namespace writer
