#pragma once
// CCollectionTable, the collections a machine has handed to its scripts. A Collection
// value names one of its entries, which ties the handler's object to the binding
// that made it. A script may copy a collection into other variables and arguments,
// and keep it after freeing it or its handler, so every use goes through the entry:
// freeing the collection ends the entry for every copy at once, and freeing the
// handler, whose library may be unloaded by then, ends all of its entries.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/abs_layer.h"

namespace Tolk {

class CHandlerBinding;

class CCollectionTable {
 public:
  // A collection that `binding` has just loaded. Each load gets a value of its own,
  // even when the handler hands out an address it gave before, as it will once it
  // has freed the first.
  std::int64_t Add(const CHandlerBinding& binding, AbsObject* object);
  // The value of `object`, found by a path below the collection `parent`: the same
  // value each time, so that a loop that walks down a path does not grow the table.
  std::int64_t AddFound(std::int64_t parent, AbsObject* object);
  // Ends the collection, and what was found below it, for every copy of its value:
  // each reads as the null collection from now on. Returns the object for the
  // handler to destroy; checked as Object checks, so it is returned only once.
  AbsObject& Free(std::int64_t value);
  // Every collection of `binding` fails with kHandlerNotLoaded from now on; called
  // before the binding is freed.
  void Release(const CHandlerBinding& binding);

  // The object of a Collection value: kNullCollection for the null value and for
  // a freed collection, kHandlerNotLoaded once its binding has been released.
  AbsObject& Object(std::int64_t value) const;
  // The same, but null for the null value and for a freed collection.
  AbsObject* ObjectOrNull(std::int64_t value) const;

 private:
  static constexpr std::uint32_t kNoEntry = UINT32_MAX;
  struct Entry {
    AbsObject* object = nullptr;
    const CHandlerBinding* binding = nullptr;  // null once released
    // Counts the entry's lives: a value names an entry and the life it was made in.
    std::uint32_t generation = 0;
    std::uint32_t parent = kNoEntry;  // the entry it was found below
    std::unordered_map<const AbsObject*, std::uint32_t> found;  // indices found below
  };

  // The entry that the value names in its present life; kNoEntry for the null
  // value and for a freed collection. kHandlerNotLoaded once its binding is released.
  std::uint32_t IndexOf(std::int64_t value) const;
  // The same, but kNullCollection instead of kNoEntry.
  std::uint32_t LiveIndex(std::int64_t value) const;
  std::int64_t ValueOf(std::uint32_t index) const;
  std::uint32_t NewEntry(const CHandlerBinding& binding, AbsObject* object, std::uint32_t parent);
  // Frees the entry and, first, every entry found below it.
  void FreeEntry(std::uint32_t index);

  std::vector<Entry> entries_;
  // Freed entries, for new lives. An entry of a released binding is not among them:
  // it stays as it is, so that its values go on failing with kHandlerNotLoaded.
  std::vector<std::uint32_t> freeIndices_;
  std::unordered_map<const CHandlerBinding*, std::unordered_set<std::uint32_t>> bindingEntries_;
};

}  // namespace Tolk
