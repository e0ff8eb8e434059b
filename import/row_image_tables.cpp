/*
 * Turns the row images held in the Return data into database rows, one table after another in the
 * order of kTables. WriteRowImages opens a BlockSets for each table that has rows and passes each
 * image to WriteImageRow, which copies it into a new row, sets year, client and order number, lets
 * the table's Adjust change it, stores it and lets its Follow write the rows below it. Tables
 * whose images do not map to one new row have a RowWriter that does all of this itself. Two
 * amounts in the view are running remainders that the pension and share scheme rows use up in
 * turn, so row order affects the result.
 */
#include "import/row_image_tables.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/recordsets/acc_period_expenditure_set.h"
#include "app/recordsets/cgt_acq_set.h"
#include "app/recordsets/other_share_set.h"
#include "app/recordsets/share_set.h"
#include "app/returndata/converter_view.h"
#include "import/nic_rows.h"

namespace writer {

namespace {

// The record sets of one table's block, each opened when first asked for and closed
// when the block ends.
class BlockSets {
 public:
  explicit BlockSets(CDaoDatabase& database) : database_(database) {}

  // A set is known by the address of its maker function, and a second request gives the same open
  // set. The sets sit behind unique_ptr, so a reference handed out earlier stays valid when
  // another Get makes the vector grow; WriteShare holds two of them at once.
  CBrelDaoRecordset& Get(MakeSet make) {
    for (auto& [maker, set] : sets_) {
      if (maker == make) return *set;
    }
    sets_.emplace_back(make, OpenSet(make, database_));
    return *sets_.back().second;
  }
  template <class Set>
  Set& Get() {
    // The cast relies on Make<Set> making a Set, so maker and type must not be allowed to differ.
    return static_cast<Set&>(Get(Make<Set>));
  }

