#include "script/collection_table.h"

#include "script/error_code.h"
#include "script/value_slot.h"

namespace Tolk {

std::int64_t CCollectionTable::Value(const CHandlerBinding& binding, AbsObject* object) {
  Entry*& entry = liveEntries_[&binding][object];
  if (!entry) entry = &entries_.emplace_back(Entry{object, &binding});
  return SlotFromPointer(entry);
}

void CCollectionTable::Release(const CHandlerBinding& binding) {
  const auto released = liveEntries_.find(&binding);
  if (released == liveEntries_.end()) return;
  for (const auto& [object, entry] : released->second) entry->binding = nullptr;
  liveEntries_.erase(released);
}

const CCollectionTable::Entry* CCollectionTable::LiveEntry(std::int64_t value) {
  const auto* entry = PointerFromSlot<const Entry>(value);
  if (entry && !entry->binding) throw kHandlerNotLoaded;
  return entry;
}

AbsObject* CCollectionTable::ObjectOrNull(std::int64_t value) {
  const Entry* entry = LiveEntry(value);
  return entry ? entry->object : nullptr;
}

AbsObject& CCollectionTable::Object(std::int64_t value) {
  AbsObject* object = ObjectOrNull(value);
  if (!object) throw kNullCollection;
  return *object;
}

const CHandlerBinding& CCollectionTable::Binding(std::int64_t value) {
  const Entry* entry = LiveEntry(value);
  if (!entry) throw kNullCollection;
  return *entry->binding;
}

}  // namespace Tolk
