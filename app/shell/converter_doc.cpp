#include "app/shell/converter_doc.h"

#include "app/recordsets/client_set.h"
#include "app/shell/document_automation.h"
#include "platform/dao/database.h"
#include "platform/win/presenter.h"

#include <new>

namespace {

constexpr char kDatabaseConnectFailed[] =
    "Error in connecting to Corvantis Pro database.\nPlease ensure that Corvantis Pro is not "
    "running.";

}  // namespace

CBrelConverterDoc::CBrelConverterDoc() : automation_(NewDocumentAutomation()) {
  ConnectDatabase();
}

// The client set goes before the database it was made on (members die in reverse order).
CBrelConverterDoc::~CBrelConverterDoc() = default;

void CBrelConverterDoc::ConnectDatabase() {
  DocumentClientSet.reset();
  try {
    DocumentDatabase = std::make_unique<CDaoDatabase>();
  } catch (const std::bad_alloc&) {
    AfxMessageBox(kDatabaseConnectFailed, MB_OK);
    DocumentDatabase.reset();
  }
}
