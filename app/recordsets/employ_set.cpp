/*
 * Describes a row of [Employ] as data: each column name stands beside a pointer to the member that
 * holds its value, and the members without a column follow. The constructor passes this table to
 * the base class and then calls ClearFields. Table and layout sit in an unnamed namespace, so the
 * other recordset files can reuse the names kMembers, kLayout and Row without a clash.
 */
#include "app/recordsets/employ_set.h"

#include "app/recordsets/row_layout.h"

namespace {

using namespace recordsets;
using Row = CBrelEmploySet;

// A new column goes into this table and into the header at the same position, as the header lists
// its members in binding order. The factory follows the member's type: Short for YEAR, Long for
// CLIENTID. Working takes both Box1_30A, an int, and Box1_30, an amount. EMPCASE and STATUS also
// pass a text, "CASE1" and "Employee"; the other entries pass none.
constexpr RowMember kMembers[] = {
    Text("[OCCUPATION]", &Row::OCCUPATION),
    Text("[EMPLRNAME]", &Row::EMPLRNAME),
    Bool("[Director]", &Row::Director),
    Short("[YEAR]", &Row::YEAR),
    Long("[ID]", &Row::ID),
    Long("[CLIENTID]", &Row::CLIENTID),
    Text("[EMPCASE]", &Row::EMPCASE, "CASE1"),
    Text("[STATUS]", &Row::STATUS, "Employee"),
    Currency("[TAXPAYUK]", &Row::TAXPAYUK),
    Text("[EMPLRADDR]", &Row::EMPLRADDR),
    Text("[PostCode]", &Row::PostCode),
    Text("[PAYERef]", &Row::PAYERef),
    DateTime("[SOURCESTART]", &Row::SOURCESTART),
    DateTime("[SOURCEEND]", &Row::SOURCEEND),
    Bool("[CloseCompany]", &Row::CloseCompany),
    Currency("[PAYEDEDUCT]", &Row::PAYEDEDUCT),
    Currency("[TIPS]", &Row::TIPS),
    Currency("[OtherPayments]", &Row::OtherPayments),
    Currency("[AssetsTfrd]", &Row::AssetsTfrd),
    Currency("[VchCredCdTok]", &Row::VchCredCdTok),
    Currency("[LiveAccom]", &Row::LiveAccom),
    Currency("[MileAllow]", &Row::MileAllow),
    Currency("[cCarBenefit]", &Row::cCarBenefit),
    Currency("[cFuelBenefit]", &Row::cFuelBenefit),
    Currency("[CompVan]", &Row::CompVan),
    Currency("[IntFreeLowLoan]", &Row::IntFreeLowLoan),
    Currency("[MobilePhone]", &Row::MobilePhone),
    Currency("[MedDentIns]", &Row::MedDentIns),
    Currency("[OthBenefits]", &Row::OthBenefits),
    Currency("[OthExpPmnt]", &Row::OthExpPmnt),
    Currency("[TotLumpSum]", &Row::TotLumpSum),
    Currency("[ContrEnt]", &Row::ContrEnt),
    Currency("[NonApprRetBen]", &Row::NonApprRetBen),
    Currency("[SumsRecOnTerm]", &Row::SumsRecOnTerm),
    Currency("[FrgnServExmp]", &Row::FrgnServExmp),
    Currency("[FrgnServRed]", &Row::FrgnServRed),
    Currency("[DisabExemp]", &Row::DisabExemp),
    Currency("[AccTaxContrib]", &Row::AccTaxContrib),
    Currency("[GenExemption]", &Row::GenExemption),
    Currency("[UKTaxDeducted]", &Row::UKTaxDeducted),
    Currency("[TravSubCost]", &Row::TravSubCost),
    Currency("[FixedDedExp]", &Row::FixedDedExp),
    Currency("[ProfFessSubs]", &Row::ProfFessSubs),
    Currency("[OtherExp]", &Row::OtherExp),
    Bool("[TravAndSubs]", &Row::TravAndSubs),
    Currency("[UTaxFrgnEarn]", &Row::UTaxFrgnEarn),
    Currency("[FrgnEarnDed]", &Row::FrgnEarnDed),
    Currency("[FrgnTaxDed]", &Row::FrgnTaxDed),
    Text("[TaxReturnNotes]", &Row::TaxReturnNotes),
    Long("[OrderingNo]", &Row::OrderingNo),
    Working(&Row::Box1_30A),
    Working(&Row::Box1_39),
    Working(&Row::Box1_39A),
    Working(&Row::Box1_24),
    Working(&Row::Box1_25),
    Working(&Row::Box1_26),
    Working(&Row::Box1_27),
    Working(&Row::Box1_28),
    Working(&Row::Box1_29),
    Working(&Row::Box1_30),
};

constexpr RowLayout kLayout{"[Employ]", kMembers};

}  // namespace

CBrelEmploySet::CBrelEmploySet(CDaoDatabase* database) : CBrelDaoRecordset(database, kLayout) {
  // Called in the body because the base constructor runs before OCCUPATION and the other members
  // of this class have been constructed.
  ClearFields();
}
