/*
 * Holds members as columns with one value per row, moves a row cursor over them, and turns the
 * whole into one line of text and back. The cursor is shared state: storing and loading step it
 * row by row, because a member's GetValue and SetValue take no row number. A nested collection is
 * a member whose body, rows included, stands inside its parent's member list, so loading recurses
 * with one reader before the outer rows are read.
 */
#include "import/collection.h"

#include <strings.h>

#include "import/collection_text.h"
#include "platform/docview/class_library_exceptions.h"
#include "platform/win/presenter.h"

namespace {

constexpr char kCollectionType[] = "Collection";
constexpr char kHeaderWord[] = "Col:Ver";
constexpr int kTextVersion = 102;

}  // namespace

CCollection::CCollection()
    : CMember(nullptr, kCollectionType, 0, Ownership::OwnedByParent, NameStorage::Borrowed) {}

CCollection::CCollection(const char* name, Ownership ownership, NameStorage nameStorage)
    : CMember(name, kCollectionType, 0, ownership, nameStorage) {}

CCollection::~CCollection() {
  for (CMember* member : m_members) {
    if (member->GetOwnership() == Ownership::NotOwned) member->m_parent = nullptr;
  }
  // m_ownedMembers destroys the rest.
}

BOOL CCollection::IsCollection() { return TRUE; }

int CCollection::GetMemberCount() { return static_cast<int>(m_members.size()); }

int CCollection::Sort(LONG, LONG) {
  return MessageBoxA(nullptr, "Cannot sort with this collection type", "Error", MB_OK);
}

CMember* CCollection::GetMember(int index) {
  if (index < 0) throw CInvalidArgException("Negative member index " + std::to_string(index));
  return static_cast<std::size_t>(index) < m_members.size()
             ? m_members[static_cast<std::size_t>(index)]
             : nullptr;
}

CMember* CCollection::FindMember(const char* name) {
  for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
    if (strcasecmp(member->GetName(), name != nullptr ? name : "") == 0) return member;
  }
  return nullptr;
}

CMember* CCollection::GetKeyMember() {
  return KeyName.empty() ? nullptr : FindMember(KeyName.c_str());
}

void CCollection::OnMove() {}

// Tests the upper end only: with 3 rows the cursor is at the end from 3 on, while -1, reached by
// MovePrev from row 0, does not count as the end.
BOOL CCollection::IsEOF() { return m_currentRow >= m_rowCount; }

void CCollection::MoveFirst() {
  m_currentRow = 0;
  OnMove();
}

void CCollection::MoveNext() {
  ++m_currentRow;
  OnMove();
}

void CCollection::MovePrev() {
  --m_currentRow;
  OnMove();
}

void CCollection::MoveTo(int index) {
  m_currentRow = index;
  OnMove();
}

void CCollection::AddRow() {
  ++m_rowCount;
  for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
    // Resized to the row count rather than grown by one, so a member added when 2 rows existed
    // goes from no values to 3 and stays level with the others.
    member->m_values.resize(static_cast<std::size_t>(m_rowCount));
  }
}

void CCollection::DeleteRow() {
  // Every member is checked first, so that a refused delete leaves all rows whole.
  for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
    if (m_currentRow < 0 || static_cast<std::size_t>(m_currentRow) >= member->m_values.size()) {
      throw CInvalidArgException("No value of member " + std::string(member->GetName()) +
                                 " at row " + std::to_string(m_currentRow));
    }
  }
  for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
    member->m_values.erase(member->m_values.begin() + m_currentRow);
  }
  // The cursor keeps its number: after deleting row 1 of 3 it stands on the former row 2, and
  // after deleting the last row IsEOF is true.
  --m_rowCount;
}

BOOL CCollection::AlwaysTrue() { return TRUE; }

void CCollection::AddMember(CMember* member) {
  m_members.push_back(member);
  if (member->GetOwnership() == Ownership::OwnedByParent) m_ownedMembers.emplace_back(member);
  member->m_parent = this;
}

void CCollection::Serialize(std::string& text, SerializeDirection direction,
                            CollectionHeader header) {
  if (direction == SerializeDirection::Store) {
    if (header == CollectionHeader::With) text = kHeaderWord + std::to_string(kTextVersion) + ",";
    return StoreBody(text);
  }
  collection_text::Reader reader(text);
  // The reader looks into the text itself, so nothing may be erased until reading ends. Declared
  // after the reader, this object is destroyed first, while the reader can still tell how much was
  // consumed.
  collection_text::ConsumeOnExit consume(text, reader);
  if (header == CollectionHeader::With) {
    std::string_view rest = reader.Rest();
    constexpr std::size_t kWordLength = sizeof kHeaderWord - 1;
    if (rest.size() < kWordLength || strncasecmp(rest.data(), kHeaderWord, kWordLength) != 0) {
      throw CArchiveException(CArchiveException::badSchema, "CCollection");
    }
    // The version is not compared: every version reads alike.
    std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
      throw CArchiveException(CArchiveException::badIndex, "CCollection");
    }
    reader.Skip(comma + 1);
    // Read here because LoadBody starts after the type name: for a nested collection LoadMembers
    // has already taken it to choose the class.
    SetCopiedTypeName(reader.ReadText("CCollection"));
  }
  LoadBody(reader);
}

