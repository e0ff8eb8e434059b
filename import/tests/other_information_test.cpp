// The "Other Information" collection: dotted keys, its stored text, and the texts a
// tax-form row image gives it.

#include "import/other_information.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/recordsets/tax_form_set.h"
#include "import/dotted_keys.h"

namespace {

// The text is taken as a copy because Serialize has one string argument for both directions and
// writes into it when storing; the caller's own text can still be compared afterwards.
std::unique_ptr<CCollection> Loaded(std::string text) {
  auto collection = std::make_unique<CCollection>();
  collection->Serialize(text, SerializeDirection::Load, CollectionHeader::With);
  return collection;
}

// The value of an existing member named by a dotted key.
std::string ValueAt(CCollection& collection, const char* key) {
  int created = 0;
  CMember* member = FindOrCreateMember(collection, key, created);
  // The lookup makes a member that is not there, so a null check alone would let a wrong key pass
  // as an empty value. A non-zero created gives it away, and the marker equals no expected value.
  if (member == nullptr || created) return "<missing>";
  if (CCollection* parent = member->GetParent()) parent->MoveFirst();
  return member->GetValue();
}

TEST(OtherInformation, EmptyTextsGiveTheKnownText) {
  std::string text = OtherInformationText({});
  // The size covers the whole text, the search below only its opening: rfind from position 0 can
  // match nowhere but at the start.
  EXPECT_EQ(text.size(), 1009u);
  EXPECT_EQ(
      text.rfind("Col:Ver102,10,Collection,17,Other Information,0,1,0,0,,10,Collection,9,OtherInfo,"
                 "0,2,0,0,,10,Collection,7,Details,0,5,1,0,,",
                 0),
      0u);
  EXPECT_NE(text.find(",0,,1,1,1,1,1,0,"), std::string::npos);
  // A cleared image answers "0" to the address question and holds no other text.
  OtherInformationTexts cleared;
  cleared.ClientAddressDiffers = "0";
  EXPECT_EQ(OtherInformationText(OtherInformationOf(CBrelTaxFormSet())),
            OtherInformationText(cleared));
}

TEST(OtherInformation, EachTextLandsInItsPlace) {
  // The texts are given by position, so their order must follow the members of
  // OtherInformationTexts. No two are alike, so swapped places show up as a mismatch.
  OtherInformationTexts texts{
      "address differs",  "not signatory", "signatory", "signatory address", "signatory postcode",
      "capacity",         "paye",          "bank",      "sort code",         "account number",
      "account name",     "society",       "agent",     "nominee",           "nominee address",
      "nominee postcode", "to nominee",    "repayment"};
  std::unique_ptr<CCollection> loaded = Loaded(OtherInformationText(texts));
  struct Case {
    const char* key;
    const char* value;
  };
  // Some keys have no text of their own: the telephone flags read a fixed 1, 1 and 0,
  // bSendToClient and bSendToBank stay empty, and "to nominee" is expected under both
  // bSendToNominee and bNomineeIsAgent.
  const Case kCases[] = {
      {"OtherInfo.Details.bClient address does not match form", "address differs"},
      {"OtherInfo.Details.Signatory.bClientNotSignatory", "not signatory"},
      {"OtherInfo.Details.Signatory.Name", "signatory"},
      {"OtherInfo.Details.Signatory.Address", "signatory address"},
      {"OtherInfo.Details.Signatory.Postcide", "signatory postcode"},
      {"OtherInfo.Details.Signatory.Capacity", "capacity"},
      {"OtherInfo.Details.bWriteTelephone", "1"},
      {"OtherInfo.Details.bUseClientsPhone", "1"},
      {"OtherInfo.Details.bUseAgentsPhone", "0"},
      {"OtherInfo.Refunds.bCollectedTaxThroughPAYE", "paye"},
      {"OtherInfo.Refunds.bRepaymentInfo", "repayment"},
      {"OtherInfo.Refunds.RepaymentDetails.bSendToClient", ""},
      {"OtherInfo.Refunds.RepaymentDetails.bSendToBank", ""},
      {"OtherInfo.Refunds.RepaymentDetails.bSendToNominee", "to nominee"},
      {"OtherInfo.Refunds.RepaymentDetails.Nominee.bNomineeIsAgent", "to nominee"},
      {"OtherInfo.Refunds.RepaymentDetails.Bank.Name", "bank"},
      {"OtherInfo.Refunds.RepaymentDetails.Bank.SortCode", "sort code"},
      {"OtherInfo.Refunds.RepaymentDetails.Bank.AccountNo", "account number"},
      {"OtherInfo.Refunds.RepaymentDetails.Bank.AccountName", "account name"},
      {"OtherInfo.Refunds.RepaymentDetails.Bank.SocietyRef", "society"},
      {"OtherInfo.Refunds.RepaymentDetails.Nominee.Name", "nominee"},
      {"OtherInfo.Refunds.RepaymentDetails.Nominee.Address", "nominee address"},
      {"OtherInfo.Refunds.RepaymentDetails.Nominee.Postcode", "nominee postcode"},
      {"OtherInfo.Refunds.RepaymentDetails.Nominee.AgentsRef", "agent"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ValueAt(*loaded, c.key), c.value) << c.key;
}

TEST(OtherInformation, StoringWhatWasLoadedGivesTheSameText) {
  OtherInformationTexts texts;
  // The comma is also the separator of the stored text. Names there follow their length, as in
  // "17,Other Information"; this value checks that a comma inside a text survives loading and
  // storing.
  texts.SignatoryName = "A. N. Other, Esq";
  texts.BankSortCode = "12-34-56";
  std::string text = OtherInformationText(texts);
  std::unique_ptr<CCollection> loaded = Loaded(text);
  std::string again;
  loaded->Serialize(again, SerializeDirection::Store, CollectionHeader::With);
  EXPECT_EQ(again, text);
}

TEST(OtherInformation, TheImageGivesItsRepaymentBoxes) {
  CBrelTaxFormSet image;
  // This box decides ClientAddressDiffers, which a cleared image gives as "0".
  image.SA100Box21_0 = "1";
  image.SA100Box19B_3 = "Northern Bank";
  image.SA100Box19B_13aPart2 = "AB1 2CD";
  OtherInformationTexts texts = OtherInformationOf(image);
  EXPECT_EQ(texts.ClientAddressDiffers, "1");
  EXPECT_EQ(texts.BankName, "Northern Bank");
  EXPECT_EQ(texts.NomineePostcode, "AB1 2CD");
  EXPECT_EQ(texts.SignatoryName, "");
}

TEST(DottedKeys, AKeySetTwiceOrInOtherCaseIsOneMember) {
  CCollection top("T", Ownership::NotOwned, NameStorage::Borrowed);
  // Makes the whole chain: Refunds in top, Bank in Refunds and Name in Bank.
  CMember* first = EnsureMemberText(top, "Refunds.Bank.Name", "first");
  // Starts at neither 0 nor 1, so the 0 expected below shows that the call itself wrote it.
  int created = -1;
  EXPECT_EQ(FindOrCreateMember(top, "REFUNDS.bank.NAME", created), first);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(EnsureMemberText(top, "refunds.Bank.name", "second"), first);
  EXPECT_EQ(first->GetValue(), "first");  // only a member it makes gets the text
  first->SetValue("second");
  EXPECT_EQ(first->GetValue(), "second");
  // Only Refunds sits directly in top; a lookup that minded case would have added REFUNDS beside
  // it.
  EXPECT_EQ(top.GetMemberCount(), 1);

  // A flag is kept as "1" or "0", not as its number, so 7 reads "1".
  EXPECT_EQ(EnsureMemberFlag(top, "Refunds.Flag", 7)->GetValue(), "1");
  EXPECT_EQ(EnsureMemberFlag(top, "Refunds.Other", 0)->GetValue(), "0");
  // A plain member holds no others.
  EXPECT_EQ(FindOrCreateMember(top, "Refunds.Flag.Deeper", created), nullptr);
}

}  // namespace
