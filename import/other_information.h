#pragma once
// The "Other Information" collection of a tax-form row: signatory, telephone choices,
// repayment instructions, bank and nominee details, kept in the row's [CollectionData]
// in the collections' text form.

#include <string>

class CBrelTaxFormSet;

// The texts of a return that the collection carries.
struct OtherInformationTexts {
  std::string ClientAddressDiffers;
  std::string ClientNotSignatory;
  std::string SignatoryName;
  std::string SignatoryAddress;
  std::string SignatoryPostcode;
  std::string SignatoryCapacity;
  std::string TaxCollectedThroughPaye;
  std::string BankName;
  std::string BankSortCode;
  std::string BankAccountNumber;
  std::string BankAccountName;
  std::string BuildingSocietyReference;
  std::string AgentsReference;
  std::string NomineeName;
  std::string NomineeAddress;
  std::string NomineePostcode;
  std::string SendToNominee;
  std::string RepaymentInformation;
};

// The texts as the tax-form row image holds them. The image keeps no text for the
// signatory's name, address and postcode, PAYE collection and the nominee choice
// (those are ticks), or the agent's reference: they are empty.
OtherInformationTexts OtherInformationOf(const CBrelTaxFormSet& image);

// The text form, with its header, of the collection built from the texts.
std::string OtherInformationText(const OtherInformationTexts& texts);
