/*
 * Recognises tax-return entries in the lines of a sectioned text and copies their texts, codes and
 * flags into the pending entry block. TakeCsmEntry chooses by section number: the child section
 * gathers labelled values over several lines, a listed section takes nearly any line as an entry,
 * and the other sections wait for a trigger line and cut the texts from it and from the lines held
 * in the window. What to cut and set stands in constant tables, and the functions carry out their
 * rules. An entry's pending flag is set after its texts.
 */
#include "import/csm_entries.h"

#include <algorithm>
#include <array>
#include <span>

#include "app/consumer/field_value.h"
#include "import/import_frame.h"
#include "import/pending_entries.h"

namespace {

using namespace pending;

// The count serves as a slot number that no real slot has. As the default in the structs below it
// marks unused places, which Take skips.
constexpr Text kNoText = kTextCount;
constexpr Flag kNoFlag = kFlagCount;

enum class From : unsigned char { Raw, Line1, Line2, Line3, Kept1, BeforeKept };
enum class Trim : unsigned char { None, Left, Right, Both };

// One text of an entry: `count` characters from column `first` of a line; or, with a
// separator, two lines right-trimmed and joined, cut to `count`. Then trimmed.
struct Piece {
  Text slot = kNoText;
  From from = From::Raw;
  std::size_t first = 0;
  std::size_t count = 0;
  Trim trim = Trim::Right;
  From then = From::Raw;
  const char* separator = nullptr;
};

constexpr Piece Left(Text slot, From from, std::size_t count, Trim trim = Trim::Right) {
  return {slot, from, 0, count, trim};
}
constexpr Piece Columns(Text slot, From from, std::size_t first, std::size_t count,
                        Trim trim = Trim::Right) {
  return {slot, from, first, count, trim};
}
// The separator counts towards the length, so a limit of 200 with a two-character line break
// leaves 198 for the two lines.
constexpr Piece Joined(Text slot, From from, From then, const char* separator,
                       std::size_t count) {
  return {slot, from, 0, count, Trim::Right, then, separator};
}

// What is done to the window before the entry's texts are cut from it.
enum class Shift : unsigned char {
  None,
  // A "Holding" line is passed over: line1 = line2, line2 = line3.
  Holding,
  // The same, and then line3 = line1.
  HoldingThenLine3,
};

struct Code {
  Text slot = kNoText;
  const char* text = nullptr;
};

struct FlagValue {
  Flag flag = kNoFlag;
  int value = 0;
};

// A section whose entry is taken when a line starts with its trigger.
struct Triggered {
  // Places not filled in are 0, so 0 cannot serve as a section number: it would match any rule
  // that lists fewer than four.
  std::array<int, 4> sections;
  std::string_view trigger;
  Flag pending;
  std::array<Piece, 2> pieces;
  Code code = {};
  Shift shift = Shift::None;
  bool onTrimmed = false;             // the trigger starts the trimmed copy, not the raw line
  std::string_view unlessKept1 = {};  // no entry when kept1 starts with this
  std::array<FlagValue, 2> sets = {};
};

constexpr std::array<Piece, 2> kEmployment = {Left(Employer, From::BeforeKept, 29),
                                              Left(Employment, From::Kept1, 59)};
// Both flags are written in either case, so neither can keep a value from an employment taken
// before.
constexpr std::array<FlagValue, 2> kEmployee = {{{DirectorFlag, 0}, {EmployeeFlag, 1}}};
constexpr std::array<FlagValue, 2> kDirector = {{{DirectorFlag, 1}, {EmployeeFlag, 1}}};
constexpr std::array<Piece, 2> kBuildingSociety = {
    Left(BuildingSocietyName, From::Line2, 59),
    Columns(BuildingSocietyAccount, From::Line1, 8, 29)};
constexpr std::array<Piece, 2> kBank = {Left(InterestName, From::Line2, 59),
                                        Columns(InterestAccount, From::Line1, 8, 29)};
constexpr std::array<Piece, 2> kLoan = {Left(OwnerOccupiedLender, From::Line3, 49),
                                        Left(OwnerOccupiedAccount, From::Line2, 29)};
// Used as a trigger and as a veto: while kept1 starts with it, a "P.A.Y.E. Code" line gives no
// entry.
constexpr std::string_view kPayeDeducted = "P.A.Y.E. Deducted";
constexpr std::string_view kPayeCode = "P.A.Y.E. Code";
constexpr std::string_view kAmountPaid = "Actual Amount Paid in Year";

// Within a section, the first rule whose trigger starts the line is taken.
constexpr Triggered kTriggered[] = {
    {{26}, kPayeDeducted, EmploymentPending, kEmployment, {}, {}, {}, {}, kEmployee},
    {{26}, kPayeCode, EmploymentPending, kEmployment, {}, {}, {}, kPayeDeducted, kEmployee},
    {{27}, kPayeDeducted, EmploymentPending, kEmployment, {}, {}, {}, {}, kDirector},
    {{27}, kPayeCode, EmploymentPending, kEmployment, {}, {}, {}, kPayeDeducted, kDirector},
    {{29}, "P.A.Y.E. Code No.", FormerEmployerPensionPending,
     {Left(FormerEmployerPayer, From::Line2, 37),
      Columns(FormerEmployerReference, From::Raw, 41, 17, Trim::Both)}},
    {{30}, "Foreign Tax", ForeignPensionPending, {Left(ForeignPensionPayer, From::Line3, 37)}},
    {{34, 35, 37, 38}, "Income Received", RentPending,
     {Joined(LettingAddress, From::Line2, From::Line1, "\r\n", 200)}},
    {{36}, "Income Received", HolidayLettingPending,
     {Joined(HolidayLettingAddress, From::Line2, From::Line1, "\r\n", 200)}},
    {{46}, "Paid Gross", BuildingSocietyInterestPending, kBuildingSociety,
     {BuildingSocietyCode, "GRSBLDSC"}},
    {{46}, "Paid Net", BuildingSocietyInterestPending, kBuildingSociety,
     {BuildingSocietyCode, "NTBLDSC"}},
    {{47}, "Paid Gross", InterestPending, kBank, {InterestCode, "GRSBANK"}},
    {{47}, "Paid Net", InterestPending, kBank, {InterestCode, "NTBANK"}},
    {{49}, "Date of Payment", DividendPending,
     {Joined(DividendCompany, From::Line2, From::Line3, " ", 39)}, {}, Shift::HoldingThenLine3},
    {{50}, "Date of Payment", TaxedInterestPending,
     {Joined(TaxedInterestPayer, From::Line2, From::Line3, "\r\n", 59)}, {},
     Shift::HoldingThenLine3},
    {{52}, "Date of Payment", OtherSavingsIncomePending,
     {Left(OtherSavingsIncome, From::Line1, 38, Trim::None)}, {}, Shift::Holding},
    {{53}, "Basic Rate Income", SettlementPending, {Left(Settlement, From::Line1, 59)}},
    {{54}, "Basic Rate Income", EstatePending, {Left(Estate, From::Line1, 59)}},
    {{68}, "Paid Net/Gross", VocationalTrainingPending,
     {Left(VocationalTraining, From::Line1, 50)}, {}, Shift::None, true},
    {{70}, "Paid Gross", OwnerOccupiedLoanPending, kLoan, {OwnerOccupiedCode, "IMPROV"}},
    {{70}, "Paid Net (MIRAS)", OwnerOccupiedLoanPending, kLoan, {OwnerOccupiedCode, "MNRESBS"}},
    {{70}, "Paid Net", OwnerOccupiedLoanPending, kLoan, {OwnerOccupiedCode, "IMPROV"}},
    {{73, 74, 75}, "Net Amount", CovenantPending, {Left(CovenantCharity, From::Line1, 49)}},
    {{751}, "Net Amount", GiftAidPending, {Left(GiftAidCharity, From::Line1, 49)}},
    {{90}, "Local Authority with which Registered :", BlindPersonPending,
     {Columns(BlindPersonAuthority, From::Raw, 40, 59, Trim::Both)}},
    {{94}, "Portion for superannuation", SicknessBenefitPending,
     {Left(SicknessBenefit, From::Line2, 59)}},
    {{96}, kAmountPaid, AnnuityPending,
     {Left(AnnuityProvider, From::Line2, 28), Left(AnnuityContract, From::Line1, 30)}},
    {{97}, kAmountPaid, PersonalPensionPending,
     {Left(PersonalPensionProvider, From::Line2, 28),
      Left(PersonalPensionContract, From::Line1, 30)}},
    {{98}, kAmountPaid, FreeStandingAvcPending,
     {Left(FreeStandingAvcProvider, From::Line2, 28),
      Left(FreeStandingAvcContract, From::Line1, 30)}},
};

// What a listed section's entry line gives.
enum class Listing : unsigned char {
  Text,      // its first `count` characters
  FlagOnly,  // the pending flag alone
  Bond,      // the bond's name and code
  Benefit,   // the benefit's name and code, when it is a known one
};

// A section each of whose lines is an entry, but for blank and ruled lines.
struct Listed {
  std::array<int, 2> sections;
  Flag pending;
  Listing listing;
  Text slot = kNoText;
  std::size_t count = 0;
  std::array<std::string_view, 3> notEntries = {};  // starts of trimmed copies
};

// No section stands both here and in kTriggered. That must stay so, because TakeCsmEntry looks
// here first and would never reach the triggered rule.
constexpr Listed kListed[] = {
    {{28}, PensionPending, Listing::FlagOnly},
    {{39}, OrdinarySavingsAccountPending, Listing::Text, OrdinarySavingsAccount, 29},
    {{40}, InvestmentSavingsAccountPending, Listing::Text, InvestmentSavingsAccount, 29},
    {{41},
     FirstOptionBondPending,
     Listing::Bond,
     kNoText,
     0,
     {"Please indicate", "Guaranteed Income", "Option Bond"}},
    {{42, 63}, BankInterestPending, Listing::Text, BankInterestPayer, 38},
    {{43}, UntaxedForeignIncomePending, Listing::Text, UntaxedForeignIncome, 38, {"Foreign Tax"}},
    {{51}, OtherIncomePending, Listing::Text, AnnuityIncome, 38},
    {{55}, RestrictedDistributionPending, Listing::Text, RestrictedDistribution, 38},
    {{60}, MaintenanceReceivedPending, Listing::Text, MaintenanceReceived, 38},
    {{64, 65}, CaseSixIncomePending, Listing::Text, CaseSixIncome, 38},
    {{67}, VentureCapitalPending, Listing::Text, VentureCapitalTrust, 38},
    {{72}, OtherLoanPending, Listing::Text, OtherLoanLender, 38},
    {{77, 78}, MaintenancePaidPending, Listing::Text, MaintenancePaid, 38},
    {{79}, OverseasLandlordPending, Listing::Text, OverseasLandlord, 38},
    {{86}, EnterpriseInvestmentPending, Listing::Text, EnterpriseInvestment, 38},
    {{281}, BenefitPending, Listing::Benefit},
};

// Tested on the raw line in this order; the name follows the kind of bond.
struct Bond {
  std::string_view kind;
  const char* code;
  std::size_t count;
};

// The longer "PENSIONERS GUARANTEED" must precede "PENSIONERS GUARANTEE", which starts the same
// lines and would leave the D in the name. The name is cut from where the kind ends, and in each
// row the length of the kind plus the count is 38, as in 21 + 17 and 12 + 26, so the cuts all end
// at the same column.
constexpr Bond kBonds[] = {
    {"PENSIONERS GUARANTEED", "PENINCBD", 17}, {"PENSIONERS GUARANTEE", "PENINCBD", 18},
    {"DEPOSIT BOND", "DEPBONDS", 26},          {"CAPITAL BOND", "CAPBONDS", 26},
    {"FIRST OPTION BOND", "FSTOPTBD", 21},     {"INCOME BOND", "INCBONDS", 27},
};
constexpr Bond kOtherBond = {"", "INCBONDS", 29};

// Tested on the trimmed copy in this order.
struct Benefit {
  std::string_view start;
  const char* name;
  const char* code;
};

// The starts are compared exactly, case included, so "Sickness benefit" needs its small b. Two
// starts may lead to one name and code, as the sickness and statutory sick pay rows do.
constexpr Benefit kBenefits[] = {
    {"Unemployment Benefit", "Unemployment Benefits", "UNEMPBEN"},
    {"Sickness benefit", "SSP/SMP Paid By DSS", "SSPSMP"},
    {"Statutory Sick Pay", "SSP/SMP Paid By DSS", "SSPSMP"},
    {"Job Seekers Allowance", "Job Seekers Allowance", "JOBSEEKA"},
    {"Widowed Mothers", "Widowed Mother's Allowance", "WMOTHAL"},
    {"Incapacity Benefit", "", "TXINCBEN"},
    {"Invalid Care Allowance", "Invalid Care Allowance", "INVALLOW"},
    {"Industrial Death Benefit", "Industrial Death Benefit", "INDDTBEN"},
};

// The additional personal allowance's child, from labelled lines; the last label ends
// the entry.
constexpr int kChildSection = 92;
enum class ChildDetail : unsigned char { Name, BirthDate, Education, LivesWith, Claimed };

struct ChildLabel {
  std::string_view label;
  ChildDetail detail;
};

constexpr ChildLabel kChildLabels[] = {
    {"Full Names of Child", ChildDetail::Name},
    {"Date of Birth", ChildDetail::BirthDate},
    {"Educational Establishment or Training", ChildDetail::Education},
    {"Child Living In", ChildDetail::LivesWith},
    {"Percentage Claimed by Others", ChildDetail::Claimed},
};
// Values lie in columns 40 to 79, counted from 0. The longest label has 37 characters, so no label
// reaches into them.
constexpr std::size_t kChildValueColumn = 40;
constexpr std::size_t kChildValueLength = 40;

bool Among(std::span<const int> sections, int section) {
  return std::ranges::find(sections, section) != sections.end();
}

std::string_view Line(From from, std::string_view raw, const CsmWindow& window) {
  switch (from) {
    case From::Raw: return raw;
    case From::Line1: return window.line1;
    case From::Line2: return window.line2;
    case From::Line3: return window.line3;
    case From::Kept1: return window.kept1;
    case From::BeforeKept: return window.beforeKept;
  }
  return {};
}

std::string Trimmed(std::string_view text, Trim trim) {
  switch (trim) {
    case Trim::None: return std::string(text);
    case Trim::Left: return consumer::TrimmedLeft(text);
    case Trim::Right: return consumer::TrimmedRight(text);
    case Trim::Both: return consumer::Trimmed(text);
  }
  return {};
}

std::string Cut(const Piece& piece, std::string_view raw, const CsmWindow& window) {
  const std::string_view line = Line(piece.from, raw, window);
  if (piece.separator == nullptr) return Trimmed(Mid(line, piece.first, piece.count), piece.trim);
  // Both lines lose their padding before they are joined, so "ACME   " and "Ordinary" with one
  // blank between give "ACME Ordinary". The first column is not used for a joined text.
  const std::string joined = consumer::TrimmedRight(line) + piece.separator +
                             consumer::TrimmedRight(Line(piece.then, raw, window));
  return Trimmed(Mid(joined, 0, piece.count), piece.trim);
}

// Changes the caller's window, not a copy, so the shifted lines stay after the entry is taken.
// From line1 "Holding   100", line2 "B" and line3 "C" it makes line1 "B" and line2 "C", and
// HoldingThenLine3 then makes line3 "B", so a piece joining line2 and line3 gives "C B". Without a
// holding line, "A", "B" and "C" give "B A".
void ShiftWindow(Shift shift, CsmWindow& window) {
  if (shift == Shift::None) return;
  // The blanks are part of the test, so a name such as "Holdings Ltd" is not passed over.
  if (window.line1.starts_with("Holding   ")) {
    // The order matters: line2 must be read before line3 overwrites it.
    window.line1 = window.line2;
    window.line2 = window.line3;
  }
  if (shift == Shift::HoldingThenLine3) window.line3 = window.line1;
}

bool Triggers(const Triggered& rule, const CsmLine& line, const CsmWindow& window) {
  const std::string_view tested = rule.onTrimmed ? line.trimmed : line.raw;
  return tested.starts_with(rule.trigger) &&
         (rule.unlessKept1.empty() || !window.kept1.starts_with(rule.unlessKept1));
}

void Take(const Triggered& rule, std::string_view raw, CsmWindow& window,
          PendingEntryBlock& entries) {
  ShiftWindow(rule.shift, window);
  for (const Piece& piece : rule.pieces) {
    if (piece.slot != kNoText) entries.Texts[piece.slot] = Cut(piece, raw, window);
  }
  if (rule.code.slot != kNoText) entries.Texts[rule.code.slot] = rule.code.text;
  for (const FlagValue& set : rule.sets) {
    if (set.flag != kNoFlag) entries.Flags[set.flag] = set.value;
  }
  entries.Flags[rule.pending] = 1;
}

bool IsListedEntry(const Listed& listed, const CsmLine& line) {
  // The raw line is tested for emptiness because front() below needs at least one character.
  if (line.trimmed.empty() || line.raw.empty()) return false;
  // The first raw character must not be a blank, a tab, a dash or a hash sign, so an indented line
  // is no entry even when its trimmed copy has text.
  if (std::string_view("- #\t").find(line.raw.front()) != std::string_view::npos) return false;
  // Every text starts with an empty one, so the unused places of notEntries must be skipped;
  // otherwise no line would pass.
  return std::ranges::none_of(listed.notEntries, [&line](std::string_view start) {
    return !start.empty() && line.trimmed.starts_with(start);
  });
}

const Bond& BondOf(std::string_view raw) {
  for (const Bond& bond : kBonds) {
    if (raw.starts_with(bond.kind)) return bond;
  }
  return kOtherBond;
}

const Benefit* BenefitOf(std::string_view trimmed) {
  for (const Benefit& benefit : kBenefits) {
    if (trimmed.starts_with(benefit.start)) return &benefit;
  }
  return nullptr;
}

bool TakeListed(const Listed& listed, const CsmLine& line, PendingEntryBlock& entries) {
  if (!IsListedEntry(listed, line)) return false;
  switch (listed.listing) {
    case Listing::Text:
      entries.Texts[listed.slot] = Mid(line.raw, 0, listed.count);
      break;
    case Listing::FlagOnly:
      break;
    case Listing::Bond: {
      const Bond& bond = BondOf(line.raw);
      // For "CAPITAL BOND  123" the kind is 12 characters long, so the cut starts at column 12 and
      // the trimming leaves "123", with the code CAPBONDS.
      entries.Texts[BondName] =
          consumer::TrimmedLeft(Mid(line.raw, bond.kind.size(), bond.count));
      entries.Texts[BondCode] = bond.code;
      break;
    }
    case Listing::Benefit: {
      const Benefit* benefit = BenefitOf(line.trimmed);
      // An unknown benefit leaves before anything is written, so the block keeps its texts and
      // flags as they were.
      if (benefit == nullptr) return false;
      entries.Texts[BenefitName] = benefit->name;
      entries.Texts[BenefitCode] = benefit->code;
      break;
    }
  }
  entries.Flags[listed.pending] = 1;
  return true;
}

// Gathers one child over several calls. The first four labels store what their line gives and
// return false, because the entry is not complete; only the last one sets the pending flag and
// returns true. The block must therefore be kept between the lines of one child.
bool TakeChildDetail(std::string_view raw, PendingEntryBlock& entries) {
  const auto label = std::ranges::find_if(
      kChildLabels, [raw](const ChildLabel& child) { return raw.starts_with(child.label); });
  if (label == std::end(kChildLabels)) return false;
  const std::string_view value = Mid(raw, kChildValueColumn, kChildValueLength);
  switch (label->detail) {
    case ChildDetail::Name:
      entries.Texts[ChildName] = consumer::TrimmedLeft(value);
      return false;
    case ChildDetail::BirthDate:
      ParseDay(entries.Date, consumer::Trimmed(value));
      return false;
    case ChildDetail::Education:
      entries.Texts[ChildEducation] = consumer::TrimmedLeft(value);
      return false;
    case ChildDetail::LivesWith:
      // Only the exact word "Yes" sets the flag; any other answer leaves it unchanged.
      if (consumer::Trimmed(value) == "Yes") entries.Flags[ChildLivesWithClaimant] = 1;
      return false;
    case ChildDetail::Claimed:
      entries.Flags[ChildAllowancePending] = 1;
      return true;
  }
  return false;
}

}  // namespace

// True means that an entry is now complete in the block, false that the line gave none or only a
// part of one. The window is changed only by a triggered rule that has a shift.
bool TakeCsmEntry(int section, const CsmLine& line, CsmWindow& window,
                  PendingEntryBlock& entries) {
  if (section == kChildSection) return TakeChildDetail(line.raw, entries);
  for (const Listed& listed : kListed) {
    // The first match settles the section: when TakeListed refuses the line, the triggered rules
    // are not tried.
    if (Among(listed.sections, section)) return TakeListed(listed, line, entries);
  }
  for (const Triggered& rule : kTriggered) {
    // A rule that does not trigger lets the next one try, so table order decides. In section 70
    // "Paid Net (MIRAS)" stands before "Paid Net", which starts the same line and would set IMPROV
    // instead of MNRESBS.
    if (Among(rule.sections, section) && Triggers(rule, line, window)) {
      Take(rule, line.raw, window, entries);
      return true;
    }
  }
  return false;
}
