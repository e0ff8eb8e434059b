#pragma once
// CCollectionTable, the collections a machine has handed to its scripts. A Collection
// value points at one of its entries, which ties the handler's object to the binding
// that made it. A script may keep a collection after freeing its handler, whose
// library may be unloaded by then, so every use checks the binding before it touches
// the object.

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "script/abs_layer.h"

namespace Tolk {

class CHandlerBinding;

class CCollectionTable {
 public:
  // The value of `object` made by `binding`; the same value each time, so that a
  // loop that walks down a path over and over does not grow the table.
  std::int64_t Value(const CHandlerBinding& binding, AbsObject* object);
  // Every collection of `binding` fails with kHandlerNotLoaded from now on; called
  // before the binding is freed.
  void Release(const CHandlerBinding& binding);

  // The object of a Collection value: kNullCollection for the null value,
  // kHandlerNotLoaded once its binding has been released.
  static AbsObject& Object(std::int64_t value);
  // The same, but null for the null value.
  static AbsObject* ObjectOrNull(std::int64_t value);
  // The binding that made the collection, checked as Object checks.
  static const CHandlerBinding& Binding(std::int64_t value);

 private:
  struct Entry {
    AbsObject* object;
    const CHandlerBinding* binding;  // null once released
  };
  static const Entry* LiveEntry(std::int64_t value);

  // Values point at the entries, so they never move; a released one stays for the
  // values a script still holds.
  std::deque<Entry> entries_;
  std::unordered_map<const CHandlerBinding*, std::unordered_map<const AbsObject*, Entry*>>
      liveEntries_;
};

}  // namespace Tolk
