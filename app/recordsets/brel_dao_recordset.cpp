/*
 * Serves the derived record sets from the RowLayout their constructors pass in: clearing, copying,
 * binding and the default table name all read that one table. To store a new row, the caller runs
 * AddNew, fills the members, then calls UpdateWithKeyRetry, which sets ID and repeats Update until
 * a key is free or the tries run out.
 */
#include "app/recordsets/brel_dao_recordset.h"

#include <cstdlib>
#include <stdexcept>

#include "app/recordsets/professional_data_path.h"
#include "app/recordsets/row_layout.h"
#include "platform/win/presenter.h"

namespace {

constexpr int kKeyTries = 1000;
// The offsets stay in the range the writer's key bases were spaced for, whatever the
// C library's RAND_MAX.
constexpr int kOffsetLimit = 32768;

// Wraps instead of overflowing; a key base near the top of the range is the caller's fault.
LONG KeyOf(LONG keyBase, LONG offset) {
  // With a 32-bit LONG, 2147483647 + 1 is summed in 64 bits as 2147483648 and narrows to
  // -2147483648.
  return static_cast<LONG>(static_cast<LONGLONG>(keyBase) + offset);
}

void ShowKeyFailure(const CDaoException& error) {
  const std::string& description = error.Description();
  AfxMessageBox(description.empty()
                    ? "Unable to store the record: every key tried is already in use."
                    : description.c_str(),
                MB_OK);
}

}  // namespace

CBrelDaoRecordset::CBrelDaoRecordset(CDaoDatabase* database, const recordsets::RowLayout& layout)
    : CDaoRecordset(database), m_layout(layout) {
  // Must equal the number of bindings DoFieldExchange makes, hence the same BindEach there.
  m_nFields = recordsets::CountColumns(layout, recordsets::ColumnRepeats::BindEach);
  m_nDefaultType = dbOpenDynaset;
}

void CBrelDaoRecordset::ClearFields() { recordsets::ClearMembers(*this, m_layout); }

void CBrelDaoRecordset::CopyFieldsFrom(const CBrelDaoRecordset& image) {
  RequireSameClass(image);
  recordsets::CopyMembers(*this, image, m_layout);
}

void CBrelDaoRecordset::CopyColumnsFrom(const CBrelDaoRecordset& image) {
  RequireSameClass(image);
  recordsets::CopyColumns(*this, image, m_layout);
}

void CBrelDaoRecordset::RequireSameClass(const CBrelDaoRecordset& image) const {
  // Addresses are compared, not contents: the member pointers in a layout fit only its own class.
  if (&image.m_layout != &m_layout) {
    throw std::invalid_argument("A row image of " + std::string(image.m_layout.table) +
                                " cannot fill a row of " + m_layout.table + ".");
  }
}

LONG CBrelDaoRecordset::UpdateWithKeyRetry(LONG offset, LONG keyBase) {
  for (int tries = 1;; ++tries) {
    // The caller's offset goes first. With keyBase 65536 and offset 5 the key is 65541; if that is
    // taken and rand() gives 40000, the offset becomes 40000 % 32768 = 7232 and the key 72768.
    ID = KeyOf(keyBase, offset);
    try {
      Update();
      return offset;
    } catch (const CDaoException& error) {
      // Only a taken key is cured by another key.
      if (!error.IsKeyViolation()) throw;
      if (tries == kKeyTries) {
        ShowKeyFailure(error);
        throw;
      }
      offset = std::rand() % kOffsetLimit;
    }
  }
}

std::string CBrelDaoRecordset::GetDefaultDBName() {
  return ProfessionalDataPath() + "/Brelwin.mdb";
}

std::string CBrelDaoRecordset::GetDefaultSQL() { return m_layout.table; }

void CBrelDaoRecordset::DoFieldExchange(CDaoFieldExchange* pFX) {
  recordsets::ExchangeColumns(*this, m_layout, pFX, recordsets::ColumnRepeats::BindEach);
}
