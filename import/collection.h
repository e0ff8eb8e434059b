#pragma once
// A collection of named members arranged in rows, with a one-line text form:
//   Col:Ver102,<record>,<member count>,<row count>,<key name>,<members...>,<rows...>
// where a text is written as its length, a comma, its bytes and a comma, and a number
// as decimal and a comma. Members may themselves be collections.

#include <memory>
#include <string>
#include <vector>

#include "import/member.h"

class CCollection : public CMember {
 public:
  // Type name "Collection", no name, owned by its parent.
  CCollection();
  CCollection(const char* name, Ownership ownership, NameStorage nameStorage);
  // Destroys the members it owns; the others only lose their parent.
  ~CCollection() override;

  BOOL IsCollection() override;
  // Storing with the header replaces `text` with the whole text form; without it, the
  // collection's body is appended (that is how a nested collection stores). Loading
  // with the header first checks and removes it. Malformed text throws
  // CArchiveException (badSchema for a wrong header, badIndex otherwise); what was read
  // before the failure stays in the collection.
  void Serialize(std::string& text, SerializeDirection direction, CollectionHeader header) override;

  virtual int GetMemberCount();
  // Sorts nothing: tells the user that this collection cannot sort and gives the
  // message box's answer. The arguments are not used.
  virtual int Sort(LONG first, LONG second);
  // Null at or past the end; a negative index throws CInvalidArgException.
  virtual CMember* GetMember(int index);
  // The first member of that name, compared without regard to case; null when none.
  virtual CMember* FindMember(const char* name);
  // Null while KeyName is empty.
  virtual CMember* GetKeyMember();
  // Called after every move of the row cursor.
  virtual void OnMove();
  virtual BOOL IsEOF();
  // The moves test no bound.
  virtual void MoveFirst();
  virtual void MoveNext();
  virtual void MovePrev();
  virtual void MoveTo(int index);
  // One more row: every member gets an empty value for it. The cursor stays.
  virtual void AddRow();
  // Removes the current row's value from every member, then one row. Throws
  // CInvalidArgException, changing nothing, when a member holds no value there.
  virtual void DeleteRow();
  virtual BOOL AlwaysTrue();

  // Makes this collection the member's parent and appends it.
  void AddMember(CMember* member);

  int GetRowCount() const { return m_rowCount; }
  int GetCurrentRow() const { return m_currentRow; }

  std::string KeyName;

 private:
  friend class CMember;

  void StoreBody(std::string& text);
  void LoadBody(collection_text::Reader& reader);
  // Gives how many of the members read are plain.
  long long LoadMembers(collection_text::Reader& reader, long memberCount, long rowCount);
  void LoadRows(collection_text::Reader& reader, long rowCount);

  std::vector<CMember*> m_members;  // in insertion order
  std::vector<std::unique_ptr<CMember>> m_ownedMembers;
  int m_currentRow = 0;
  int m_rowCount = 0;
};

// Walks a collection's members in order:
//   for (CCollectionIterator it(collection); CMember* member = it.Current(); it.Advance())
class CCollectionIterator {
 public:
  explicit CCollectionIterator(CCollection& collection);
  // Null once the walk is past the last member.
  CMember* Current() const { return m_current; }
  void Advance();

 private:
  CCollection& m_collection;
  CMember* m_current;
  int m_count = 0;
};
