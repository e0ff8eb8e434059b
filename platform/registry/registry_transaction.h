#pragma once
// Registry writes that belong together. While a RegistryTransaction lives on a thread,
// the registry calls that thread makes share one transaction per hive: the first call
// that writes to a hive opens it, later calls on that hive join it, and the outermost
// RegistryTransaction commits it when it ends. They nest; an inner one only joins.
//
// Other threads and processes see all the writes or none of them, and wait for the hive
// meanwhile, as long as any call waits for a lock (5 s): keep one open across registry
// work only, never across a dialog, a message box or the network. A call whose failure
// is its own (a missing key, a refused name, a value too large) undoes its own changes
// only, as it would alone, reports its error, and the group goes on. A failure that
// ends the hive's transaction (a full disk, an I/O error, a lock wait run out) fails the
// group on that hive: nothing of the group is stored there, and every later call on that
// hive, and Commit, gives that error at once. The calls' success says only that the
// values are in the transaction: Commit says whether they reached the files. An end
// without Commit still commits, even when an exception reaches it (every call that
// succeeded meant its value to stay), but has no one to tell of a failure. RegistryReset
// must not be called while one is open on the calling thread.

#include "platform/win/types.h"

#include <cstdint>

class RegistryTransaction {
 public:
  RegistryTransaction();
  ~RegistryTransaction();
  RegistryTransaction(const RegistryTransaction&) = delete;
  RegistryTransaction& operator=(const RegistryTransaction&) = delete;

  // Commits the writes so far and gives ERROR_SUCCESS, or the first failure of a hive
  // where the group failed or its commit did (ERROR_DISK_FULL, ERROR_SHARING_VIOLATION...),
  // with nothing of the group stored on that hive; the other hives are committed. Inside
  // another RegistryTransaction it gives ERROR_SUCCESS and leaves the writes to the
  // outermost one, whose Commit tells.
  LONG Commit();
  // In place of Commit, for work that stores all of its values or none: undoes the
  // writes so far on every hive. Inside another RegistryTransaction it leaves them to
  // the outermost one, as Commit does.
  void Abandon();
};

// Transactions that could write, committed by this process on any hive so far: what a
// piece of work costs the store, whatever it changed.
std::uint64_t RegistryCommitCount();
