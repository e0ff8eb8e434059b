#pragma once
// The base of the 32 record-set classes of the professional database. Each class
// describes its members in one constant table (row_layout.h); this base walks that
// table to clear, bind and copy them, so that a class holds only its members.
//
// An object made on no database is a row image: the Return data holds such rows and
// never opens them. Made on an open database it is a record set over its table.

#include <string>

#include "platform/dao/recordset.h"

namespace recordsets {
struct RowLayout;
}

class CBrelDaoRecordset : public CDaoRecordset {
 public:
  // Sets every member, columns and working members alike, to its default.
  void ClearFields();
  // Copies every member of a row image of the same class into this one, as the
  // database writer does before it stores a row. Throws std::invalid_argument for a
  // row of another class.
  void CopyFieldsFrom(const CBrelDaoRecordset& image);
  // Copies the bound columns only, as a row about to be stored takes them: its working
  // members keep their defaults, which the duplicate checks compare. Throws
  // std::invalid_argument for a row of another class.
  void CopyColumnsFrom(const CBrelDaoRecordset& image);

  // Stores the row that AddNew began, with ID = keyBase + offset. When that key is
  // taken, tries again with a fresh offset from rand() (0 to 32767; the caller seeds
  // it), up to 1000 tries in all, and returns the offset of the try that stored the
  // row. A failure that another key cannot cure is rethrown at once. After the last
  // taken key the engine's description is shown in a message box and the
  // CDaoException is rethrown; the set then stays in AddNew.
  LONG UpdateWithKeyRetry(LONG offset, LONG keyBase);

  // ProfessionalDataPath() + "/Brelwin.mdb".
  std::string GetDefaultDBName() override;
  // The table in brackets, "[Client]".
  std::string GetDefaultSQL() override;
  // Binds every column in order, texts with room for 255 characters, each with the
  // field cache enabled.
  void DoFieldExchange(CDaoFieldExchange* pFX) override;

  const recordsets::RowLayout& Layout() const { return m_layout; }

  // The row key. 21 of the classes bind it to [ID]; the others leave it 0.
  LONG ID = 0;

 protected:
  // A derived constructor calls ClearFields once its members exist.
  CBrelDaoRecordset(CDaoDatabase* database, const recordsets::RowLayout& layout);

 private:
  void RequireSameClass(const CBrelDaoRecordset& image) const;

  const recordsets::RowLayout& m_layout;
};
