// Imports a CSM report into a professional database from a process of its own, for the
// test that kills it part way:
//   csm_import_child DATABASE REPORT KILL_AT
// runs the program's CSM import command on DATABASE with REPORT chosen, and kills
// itself with SIGKILL as the database connection starts its KILL_AT-th statement (0:
// never). Prints "statements: N", N the number of statements the import ran.

#include <QApplication>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/recordsets/client_set.h"
#include "app/shell/converter_doc.h"
#include "app/tests/program_frame.h"
#include "platform/dao/database.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/recording_presenter.h"

namespace {

struct StatementCount {
  long long started = 0;
  long long killAt = 0;
};

int CountStatement(unsigned, void* context, void*, void*) {
  auto& count = *static_cast<StatementCount*>(context);
  if (++count.started == count.killAt) std::raise(SIGKILL);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: csm_import_child DATABASE REPORT KILL_AT\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  TempRegistry registry;
  RecordingPresenter presenter({argv[2]});
  SetPresenter(&presenter);
  FrameApp app;
  CBrelConverterView* view = OpenHiddenRecordView(app);
  if (view == nullptr) return 1;
  CDaoDatabase& database =
      *dynamic_cast<CBrelConverterDoc&>(*view->GetDocument()).DocumentDatabase;
  database.Open(argv[1]);
  StatementCount count{0, std::atoll(argv[3])};
  sqlite3_trace_v2(database.Connection(), SQLITE_TRACE_STMT, CountStatement, &count);
  {
    CBrelClientSet clients(&database);
    clients.Open();
    view->DatabaseClientSet = &clients;
    view->OnCmdMsg(ID_IMPORT_CSM_1998);
    view->DatabaseClientSet = nullptr;
  }
  database.Close();
  app.CloseAllDocuments();
  UnregisterClassA(kMainWindowClass, nullptr);
  SetPresenter(nullptr);
  std::printf("statements: %lld\n", count.started);
  return presenter.MessageBoxes().empty() ? 0 : 1;
}
