#pragma once
// A member of a collection: one named column of text values, one value per row of the
// collection that holds it, or a single value that stands for every row. CCollection
// (collection.h) derives from it, so collections nest.

#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

class CCollection;

namespace collection_text {
class Reader;
}

// Whether the collection a member is added to destroys it with itself, or only lets go.
enum class Ownership { OwnedByParent, NotOwned };
// Whether a member keeps copies of its name and type name, or points at the caller's.
enum class NameStorage { Copied, Borrowed };

enum class SerializeDirection { Load, Store };
enum class CollectionHeader { Without, With };

class CMember {
 public:
  // No name or type name, no parent, attribute 0, owned by its parent, names borrowed.
  CMember();
  CMember(const char* name, const char* typeName, int attribute, Ownership ownership,
          NameStorage nameStorage);
  CMember(const CMember&) = delete;
  CMember& operator=(const CMember&) = delete;

  virtual BOOL IsCollection();
  virtual int GetAttribute();
  // The value of the parent collection's current row; the single value whatever the
  // row; empty text past the last value. A member in no collection reads row 0.
  virtual std::string GetValue();
  // Stores the number as decimal text, as SetValue(text).
  virtual void SetValue(int value);
  // Replaces the single value, or the value of the parent's current row. Throws
  // CInvalidArgException when that row is negative or past the member's values.
  virtual void SetValue(std::string_view text);
  // Appends the member's record to `text`, or reads its name and attribute from the
  // front of `text` and removes what it read (the type name is read by the parent).
  // Throws CArchiveException for malformed text. The header choice is the
  // collection's; a plain member ignores it.
  virtual void Serialize(std::string& text, SerializeDirection direction, CollectionHeader header);
  virtual ~CMember();

  // "" while the member has none.
  const char* GetName() const;
  const char* GetTypeName() const;
  CCollection* GetParent() const { return m_parent; }
  Ownership GetOwnership() const { return m_ownership; }
  NameStorage GetNameStorage() const { return m_nameStorage; }

 protected:
  void LoadNameAndAttribute(collection_text::Reader& reader);
  void StoreRecord(std::string& text) const;

 private:
  friend class CCollection;

  // Loading keeps copies of every name it reads.
  void SetCopiedName(std::string name);
  void SetCopiedTypeName(std::string typeName);

  const char* m_name = nullptr;
  const char* m_typeName = nullptr;
  std::string m_nameCopy;  // m_name points here when the names are copied
  std::string m_typeNameCopy;
  std::vector<std::string> m_values;
  CCollection* m_parent = nullptr;
  int m_attribute = 0;
  Ownership m_ownership = Ownership::OwnedByParent;
  NameStorage m_nameStorage = NameStorage::Borrowed;
};
