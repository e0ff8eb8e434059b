#pragma once
// The clients of one import, each stored in a transaction of its own, so that a client
// is in the database whole or not at all, whatever becomes of the process; and the end
// of the import when the database itself fails.

#include <string>

class CDaoDatabase;
class CDaoException;

// What the user reads when the database failed in the middle of an import.
std::string ImportStoppedMessage(const std::string& cause, int clientsStored);

class ImportClients {
 public:
  ImportClients() = default;
  // A client still open is rolled back.
  ~ImportClients();
  ImportClients(const ImportClients&) = delete;
  ImportClients& operator=(const ImportClients&) = delete;

  // The client being written: its transaction on `database` begins unless it is open.
  void Begin(CDaoDatabase& database);
  // Something of the open client was written; until then it counts for nothing.
  void Written() { written_ = true; }
  // The client is complete: committed, and counted when something of it was written.
  // Nothing happens when none is open. A commit that the database refuses ends the import as Fail does.
  void Commit();
  // The database failed: the open client is dropped and, the first time only, the
  // failure is shown with the number of clients stored. Nothing is written afterwards.
  void Fail(const CDaoException& error);
  // The open client is dropped: what was written of it is rolled back, uncounted, and
  // the import goes on with the next.
  void RollBackOpenClient();

  bool Failed() const { return failed_; }
  int Stored() const { return stored_; }

 private:
  CDaoDatabase* open_ = nullptr;  // the database of the open client; null when none is
  bool written_ = false;
  int stored_ = 0;
  bool failed_ = false;
};
