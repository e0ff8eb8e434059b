/*
 * Keeps at most one transaction open at a time, one per client. Begin opens it, Written marks that
 * something was stored in it, and Commit or RollBackOpenClient closes it. The pointer `open_`
 * doubles as the sign that a client is open, so closing when none is does nothing.
 */
#include "import/import_clients.h"

#include "platform/dao/database.h"
#include "platform/win/presenter.h"

std::string ImportStoppedMessage(const std::string& cause, int clientsStored) {
  const std::string stored = clientsStored == 1 ? "1 client was stored"
                                                : std::to_string(clientsStored) +
                                                      " clients were stored";
  return "The import stopped: the database could not be written (" + cause + ").\r\n" + stored +
         ", each whole; the client being imported and the rest of the file were not.";
}

ImportClients::~ImportClients() { RollBackOpenClient(); }

void ImportClients::Begin(CDaoDatabase& database) {
  if (open_ != nullptr) return;
  database.BeginTrans();
  open_ = &database;
}

void ImportClients::Commit() {
  if (open_ == nullptr) return;
  try {
    open_->CommitTrans();
  } catch (const CDaoException& error) {
    // `open_` is still set here, so Fail rolls the refused client back before it shows the count,
    // which leaves that client out.
    Fail(error);
    return;
  }
  open_ = nullptr;
  if (written_) ++stored_;
  written_ = false;
}

void ImportClients::Fail(const CDaoException& error) {
  RollBackOpenClient();
  if (failed_) return;
  failed_ = true;
  AfxMessageBox(ImportStoppedMessage(error.Description(), stored_).c_str(), MB_OK);
}

void ImportClients::RollBackOpenClient() {
  if (open_ == nullptr) return;
  CDaoDatabase& database = *open_;
  // Cleared before the rollback is tried, so that one that throws still leaves no client open.
  open_ = nullptr;
  written_ = false;
  try {
    database.Rollback();
  } catch (const CDaoException&) {
    // A rollback the engine cannot make now is made from its journal when the file is
    // next opened; the client is not stored either way.
  }
}
