/*
 * Stores a column's texts and settles which of them a read or write reaches: a lone value serves
 * every row, otherwise the parent's current row picks one. Names are reached through plain
 * pointers, which lead either to the caller's characters or to the member's own copies. Loading a
 * record always switches the member to copies.
 */
#include "import/member.h"

#include "import/collection.h"
#include "import/collection_text.h"
#include "platform/docview/class_library_exceptions.h"

CMember::CMember() = default;

CMember::CMember(const char* name, const char* typeName, int attribute, Ownership ownership,
                 NameStorage nameStorage)
    : m_attribute(attribute), m_ownership(ownership), m_nameStorage(nameStorage) {
  if (nameStorage == NameStorage::Copied) {
    if (name != nullptr) SetCopiedName(name);
    if (typeName != nullptr) SetCopiedTypeName(typeName);
  } else {
    m_name = name;
    m_typeName = typeName;
  }
}

CMember::~CMember() = default;

BOOL CMember::IsCollection() { return FALSE; }

int CMember::GetAttribute() { return m_attribute; }

const char* CMember::GetName() const { return m_name != nullptr ? m_name : ""; }

const char* CMember::GetTypeName() const { return m_typeName != nullptr ? m_typeName : ""; }

std::string CMember::GetValue() {
  if (m_values.size() == 1) return m_values.front();
  int row = m_parent != nullptr ? m_parent->m_currentRow : 0;
  // A negative row counts as past the end.
  auto index = static_cast<std::size_t>(static_cast<unsigned int>(row));
  return index < m_values.size() ? m_values[index] : std::string();
}

void CMember::SetValue(int value) { SetValue(std::to_string(value)); }

void CMember::SetValue(std::string_view text) {
  if (m_values.empty()) {
    // A parent without rows gets its first one with the first value; a count already above 0 is
    // kept.
    if (m_parent != nullptr && m_parent->m_rowCount == 0) m_parent->m_rowCount = 1;
    m_values.resize(1);
  }
  // A single value stands for every row and stays single.
  if (m_values.size() == 1) {
    m_values.front() = text;
    return;
  }
  int row = m_parent != nullptr ? m_parent->m_currentRow : 0;
  auto held = static_cast<long long>(m_values.size());
  // Grows only as far as the row being written, while fewer values are held than the parent has
  // rows. With 2 values, 5 rows and current row 3, the vector grows to 4 and row 2 stays empty.
  if (m_parent != nullptr && held < m_parent->m_rowCount && row >= held - 1) {
    m_values.resize(static_cast<std::size_t>(row) + 1);
  }
  if (row < 0 || static_cast<std::size_t>(row) >= m_values.size()) {
    throw CInvalidArgException("No value of member " + std::string(GetName()) + " at row " +
                               std::to_string(row));
  }
  m_values[static_cast<std::size_t>(row)] = text;
}

void CMember::Serialize(std::string& text, SerializeDirection direction, CollectionHeader) {
  if (direction == SerializeDirection::Store) return StoreRecord(text);
  collection_text::Reader reader(text);
  collection_text::ConsumeOnExit consume(text, reader);
  LoadNameAndAttribute(reader);
}

void CMember::StoreRecord(std::string& text) const {
  collection_text::AppendText(text, GetTypeName());
  collection_text::AppendText(text, GetName());
  collection_text::AppendNumber(text, m_attribute);
}

void CMember::LoadNameAndAttribute(collection_text::Reader& reader) {
  m_nameStorage = NameStorage::Copied;
  // Compares addresses, not texts: a type name still borrowed from a caller is copied, one that
  // already points at the copy is left alone.
  if (m_typeName != nullptr && m_typeName != m_typeNameCopy.c_str()) SetCopiedTypeName(m_typeName);
  SetCopiedName(reader.ReadText("CMember"));
  m_attribute = static_cast<int>(reader.ReadNumber());
}

void CMember::SetCopiedName(std::string name) {
  m_nameCopy = std::move(name);
  // Assigning to the string can move its characters, so the pointer must be taken again after each
  // change.
  m_name = m_nameCopy.c_str();
}

void CMember::SetCopiedTypeName(std::string typeName) {
  m_typeNameCopy = std::move(typeName);
  m_typeName = m_typeNameCopy.c_str();
}