 private:
  CDaoDatabase& database_;
  std::vector<std::pair<MakeSet, std::unique_ptr<CBrelDaoRecordset>>> sets_;
};

using Image = const CBrelDaoRecordset&;
// Changes the new row after its image's columns are in.
using Adjust = void (*)(WriteContext& context, CBrelDaoRecordset& row, Image image);
// Writes the rows hung under a stored (or found) row.
using Follow = void (*)(WriteContext& context, BlockSets& sets, Image image, int i,
                        const Stored& stored);
// Writes row image i on its own, where it does not become one row of one table.
using RowWriter = void (*)(WriteContext& context, BlockSets& sets, Image image, int i);

// How one array of images is written. The count and image functions hide where the images lie, so
// WriteImageRow treats arrays, single rows and joined arrays alike. An entry with `write` needs
// only these two and leaves `make` null.
struct RowImageTable {
  int (*count)(const ReturnData& data);
  Image (*image)(const ReturnData& data, int i);
  MakeSet make;
  LONG base;  // 0: no [ID]; a plain update unless the row is present
  Adjust adjust = nullptr;
  Follow follow = nullptr;
  RowWriter write = nullptr;  // instead of all the above
};

// The member pointer is a template argument, so each count field gets a plain function whose
// address fits the table's function pointer.
template <auto kCount>
int CountOf(const ReturnData& data) {
  return data.*kCount;
}
template <auto kRows>
Image RowOf(const ReturnData& data, int i) {
  return (data.*kRows)[i];
}
// Makes a single row look like an array of one or none, so any nonzero flag counts as 1.
template <auto kFlag>
int OneIfSet(const ReturnData& data) {
  return data.*kFlag != 0 ? 1 : 0;
}
template <auto kRow>
Image SingleRow(const ReturnData& data, int) {
  return data.*kRow;
}

// Both foreign-income tables feed [OtherForeignIncome], the first one first.
int ForeignCount(const ReturnData& data) {
  return data.ForeignRowCount + data.ForeignGridRowCount;
}
Image ForeignRow(const ReturnData& data, int i) {
  // With 3 rows in the first table, i = 2 reads its last row and i = 4 reads ForeignGridRows[1].
  return i < data.ForeignRowCount ? data.ForeignRows[i]
                                  : data.ForeignGridRows[i - data.ForeignRowCount];
}

COleCurrency NullAmount() {
  COleCurrency amount;
  amount.SetStatus(COleCurrency::null);
  return amount;
}

// Null counts as nothing in the running amounts.
COleCurrency OrZero(const COleCurrency& amount) {
  return amount.GetStatus() == COleCurrency::null ? COleCurrency() : amount;
}

// Looks at the stored number and not at the status, so an amount from NullAmount, whose number is
// 0, counts as zero too.
bool IsZero(const COleCurrency& amount) { return amount.m_cur.int64 == 0; }

// Gives `target` as much of the amount `left` as `available` allows, and takes that
// much from `left`.
void ShareOut(COleCurrency& left, COleCurrency& target, const COleCurrency& available) {
  // With 100 left and 60 available, the target gets 60 and 40 stay for later rows. With 150
  // available the target gets all 100 and nothing is left.
  if (available < left) {
    target = available;
    left -= available;
  } else {
    target = left;
    left = COleCurrency();
  }
}

// A zero flag leaves both columns as they are, so a caller that needs them empty has to clear them
// first, as AdjustInterest does.
void SetPartnershipClients(WriteContext& context, CBrelDaoRecordset& row, int partnershipIncome) {
  if (partnershipIncome == 0) return;
  SetColumn(row, "[PL_PClientid]", context.Client() + 2);
  SetColumn(row, "[PL_Clientid]", context.Client());
}

// Fills the tax-free amount of OTHRPEN pensions from an amount kept in the view. Each row takes up
// to its total less the tax deducted: with 500 left, a total of 300 and tax of 60, the row gets
// 240 and 260 remain for the next pension.
void AdjustPension(WriteContext& context, CBrelDaoRecordset& row, Image image) {
  auto& pension = static_cast<CBrelPensionSet&>(row);
  // Comes before the test below, which sees the null as zero, so such a pension can still take a
  // share.
  if (static_cast<const CBrelPensionSet&>(image).Field8731 == 0) pension.TAXFREE = NullAmount();
  COleCurrency& left = context.view.OtherPensionAmount;
  if (pension.TYPE != "OTHRPEN" || IsZero(left) || !IsZero(pension.TAXFREE)) return;
  ShareOut(left, pension.TAXFREE, OrZero(pension.ACTTOTAL) - OrZero(pension.TAXDEDUCT));
}

void AdjustInterest(WriteContext& context, CBrelDaoRecordset& row, Image image) {
  auto& interest = static_cast<CBrelInterestSet&>(row);
  // The columns copied from the image may hold other numbers, so they are reset before the flag
  // decides whether to set them.
  interest.PL_PClientid = 0;  // only the partnership's own rows name it
  interest.PL_Clientid = 0;
  SetPartnershipClients(context, row, static_cast<const CBrelInterestSet&>(image).Field5591);
}

void AdjustForeign(WriteContext& context, CBrelDaoRecordset& row, Image image) {
  SetPartnershipClients(context, row, static_cast<const CBrelForeignSet&>(image).Field5594);
}

void AdjustIncome(WriteContext& context, CBrelDaoRecordset& row, Image image) {
  const auto& income = static_cast<const CBrelIncomeSet&>(image);
  // Either flag is enough, so the two are joined before the test for zero.
  SetPartnershipClients(context, row, income.Flag5599 | income.Flag5600);
}

// Only category 3 keeps its description. The expense is worked back from the gain: a disposal
// price of 1000 and a gain of 300 give 700. With a null gain the copied expense stays.
void AdjustGain(WriteContext&, CBrelDaoRecordset& row, Image) {
  auto& gain = static_cast<CBrelCGTSet&>(row);
  if (gain.nCategory != 3) gain.DESCRIPTN.clear();
  if (gain.TOTALGAIN.GetStatus() != COleCurrency::null) {
    gain.ACQEXPENSE = gain.DISPPRICE - gain.TOTALGAIN;
  }
}

// The acquisition of a new gain with a known total gain and acquisition cost.
void FollowGain(WriteContext&, BlockSets& sets, Image image, int, const Stored& stored) {
  const auto& gain = static_cast<const CBrelCGTSet&>(image);
  // A difference with a null operand is itself null, so the status test below also catches a
  // missing disposal price.
  const COleCurrency acquisitionPrice = gain.DISPPRICE - gain.TOTALGAIN;
  // A gain that was already in the database gets no acquisition from here, which keeps a repeated
  // import from adding another one.
  if (!stored.isNew || gain.TOTALGAIN.GetStatus() == COleCurrency::null ||
      acquisitionPrice.GetStatus() == COleCurrency::null) {
    return;
  }
  auto& acquisition = sets.Get<CBrelCGTAcqSet>();
  acquisition.AddNew();
  // Has to come before the assignments, which it would otherwise wipe.
  acquisition.ClearFields();
  acquisition.ID = stored.key;
  acquisition.ACQDATE = gain.dtDateOfAcquisition;
  acquisition.ACQPRICE = acquisitionPrice;
  acquisition.Update();
}

// Shares the view's remaining employment amount among the schemes that have none of their own,
// then picks the taxable amount for SHACQU. The order matters: the share is limited by the taxable
// amount copied from the image, not by the one chosen at the end.
void AdjustShareScheme(WriteContext& context, CBrelDaoRecordset& row, Image image) {
  auto& scheme = static_cast<CBrelShareSchemesSet&>(row);
  COleCurrency& left = context.view.ShareSchemeEmploymentAmount;
  if (!IsZero(left) && IsZero(scheme.cEmploymentAmount)) {
    // A null taxable amount becomes a real zero, so that ShareOut has a number to compare with.
    scheme.TaxableAmount = OrZero(scheme.TaxableAmount);
    ShareOut(left, scheme.cEmploymentAmount, scheme.TaxableAmount);
  }
  if (scheme.SchemeType != "SHACQU") return;
  const auto& acquired = static_cast<const CBrelShareSchemesSet&>(image);
  // The event type picks one of three amounts of the image; any other event type, also an empty
  // one, takes Field7999.
  scheme.TaxableAmount = scheme.EventType == "ACQASPAY"   ? acquired.Field7992
                         : scheme.EventType == "ACQASBEN" ? acquired.Field7994
                                                          : acquired.Field7999;
}

// Member pointers let one loop in FollowTrade read each pair of boxes from whichever period it is
// given.
struct Expenditure {
  const char* code;
  COleCurrency CBrelAccPeriodSet::*allowed;
  COleCurrency CBrelAccPeriodSet::*disallowed;
};

using Period = CBrelAccPeriodSet;
// Each kind pairs its allowed box with its disallowed box. A wrong pair would still compile, as
// all boxes have the same type, so check both numbers when changing a line.
constexpr Expenditure kExpenditures[] = {
    {"EX_CSTSL", &Period::Box3_46, &Period::Box3_30}, {"EX_CNSTR", &Period::Box3_47, &Period::Box3_31},
    {"EX_OTHDR", &Period::Box3_48, &Period::Box3_32}, {"EX_EMCST", &Period::Box3_51, &Period::Box3_33},
    {"EX_PRCST", &Period::Box3_52, &Period::Box3_34}, {"EX_REPAR", &Period::Box3_53, &Period::Box3_35},
    {"EX_GNADM", &Period::Box3_54, &Period::Box3_36}, {"EX_MTEXP", &Period::Box3_55, &Period::Box3_37},
    {"EX_TRVSB", &Period::Box3_56, &Period::Box3_38}, {"EX_ADVER", &Period::Box3_57, &Period::Box3_39},
    {"EX_LEGAL", &Period::Box3_58, &Period::Box3_40}, {"EX_BADDB", &Period::Box3_59, &Period::Box3_41},
    {"EX_INTST", &Period::Box3_60, &Period::Box3_42}, {"EX_OTHFN", &Period::Box3_61, &Period::Box3_43},
    {"EX_DEPRE", &Period::Box3_62, &Period::Box3_44}, {"EX_OTHEX", &Period::Box3_63, &Period::Box3_45},
};

void WriteExpenditure(WriteContext& context, BlockSets& sets, LONG tradeKey, const char* code,
                      const COleCurrency& allowed, const COleCurrency& disallowed) {
  auto& row = sets.Get<CBrelAccPeriodExpenditureSet>();
  row.AddNew();
  row.TRADEID = tradeKey;
  row.Type = code;
  row.Allowed = allowed;
  row.Disallowed = disallowed;
  StoreChecked(context, row, 510000);
}

// A trade's accounting period, its expenses (one total, or each kind that has an
// amount) and the client's contribution rows of the year.
void FollowTrade(WriteContext& context, BlockSets& sets, Image image, int i,
                 const Stored& stored) {
  // Trades and periods are parallel arrays: period i belongs to trade image i, and both must be
  // filled in step.
  const CBrelAccPeriodSet& period = context.view.AccPeriodRows[i];
  auto& periodRow = sets.Get<CBrelAccPeriodSet>();
  periodRow.AddNew();
  periodRow.CopyColumnsFrom(period);
  // The trade's key is set after the copy, which could overwrite it. It exists only once the trade
  // is stored, hence the work here and not in an Adjust.
  periodRow.TRADEID = stored.key;
  StoreChecked(context, periodRow, 510000);
  // A nonzero flag means that one total stands for all expenses. It goes in as EX_OTHEX with a
  // null disallowed amount, and the single boxes are not read.
  if (period.Field8853 != 0) {
    if (!IsZero(period.Box3_25)) {
      WriteExpenditure(context, sets, stored.key, "EX_OTHEX", period.Box3_25, NullAmount());
    }
  } else {
    for (const Expenditure& kind : kExpenditures) {
      const COleCurrency& allowed = period.*kind.allowed;
      const COleCurrency& disallowed = period.*kind.disallowed;
      // One amount is enough for a row: Box3_46 at 200 with Box3_30 at 0 gives an EX_CSTSL row,
      // while two zeros give none.
      if (IsZero(allowed) && IsZero(disallowed)) continue;
      WriteExpenditure(context, sets, stored.key, kind.code, allowed, disallowed);
    }
  }
  WriteNic(context, sets.Get<CBrelNICSet>(), static_cast<const CBrelTradeSet&>(image).Field9283,
           std::nullopt);
  WriteNicTrans(context, sets.Get<CBrelNICTransSet>(), std::nullopt);
}

void SetYearClientAndOrder(WriteContext& context, CBrelDaoRecordset& row, int i) {
  SetYearAndClient(row, context);
  // Rows are numbered 0, 100, 200 and so on. Tables without the column are passed over, so this
  // serves them all.
  if (BindsColumn(row, "[OrderingNo]")) SetColumn(row, "[OrderingNo]", LONG{i * 100});
}

// A UK dividend: its holding, then the dividend under it.
void WriteShare(WriteContext& context, BlockSets& sets, Image image, int i) {
  const auto& dividend = static_cast<const CBrelDividendSet&>(image);
  auto& share = sets.Get<CBrelShareSet>();
  share.AddNew();
  share.COMPANY = dividend.Field8208;
  share.TYPE = dividend.TypeCode;
  SetYearClientAndOrder(context, share, i);
  const Stored holding = StoreChecked(context, share, 760000);
  auto& row = sets.Get<CBrelDividendSet>();
  row.AddNew();
  row.ID = holding.key;
  row.ITERNO = i * 100;
  row.VALUE = dividend.VALUE;
  row.TAXCREDIT = dividend.TAXCREDIT;
  row.DATE = dividend.DATE;
  StoreChecked(context, row, 760000);
}

// Foreign interest and other income is foreign income; any other kind a holding with
// its dividend.
void WriteOtherShare(WriteContext& context, BlockSets& sets, Image image, int i) {
  const auto& dividend = static_cast<const CBrelOtherDivSet&>(image);
  // These two types have no holding to hang a dividend under, so one foreign income row takes all
  // their amounts and the function ends there.
  if (dividend.TypeCode == "INTEREST" || dividend.TypeCode == "OTHER") {
    auto& income = sets.Get<CBrelForeignSet>();
    income.AddNew();
    income.Description = dividend.Field8143;
    income.Type = "FRGBAOI";
    income.Country = dividend.Box6_1A_1;
    income.GrossAmount = dividend.VALUE;
    income.TaxDedUk = dividend.TAXCREDIT;
    income.FrgnTaxDeducted = dividend.FTAXCREDIT;
    SetYearClientAndOrder(context, income, i);
    StoreChecked(context, income, 700000);
    return;
  }
  auto& share = sets.Get<CBrelOtherShareSet>();
  share.AddNew();
  share.COMPANY = dividend.Field8143;
  share.TYPE = dividend.TypeCode;
  share.CountryOfOrigin = dividend.Box6_1A_1;
  SetYearClientAndOrder(context, share, i);
  // The dividend below takes this key as its ID, so the holding must be stored before that row is
  // filled.
  const Stored holding = StoreChecked(context, share, 775000);
  auto& row = sets.Get<CBrelOtherDivSet>();
  row.AddNew();
  row.ID = holding.key;
  row.ITERNO = i * 100;
  row.VALUE = dividend.VALUE;
  row.TAXCREDIT = dividend.TAXCREDIT;
  row.FTAXCREDIT = dividend.FTAXCREDIT;
  row.DATE = dividend.DATE;
  StoreChecked(context, row, 775000, false);
}

// The client's one row of the year, edited when it is there.
void WritePersonal(WriteContext& context, BlockSets& sets, Image image, int) {
  auto& row = sets.Get<CBrelPersonalSet>();
  // The filter names client and year together, so the same client's row of another year is not
  // touched.
  FindOrAdd(row, NumberIs("[CLIENTID]", context.Client()) + " AND " +
                     NumberIs("[YEAR]", context.Year()));
  // Year and client are set again after the copy, as the image's own values would otherwise
  // replace those the row was found by.
  row.CopyColumnsFrom(image);
  SetYearAndClient(row, context);
  StoreKeyed(context, row, 1020000);
}

using D = ReturnData;

// The fields are given by position, so a nullptr holds the place of each unused one: the trades
// pass a null Adjust to bring FollowTrade into the Follow place. Swapping Adjust and Follow does
// not compile, as their types differ.
constexpr RowImageTable kTables[] = {
    {CountOf<&D::PensionRowCount>, RowOf<&D::PensionRows>, Make<CBrelPensionSet>, 520000,
     AdjustPension},
    {CountOf<&D::InterestRowCount>, RowOf<&D::InterestRows>, Make<CBrelInterestSet>, 780000,
     AdjustInterest},
    {CountOf<&D::OtherDivRowCount>, RowOf<&D::OtherDivRows>, nullptr, 0, nullptr, nullptr,
     WriteOtherShare},
    {CountOf<&D::DividendRowCount>, RowOf<&D::DividendRows>, nullptr, 0, nullptr, nullptr,
     WriteShare},
    {CountOf<&D::PropUKRowCount>, RowOf<&D::PropUKRows>, Make<CBrelPropUKSet>, 580000},
    {ForeignCount, ForeignRow, Make<CBrelForeignSet>, 700000, AdjustForeign},
    {CountOf<&D::IncomeRowCount>, RowOf<&D::IncomeRows>, Make<CBrelIncomeSet>, 800000,
     AdjustIncome},
    {CountOf<&D::CgtRowCount>, RowOf<&D::CgtRows>, Make<CBrelCGTSet>, 1120000, AdjustGain,
     FollowGain},
    {OneIfSet<&D::HasResidence>, SingleRow<&D::ResidenceRow>, Make<CBrelResidenceSet>, 0},
    {CountOf<&D::VocatRowCount>, RowOf<&D::VocatRows>, Make<CBrelVocatSet>, 890000},
    {CountOf<&D::OtherOutRowCount>, RowOf<&D::OtherOutRows>, Make<CBrelOtherOutSet>, 940000},
    {CountOf<&D::TUnionRowCount>, RowOf<&D::TUnionRows>, Make<CBrelTUnionSet>, 1130000},
    {CountOf<&D::PropLoanRowCount>, RowOf<&D::PropLoanRows>, Make<CBrelPropLoanSet>, 900000},
    {CountOf<&D::PlanRowCount>, RowOf<&D::PlanRows>, Make<CBrelPlanSet>, 1060000},
    {OneIfSet<&D::HasPersonal>, SingleRow<&D::PersonalRow>, nullptr, 0, nullptr, nullptr,
     WritePersonal},
    {CountOf<&D::EmployRowCount>, RowOf<&D::EmployRows>, Make<CBrelEmploySet>, 500000},
    {CountOf<&D::TradeRowCount>, RowOf<&D::TradeRows>, Make<CBrelTradeSet>, 510000, nullptr,
     FollowTrade},
    {CountOf<&D::ShareSchemesRowCount>, RowOf<&D::ShareSchemesRows>, Make<CBrelShareSchemesSet>,
     1140000, AdjustShareScheme},
};

// The steps build on each other: year, client and order number go in after the copy, which could
// overwrite them, and Adjust sees the row with both done. Follow runs last, since the rows below
// need the stored key.
void WriteImageRow(WriteContext& context, const RowImageTable& table, BlockSets& sets, int i) {
  Image image = table.image(context.view, i);
  if (table.write != nullptr) return table.write(context, sets, image, i);
  CBrelDaoRecordset& row = sets.Get(table.make);
  row.AddNew();
  row.CopyColumnsFrom(image);
  SetYearClientAndOrder(context, row, i);
  if (table.adjust != nullptr) table.adjust(context, row, image);
  // Leaves before Follow, so a table with base 0 cannot have rows below it.
  if (table.base == 0) {
    StoreUnlessPresent(context, row);
    return;
  }
  const Stored stored = StoreChecked(context, row, table.base);
  if (table.follow != nullptr) table.follow(context, sets, image, i, stored);
}

}  // namespace

// Uses the same counts as WriteRowImages, so it is true just when that function would have
// something to write.
bool AnyRowImages(const ReturnData& data) {
  for (const RowImageTable& table : kTables) {
    if (table.count(data) != 0) return true;
  }
  return false;
}

void WriteRowImages(WriteContext& context) {
  for (const RowImageTable& table : kTables) {
    const int count = table.count(context.view);
    if (count == 0) continue;
    // Made inside the loop, so one table's sets are closed before the next table opens its own.
    // Tables without rows open nothing.
    BlockSets sets(context.database);
    for (int i = 0; i < count; ++i) {
      WriteImageRow(context, table, sets, i);
      context.StepProgress();
    }
  }
}

}  // namespace writer
