/*
 * Turns a return's texts into the stored form of a collection of keyed members. OtherInformationOf
 * copies texts out of a tax form row by the pairs in kImageTexts; OtherInformationText then walks
 * kKeys, makes a member for each key, fills it according to its source and serializes the
 * collection. Both tables name their fields by pointers to members, so another key or box takes a
 * table entry and no new code.
 */
#include "import/other_information.h"

#include "app/recordsets/tax_form_set.h"
#include "import/dotted_keys.h"

namespace {

using Texts = OtherInformationTexts;
using TaxForm = CBrelTaxFormSet;

// Tells OtherInformationText where a key's value comes from, and so which pointer of the entry it
// may use.
enum class Source {
  Text,         // one of the return's texts
  Fixed,        // the same text for every client
  CreatedOnly,  // made, and left empty
};

// `text` is null unless the source is Text, and `fixed` is null unless it is Fixed. The switch
// that reads them doesn't test for null, so entries should be made by the three functions below,
// which keep source and pointer in step.
struct OtherInformationKey {
  const char* key;
  Source source;
  std::string Texts::*text;
  const char* fixed;
};

constexpr OtherInformationKey FromText(const char* key, std::string Texts::*text) {
  return {key, Source::Text, text, nullptr};
}
constexpr OtherInformationKey Fixed(const char* key, const char* fixed) {
  return {key, Source::Fixed, nullptr, fixed};
}
constexpr OtherInformationKey CreatedOnly(const char* key) {
  return {key, Source::CreatedOnly, nullptr, nullptr};
}

// In creation order, which is the stored order.
constexpr OtherInformationKey kKeys[] = {
    FromText("OtherInfo.Details.bClient address does not match form", &Texts::ClientAddressDiffers),
    FromText("OtherInfo.Details.Signatory.bClientNotSignatory", &Texts::ClientNotSignatory),
    FromText("OtherInfo.Details.Signatory.Name", &Texts::SignatoryName),
    FromText("OtherInfo.Details.Signatory.Address", &Texts::SignatoryAddress),
    FromText("OtherInfo.Details.Signatory.Postcide", &Texts::SignatoryPostcode),
    FromText("OtherInfo.Details.Signatory.Capacity", &Texts::SignatoryCapacity),
    Fixed("OtherInfo.Details.bWriteTelephone", "1"),
    Fixed("OtherInfo.Details.bUseClientsPhone", "1"),
    Fixed("OtherInfo.Details.bUseAgentsPhone", "0"),
    FromText("OtherInfo.Refunds.bCollectedTaxThroughPAYE", &Texts::TaxCollectedThroughPaye),
    FromText("OtherInfo.Refunds.bRepaymentInfo", &Texts::RepaymentInformation),
    CreatedOnly("OtherInfo.Refunds.RepaymentDetails.bSendToClient"),
    CreatedOnly("OtherInfo.Refunds.RepaymentDetails.bSendToBank"),
    FromText("OtherInfo.Refunds.RepaymentDetails.bSendToNominee", &Texts::SendToNominee),
    FromText("OtherInfo.Refunds.RepaymentDetails.Nominee.bNomineeIsAgent", &Texts::SendToNominee),
    FromText("OtherInfo.Refunds.RepaymentDetails.Bank.Name", &Texts::BankName),
    FromText("OtherInfo.Refunds.RepaymentDetails.Bank.SortCode", &Texts::BankSortCode),
    FromText("OtherInfo.Refunds.RepaymentDetails.Bank.AccountNo", &Texts::BankAccountNumber),
    FromText("OtherInfo.Refunds.RepaymentDetails.Bank.AccountName", &Texts::BankAccountName),
    FromText("OtherInfo.Refunds.RepaymentDetails.Bank.SocietyRef",
             &Texts::BuildingSocietyReference),
    FromText("OtherInfo.Refunds.RepaymentDetails.Nominee.Name", &Texts::NomineeName),
    FromText("OtherInfo.Refunds.RepaymentDetails.Nominee.Address", &Texts::NomineeAddress),
    FromText("OtherInfo.Refunds.RepaymentDetails.Nominee.Postcode", &Texts::NomineePostcode),
    FromText("OtherInfo.Refunds.RepaymentDetails.Nominee.AgentsRef", &Texts::AgentsReference),
};

// One copy from a tax form column to a text; the two pointers apply to different objects, `text`
// to the result and `image` to the row.
struct ImageText {
  std::string Texts::*text;
  std::string TaxForm::*image;
};

// The image's boxes that hold one of the texts: the address question, the declaration
// made by someone other than the client, whether a repayment is claimed, and the bank
// and nominee details of the repayment.
constexpr ImageText kImageTexts[] = {
    {&Texts::ClientAddressDiffers, &TaxForm::SA100Box21_0},
    {&Texts::ClientNotSignatory, &TaxForm::Field6407},
    {&Texts::SignatoryCapacity, &TaxForm::SA100Box24_2},
    {&Texts::RepaymentInformation, &TaxForm::SA100Box19_0},
    {&Texts::BankName, &TaxForm::SA100Box19B_3},
    {&Texts::BankAccountName, &TaxForm::SA100Box19B_4},
    {&Texts::BankSortCode, &TaxForm::SA100Box19B_5},
    {&Texts::BankAccountNumber, &TaxForm::SA100Box19B_6},
    {&Texts::BuildingSocietyReference, &TaxForm::SA100Box19B_7},
    {&Texts::NomineeName, &TaxForm::SA100Box19B_12a},
    {&Texts::NomineeAddress, &TaxForm::SA100Box19B_13a},
    {&Texts::NomineePostcode, &TaxForm::SA100Box19B_13aPart2},
};

}  // namespace

// Texts without a pair in the table, SignatoryName and SendToNominee among them, keep the defaults
// of OtherInformationTexts; a caller that has them must fill them in before the texts are stored.
OtherInformationTexts OtherInformationOf(const CBrelTaxFormSet& image) {
  OtherInformationTexts texts;
  // The member selection in `pair.text` binds tighter than `.*`, so the pointer is fetched from
  // the pair first and then applied to `texts`.
  for (const ImageText& pair : kImageTexts) texts.*pair.text = image.*pair.image;
  return texts;
}

std::string OtherInformationText(const OtherInformationTexts& texts) {
  // The name is a literal, which lasts as long as the program, so borrowing it needs no copy.
  CCollection top("Other Information", Ownership::NotOwned, NameStorage::Borrowed);
  for (const OtherInformationKey& key : kKeys) {
    // The member is asked for with an empty text, so a CreatedOnly key needs nothing further. A
    // key that yields no member is passed over and the rest are still written.
    CMember* member = EnsureMemberText(top, key.key, "");
    if (member == nullptr) continue;
    switch (key.source) {
      case Source::Text: member->SetValue(texts.*key.text); break;
      case Source::Fixed: member->SetValue(key.fixed); break;
      case Source::CreatedOnly: break;
    }
  }
  std::string text;
  // Storing appends to its argument, so `text` starts out empty and ends up holding this
  // collection alone.
  top.Serialize(text, SerializeDirection::Store, CollectionHeader::With);
  return text;
}
