// The main return, "SA100". Every box is held once per return, so the instance number
// is not looked at.

#include "app/answers/answer_text.h"
#include "app/answers/form_tables.h"

#include <cmath>

namespace answers {
namespace {

using Client = CBrelClientSet;
using TaxForm = CBrelTaxFormSet;

// The row is fixed here and the member's type is deduced, so the pointer alone decides which
// ValueKind the rule gets: a COleCurrency column becomes Amount, a std::string column Text. A
// pointer to a member of an unrelated row class does not compile.
constexpr auto OfTaxForm = [](auto member) { return From<&ReturnData::TaxFormRow>(member); };
constexpr auto OfClient = [](auto member) { return From<&ReturnData::ClientRow>(member); };
// The spouse's row is of the same class as the client's, so OfSpouse and OfClient accept the same
// members. Using one for the other still compiles and answers with the other person's details.
constexpr auto OfSpouse = [](auto member) { return From<&ReturnData::SpouseClientRow>(member); };
// One marriage date serves two boxes, 16.6 and 16.13. Their conditions ask for a female and a male
// spouse respectively, so at most one of the two is answered.
constexpr Source kMarriage = From<&ReturnData::DynamicRow>(&CBrelDynamicSet::MARRIAGE);
constexpr Source kAuthority = From<&ReturnData::PersonalRow>(&CBrelPersonalSet::AuthName);

// These numbers belong to question 10 alone and each lies below the 26 that goes with them into
// kQuestion10. The steps are uneven at the start (3, 6, 10) and regular from there, so the list is
// written out instead of being worked out.
constexpr int kQuestion10Differences[] = {3, 6, 10, 13, 16, 19, 22, 25};
constexpr int kQuestion12Differences[] = {14};

constexpr NumberedAmounts kQuestion10{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q10Amounts>,
                                      26, kQuestion10Differences};
// No difference numbers are listed for this question, hence the empty list. Box 11.14 has a rule
// of its own in kBoxes because it answers from a text column and not from this array.
constexpr NumberedAmounts kQuestion11{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q11Amounts>,
                                      13, {}};
constexpr NumberedAmounts kQuestion12{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q12Amounts>,
                                      15, kQuestion12Differences};
constexpr NumberedAmounts kQuestion13{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q13Amounts>,
                                      6, {}};
constexpr NumberedAmounts kQuestion14{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q14Amounts>,
                                      11, {}};
// Box 15.2A is a date and so stands apart from these amounts, with its own rule in kBoxes.
constexpr NumberedAmounts kQuestion15{AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q15Amounts>,
                                      12, {}};
// Question 15A keeps its amounts in a separate array and answers under the prefix "15A.". A box
// such as 15A.1 does not begin with "15.", so the two questions cannot be taken for each other.
constexpr NumberedAmounts kQuestion15A{
    AmountsOf<&ReturnData::TaxFormRow, &TaxForm::Q15AAmounts>, 7, {}};

// Dates compare rounded up to whole days.
bool IsEarlier(const COleDateTime& date, const COleDateTime& than) {
  // Both dates must be valid, so a null or invalid date on either side gives false. The comparison
  // is strict and works on whole days: 5 April 1935 is 12879 as a DATE and 6 April is 12880, so
  // the first is earlier. With a time of noon the first becomes 12879.5, rounds up to 12880 and no
  // longer counts as earlier.
  return date.GetStatus() == COleDateTime::valid && than.GetStatus() == COleDateTime::valid &&
         std::ceil(DATE(date)) < std::ceil(DATE(than));
}

// The age allowances go to those born before 6 April 1935.
bool BornBeforeAgeAllowanceDate(const COleDateTime& birth) {
  // A birth on the limit itself does not qualify, while one on 5 April 1935 at midnight does. The
  // limit has a time of zero, so rounding up leaves it unchanged.
  return IsEarlier(birth, COleDateTime(1935, 4, 6, 0, 0, 0));
}

// Gates box 16.3 only. Box 22.6 answers the same date of birth without a condition. A client whose
// date of birth is null gets no answer in 16.3, because IsEarlier is then false.
bool ClientHasAgeAllowance(const ReturnData& data) {
  return BornBeforeAgeAllowanceDate(data.ClientRow.DOB);
}

// The spouse's age counts only when the spouse is the older of the two, or when the
// taxpayer's date of birth is not known.
bool SpouseHasAgeAllowance(const ReturnData& data) {
  const COleDateTime& spouse = data.SpouseClientRow.DOB;
  const COleDateTime& client = data.ClientRow.DOB;
  // The null test has to come as an alternative to IsEarlier, which is false for a null client
  // date. Only the null status opens this way: a client date that is invalid fails both tests. A
  // spouse born in 1930 counts beside a client born in 1932, but not beside one born in 1928, nor
  // when both were born on the same day.
  return BornBeforeAgeAllowanceDate(spouse) &&
         (client.GetStatus() == COleDateTime::null || IsEarlier(spouse, client));
}

// The match is exact and case-sensitive. When SEX is blank or holds something else, both this test
// and SpouseIsMale fail, and boxes 16.5 to 16.13 all answer empty.
bool SpouseIsFemale(const ReturnData& data) { return data.SpouseClientRow.SEX == "F"; }
bool SpouseIsMale(const ReturnData& data) { return data.SpouseClientRow.SEX == "M"; }

// Gates the spouse's name and the marriage date in 16.12 and 16.13. One of the two flags is
// enough, but a flag left set beside a spouse who is not male has no effect.
bool SpouseIsMaleAndBox16_10Or16_11Set(const ReturnData& data) {
  const TaxForm& form = data.TaxFormRow;
  return (form.SA100Box16_10 != 0 || form.SA100Box16_11 != 0) && SpouseIsMale(data);
}

// Gates boxes 19B.12a and 19B.13a. Either flag suffices, and the other boxes of 19B are answered
// without regard to them.
bool Box19B_9Or19B_2Set(const ReturnData& data) {
  return data.TaxFormRow.SA100Box19B_9 != 0 || data.TaxFormRow.SA100Box19B_2 != 0;
}

// Name, address and postcode, one to a line.
std::string AnswerBoxF300(const ReturnData& data, int, std::string_view) {
  const Client& client = data.ClientRow;
  // The line breaks are put in whether or not the parts are filled, and trimming works on the
  // joined text only. An empty address between a name and a postcode therefore leaves an empty
  // line in the middle.
  return TrimTrailingBlanks(client.FullName + "\r\n" + client.ADDRESS + "\r\n" + client.POSTCODE);
}

// The answer is spread over two columns, joined here as two lines. The break is added even when
// the first column is empty, and the text then starts with it.
std::string AnswerBox19B_13a(const ReturnData& data, int, std::string_view) {
  const TaxForm& form = data.TaxFormRow;
  return TrimTrailingBlanks(form.SA100Box19B_13a + "\r\n" + form.SA100Box19B_13aPart2);
}

// The first forename, and the others.
std::string AnswerBox22_4A(const ReturnData& data, int, std::string_view) {
  const std::string& names = data.ClientRow.FIRSTNAMES;
  // Without a space, find gives npos and substr returns the whole string, so "Mary" stays "Mary"
  // and "Mary Ann" gives "Mary". A leading space gives an empty answer.
  return names.substr(0, names.find(' '));
}

std::string AnswerBox22_4B(const ReturnData& data, int, std::string_view) {
  const std::string& names = data.ClientRow.FIRSTNAMES;
  const std::size_t space = names.find(' ');
  // This test must come before the addition below: npos + 1 wraps round to 0, and a single
  // forename would be answered again as the other names.
  if (space == std::string::npos) return {};
  // Only the first space separates, so "Mary Ann Jane" gives "Ann Jane". Trimming takes care of a
  // double space after the first name. With a trailing space, space + 1 equals the length, which
  // substr accepts and answers with an empty view.
  return std::string(TrimLeadingBlanks(std::string_view(names).substr(space + 1)));
}

// In each question that has a Numbered entry, the single boxes such as 10.0, 11.14 or 15.2A stand
// above it; keep that order when adding one. The conversion is chosen box by box: 10.0 to 16.0 use
// YesNoWhenTwo, but 15A.0 and 17.0 use YesNo, and 18.3 alone uses AmountOrZero. A column may feed
// several boxes, as NI does for 902 and 22.7, so changing how it is stored affects each of them.
constexpr BoxRule kBoxes[] = {
    Box("Q1A", OfTaxForm(&TaxForm::SA100BoxQ1A), Convert::Amount),
    Box("F250", OfTaxForm(&TaxForm::SA100BoxF250), Convert::TextTrimmed),
    Computed("F300", AnswerBoxF300),
    Box("900", OfClient(&Client::TAXREF), Convert::TextWithoutBlanks),
    Box("903", OfClient(&Client::Box903), Convert::TextWithoutSlash),
    Box("1", OfTaxForm(&TaxForm::SA100Box1), Convert::YesNo),
    Box("2", OfTaxForm(&TaxForm::SA100Box2), Convert::YesNo),
    Box("3", OfTaxForm(&TaxForm::SA100Box3), Convert::YesNo),
    Box("4", OfTaxForm(&TaxForm::SA100Box4), Convert::YesNo),
    Box("5", OfTaxForm(&TaxForm::SA100Box5), Convert::YesNo),
    Box("6.0", OfTaxForm(&TaxForm::SA100Box6_0), Convert::YesNo),
    Box("6.1", OfTaxForm(&TaxForm::SA100Box6_1), Convert::YesNo),
    Box("6.2", OfTaxForm(&TaxForm::SA100Box6_2), Convert::YesNo),
    Box("7", OfTaxForm(&TaxForm::SA100Box7), Convert::YesNo),
    Box("8.0", OfTaxForm(&TaxForm::SA100Box8_0), Convert::YesNo),
    Box("8.1", OfTaxForm(&TaxForm::SA100Box8_1), Convert::YesNo),
    Box("8.2", OfTaxForm(&TaxForm::SA100Box8_2), Convert::YesNo),
    Box("9.0", OfTaxForm(&TaxForm::SA100Box9_0), Convert::YesNo),
    Box("9.1", OfTaxForm(&TaxForm::SA100Box9_1), Convert::YesNo),
    Box("10.0", OfTaxForm(&TaxForm::SA100Box10_0), Convert::YesNoWhenTwo),
    Numbered("10.", kQuestion10),
    Box("11.0", OfTaxForm(&TaxForm::SA100Box11_0), Convert::YesNoWhenTwo),
    Box("11.14", OfTaxForm(&TaxForm::SA100Box11_14), Convert::Text),
    Numbered("11.", kQuestion11),
    Box("12.0", OfTaxForm(&TaxForm::SA100Box12_0), Convert::YesNoWhenTwo),
    Numbered("12.", kQuestion12),
    Box("13.0", OfTaxForm(&TaxForm::SA100Box13_0), Convert::YesNoWhenTwo),
    Box("13.1A", OfTaxForm(&TaxForm::SA100Box13_1A), Convert::YesNo),
    Numbered("13.", kQuestion13),
    Box("14.0", OfTaxForm(&TaxForm::SA100Box14_0), Convert::YesNoWhenTwo),
    Numbered("14.", kQuestion14),
    Box("15.0", OfTaxForm(&TaxForm::SA100Box15_0), Convert::YesNoWhenTwo),
    Box("15.2A", OfTaxForm(&TaxForm::SA100Box15_2A), Convert::Date),
    Numbered("15.", kQuestion15),
    Box("15A.0", OfTaxForm(&TaxForm::SA100Box15A_0), Convert::YesNo),
    Numbered("15A.", kQuestion15A),
    Box("16.0", OfTaxForm(&TaxForm::SA100Box16_0), Convert::YesNoWhenTwo),
    Box("16.1", OfClient(&Client::Blindness), Convert::Date),
    Box("16.2", kAuthority, Convert::Text),
    Box("16.3", OfClient(&Client::DOB), Convert::Date, ClientHasAgeAllowance),
    Box("16.4", OfSpouse(&Client::DOB), Convert::Date, SpouseHasAgeAllowance),
    Box("16.5", OfSpouse(&Client::FullName), Convert::Text, SpouseIsFemale),
    Box("16.6", kMarriage, Convert::Date, SpouseIsFemale),
    Box("16.7", OfTaxForm(&TaxForm::SA100Box16_7), Convert::YesNo, SpouseIsFemale),
    Box("16.8", OfTaxForm(&TaxForm::SA100Box16_8), Convert::YesNo, SpouseIsFemale),
    Box("16.13", kMarriage, Convert::Date, SpouseIsMaleAndBox16_10Or16_11Set),
    Box("16.12", OfSpouse(&Client::FullName), Convert::Text, SpouseIsMaleAndBox16_10Or16_11Set),
    Box("16.9", OfTaxForm(&TaxForm::SA100Box16_9), Convert::Date, SpouseIsFemale),
    Box("16.10", OfTaxForm(&TaxForm::SA100Box16_10), Convert::YesNo, SpouseIsMale),
    Box("16.11", OfTaxForm(&TaxForm::SA100Box16_11), Convert::YesNo, SpouseIsMale),
    Box("16.14", OfTaxForm(&TaxForm::SA100Box16_14), Convert::YesNo),
    Box("16.15", OfTaxForm(&TaxForm::SA100Box16_15), Convert::YesNo),
    Box("16.16", OfTaxForm(&TaxForm::SA100Box16_16), Convert::Amount),
    Box("16.17", OfTaxForm(&TaxForm::SA100Box16_17), Convert::Amount),
    Box("17.0", OfTaxForm(&TaxForm::SA100Box17_0), Convert::YesNo),
    Fixed("18.0", "Y"),
    Box("18.1", OfTaxForm(&TaxForm::SA100Box18_1), Convert::Amount),
    Box("18.2", OfTaxForm(&TaxForm::SA100Box18_2), Convert::Amount),
    Box("18.2A", OfTaxForm(&TaxForm::SA100Box18_2A), Convert::Amount),
    Box("18.2B", OfTaxForm(&TaxForm::SA100Box18_2B), Convert::Amount),
    Box("18.3", OfTaxForm(&TaxForm::SA100Box18_3), Convert::AmountOrZero),
    Box("18.4", OfTaxForm(&TaxForm::SA100Box18_4), Convert::Amount),
    Box("18.5", OfTaxForm(&TaxForm::SA100Box18_5), Convert::Amount),
    Box("18.6", OfTaxForm(&TaxForm::SA100Box18_6), Convert::YesNo),
    Box("18.7", OfTaxForm(&TaxForm::SA100Box18_7), Convert::Amount),
    Box("18.8", OfTaxForm(&TaxForm::SA100Box18_8), Convert::Amount),
    Box("19.0", OfTaxForm(&TaxForm::SA100Box19_0), Convert::YesNoWhenTextOne),
    Box("19A.1", OfTaxForm(&TaxForm::SA100Box19A_1), Convert::YesNo),
    Box("19A.2", OfTaxForm(&TaxForm::SA100Box19A_2), Convert::Amount),
    Box("19A.3", OfTaxForm(&TaxForm::SA100Box19A_3), Convert::Text),
    Box("19A.4", OfTaxForm(&TaxForm::SA100Box19A_4), Convert::YesNo),
    Box("19A.5", OfTaxForm(&TaxForm::SA100Box19A_5), Convert::YesNo),
    Box("19B.1", OfTaxForm(&TaxForm::SA100Box19B_1), Convert::YesOrEmpty),
    Box("19B.2", OfTaxForm(&TaxForm::SA100Box19B_2), Convert::YesOrEmpty),
    Box("19B.3", OfTaxForm(&TaxForm::SA100Box19B_3), Convert::Text),
    Box("19B.5", OfTaxForm(&TaxForm::SA100Box19B_5), Convert::TextWithoutDash),
    Box("19B.6", OfTaxForm(&TaxForm::SA100Box19B_6), Convert::Text),
    Box("19B.4", OfTaxForm(&TaxForm::SA100Box19B_4), Convert::Text),
    Box("19B.7", OfTaxForm(&TaxForm::SA100Box19B_7), Convert::Text),
    Box("19B.8", OfTaxForm(&TaxForm::SA100Box19B_8), Convert::YesOrEmpty),
    Box("19B.9", OfTaxForm(&TaxForm::SA100Box19B_9), Convert::YesOrEmpty),
    Box("19B.12a", OfTaxForm(&TaxForm::SA100Box19B_12a), Convert::Text, Box19B_9Or19B_2Set),
    Computed("19B.13a", AnswerBox19B_13a, Box19B_9Or19B_2Set),
    Box("20.0", OfTaxForm(&TaxForm::SA100Box20_0), Convert::YesNo),
    Box("20.1", OfTaxForm(&TaxForm::SA100Box20_1), Convert::Amount),
    Box("21.0", OfTaxForm(&TaxForm::SA100Box21_0), Convert::YesNoWhenTextOne),
    Box("22.1", OfClient(&Client::Contact1), Convert::Text),
    Box("22.2", OfClient(&Client::Box22_2), Convert::Text),
    Box("22.5", OfTaxForm(&TaxForm::SA100Box22_5), Convert::Text),
    Box("22.6", OfClient(&Client::DOB), Convert::Date),
    Computed("22.4A", AnswerBox22_4A),
    Computed("22.4B", AnswerBox22_4B),
    Box("22.4C", OfClient(&Client::SURNAME), Convert::Text),
    Box("902", OfClient(&Client::NI), Convert::TextWithoutDash),
    Box("22.7", OfClient(&Client::NI), Convert::TextWithoutDash),
    // The row keeps box 23.1 under the name of the consumer field that fills it.
    Box("23.1", OfTaxForm(&TaxForm::Field5208), Convert::YesNoWhenTextOne),
    Box("23.2", OfTaxForm(&TaxForm::SA100Box23_2), Convert::YesNo),
    Box("23.3", OfTaxForm(&TaxForm::SA100Box23_3), Convert::YesNo),
    Box("23.4", OfTaxForm(&TaxForm::SA100Box23_4), Convert::YesNo),
    Box("23.5", OfTaxForm(&TaxForm::SA100Box23_5), Convert::TextTrimmed),
    Box("24.2", OfTaxForm(&TaxForm::SA100Box24_2), Convert::Text),
    Fixed("Sender", "Individual"),
};

}  // namespace

// The table is a constant with static storage, ready before any dynamic initialisation and valid
// for the whole run. Its name is local to this file, which makes this function the way in.
BoxTable Sa100Boxes() { return kBoxes; }

}  // namespace answers
