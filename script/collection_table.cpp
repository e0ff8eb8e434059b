#include "script/collection_table.h"

#include "script/error_code.h"

namespace Tolk {

// A value is the entry's index + 1 in its low half, so that no value is the null
// one, and the entry's generation in its high half.
std::int64_t CCollectionTable::ValueOf(std::uint32_t index) const {
  const std::uint64_t generation = entries_[index].generation;
  return static_cast<std::int64_t>(generation << 32 | (std::uint64_t{index} + 1));
}

std::uint32_t CCollectionTable::IndexOf(std::int64_t value) const {
  const auto bits = static_cast<std::uint64_t>(value);
  // The null value's index wraps round, past every entry.
  const std::uint64_t index = (bits & UINT32_MAX) - 1;
  if (index >= entries_.size()) return kNoEntry;
  const Entry& entry = entries_[index];
  if (!entry.object || entry.generation != bits >> 32) return kNoEntry;
  if (!entry.binding) throw kHandlerNotLoaded;
  return static_cast<std::uint32_t>(index);
}

std::uint32_t CCollectionTable::LiveIndex(std::int64_t value) const {
  const std::uint32_t index = IndexOf(value);
  if (index == kNoEntry) throw kNullCollection;
  return index;
}

std::uint32_t CCollectionTable::NewEntry(const CHandlerBinding& binding, AbsObject* object,
                                         std::uint32_t parent) {
  std::uint32_t index;
  if (freeIndices_.empty()) {
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    index = freeIndices_.back();
    freeIndices_.pop_back();
  }
  Entry& entry = entries_[index];
  entry.object = object;
  entry.binding = &binding;
  entry.parent = parent;
  bindingEntries_[&binding].insert(index);
  return index;
}

std::int64_t CCollectionTable::Add(const CHandlerBinding& binding, AbsObject* object) {
  return ValueOf(NewEntry(binding, object, kNoEntry));
}

std::int64_t CCollectionTable::AddFound(std::int64_t parent, AbsObject* object) {
  const std::uint32_t parentIndex = LiveIndex(parent);
  const auto& found = entries_[parentIndex].found;
  if (const auto known = found.find(object); known != found.end()) return ValueOf(known->second);
  // A new entry may move the parent, so the parent is looked up again afterwards.
  const std::uint32_t index = NewEntry(*entries_[parentIndex].binding, object, parentIndex);
  entries_[parentIndex].found.emplace(object, index);
  return ValueOf(index);
}

AbsObject& CCollectionTable::Free(std::int64_t value) {
  const std::uint32_t index = LiveIndex(value);
  const Entry& entry = entries_[index];
  AbsObject& object = *entry.object;
  if (entry.parent != kNoEntry) entries_[entry.parent].found.erase(entry.object);
  FreeEntry(index);
  return object;
}

void CCollectionTable::FreeEntry(std::uint32_t index) {
  Entry& entry = entries_[index];
  for (const auto& [object, found] : entry.found) FreeEntry(found);
  bindingEntries_.find(entry.binding)->second.erase(index);
  const std::uint32_t generation = entry.generation + 1;
  entry = Entry{};
  entry.generation = generation;
  // An entry whose generations have run out is not lived in again: its next life
  // would share values with its first.
  if (generation != 0) freeIndices_.push_back(index);
}

void CCollectionTable::Release(const CHandlerBinding& binding) {
  const auto released = bindingEntries_.find(&binding);
  if (released == bindingEntries_.end()) return;
  for (const std::uint32_t index : released->second) {
    entries_[index].binding = nullptr;
    entries_[index].found.clear();
  }
  bindingEntries_.erase(released);
}

AbsObject* CCollectionTable::ObjectOrNull(std::int64_t value) const {
  const std::uint32_t index = IndexOf(value);
  return index == kNoEntry ? nullptr : entries_[index].object;
}

AbsObject& CCollectionTable::Object(std::int64_t value) const {
  AbsObject* object = ObjectOrNull(value);
  if (!object) throw kNullCollection;
  return *object;
}

}  // namespace Tolk
