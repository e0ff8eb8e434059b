#pragma once
// Registry writes that belong together. While a RegistryTransaction lives on a thread,
// the registry calls that thread makes share one transaction per hive: the first call
// that writes to a hive opens it, later calls on that hive join it, and the outermost
// RegistryTransaction commits it when it ends. They nest; an inner one only joins.
//
// Other threads and processes see all the writes or none of them, and wait for the hive
// meanwhile: keep one open across registry work only, never across a dialog, a message
// box or the network. A call that fails undoes its own changes only, as it would alone,
// and still reports its error. The end commits even when an exception reaches it: every
// call that succeeded meant its value to stay. RegistryReset must not be called while
// one is open on the calling thread.

#include <cstdint>

class RegistryTransaction {
 public:
  RegistryTransaction();
  ~RegistryTransaction();
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;
};

// Transactions that could write, committed by this process on any hive so far: what a
// piece of work costs the store, whatever it changed.
std::uint64_t RegistryCommitCount();