void CCollection::StoreBody(std::string& text) {
  StoreRecord(text);
  collection_text::AppendNumber(text, GetMemberCount());
  long rows = 0;
  // Counted through the virtual moves instead of taken from m_rowCount, so a derived class with
  // its own row handling stores the number of rows that the value loop below will walk.
  for (MoveFirst(); !IsEOF(); MoveNext()) ++rows;
  MoveFirst();
  collection_text::AppendNumber(text, rows);
  CMember* key = GetKeyMember();
  collection_text::AppendText(text, key != nullptr ? key->GetName() : "");
  for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
    member->Serialize(text, SerializeDirection::Store, CollectionHeader::Without);
  }
  for (MoveFirst(); !IsEOF(); MoveNext()) {
    for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
      // A nested collection has already stored its own rows with its record, so it gives no value
      // here; LoadRows skips the same members, which keeps the two in step.
      if (!member->IsCollection()) collection_text::AppendText(text, member->GetValue());
    }
  }
  MoveFirst();
}

void CCollection::LoadBody(collection_text::Reader& reader) {
  LoadNameAndAttribute(reader);
  long memberCount = reader.ReadNumber();
  long rowCount = reader.ReadNumber();
  // Each member takes a record of its own in the text; room for the row values is
  // checked member by member, before any is made.
  if (memberCount < 0 || rowCount < 0) {
    throw CArchiveException(CArchiveException::badIndex, "CCollection");
  }
  reader.RequireRest(memberCount, "CCollection");
  KeyName = reader.ReadText("CCollection");
  long long plainMembers = LoadMembers(reader, memberCount, rowCount);
  // Rows without a plain value take no text, but walking them still takes time.
  if (plainMembers == 0) reader.ClaimUnbackedValues(rowCount, "CCollection");
  // Taken only once checked, so that a collection left by a failed read never claims
  // rows that it could not hold.
  m_rowCount = static_cast<int>(rowCount);
  LoadRows(reader, rowCount);
}

long long CCollection::LoadMembers(collection_text::Reader& reader, long memberCount,
                                   long rowCount) {
  long long plainMembers = 0;
  for (long i = 0; i < memberCount; ++i) {
    std::string typeName = reader.ReadText("CCollection");
    if (strcasecmp(typeName.c_str(), kCollectionType) == 0) {
      auto collection = std::make_unique<CCollection>();
      collection->SetCopiedTypeName(std::move(typeName));
      CCollection& nested = *collection;
      // Handed over before its body is read, so that a failed read leaves it owned by this
      // collection with what it had got.
      AddMember(collection.release());
      nested.LoadBody(reader);
      // Its slots in this collection's rows are separate from its own rows and have no text, so
      // they are drawn from the reader's allowance.
      reader.ClaimUnbackedValues(rowCount, "CCollection");
      nested.m_values.resize(static_cast<std::size_t>(rowCount));
    } else {
      auto plain = std::make_unique<CMember>();
      plain->SetCopiedTypeName(std::move(typeName));
      CMember& member = *plain;
      AddMember(plain.release());
      member.LoadNameAndAttribute(reader);
      // The rows that follow hold a value of this member and of those before it.
      reader.RequireRest(collection_text::kShortestValue * rowCount * ++plainMembers,
                         "CCollection");
      // Reached only when the text can hold the values: with 10 rows, the second plain member
      // needs 3 * 10 * 2 = 60 characters left before its 10 slots are made.
      member.m_values.resize(static_cast<std::size_t>(rowCount));
    }
  }
  return plainMembers;
}

void CCollection::LoadRows(collection_text::Reader& reader, long rowCount) {
  m_currentRow = 0;
  for (long row = 0; row < rowCount; ++row) {
    for (CCollectionIterator it(*this); CMember* member = it.Current(); it.Advance()) {
      if (!member->IsCollection()) member->SetValue(reader.ReadText("CCollection"));
    }
    // Stepped directly, without OnMove. After the last row the cursor equals rowCount, so IsEOF is
    // true after a load and MoveFirst must come before the values are walked.
    ++m_currentRow;
  }
}

CCollectionIterator::CCollectionIterator(CCollection& collection)
    : m_collection(collection), m_current(collection.GetMember(0)) {}

void CCollectionIterator::Advance() { m_current = m_collection.GetMember(++m_count); }
