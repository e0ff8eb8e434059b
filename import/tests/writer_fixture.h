#pragma once
// The program's record view in a hidden frame, over a new professional database in a
// temporary file with the view's client set open on it, for the database writer.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/recordsets/client_set.h"
#include "app/recordsets/professional_database.h"
#include "app/returndata/converter_view.h"
#include "app/shell/converter_doc.h"
#include "app/tests/program_frame.h"
#include "platform/dao/database.h"
#include "platform/dao/statement.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/recording_presenter.h"

constexpr int kSeed = 7;
constexpr int kClientNumber = 1000;  // the client written gets 1001

inline const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

inline COleCurrency Pounds(LONG pounds) { return COleCurrency(pounds, 0); }

class WriterTest : public testing::Test {
 protected:
  void SetUp() override {
    SetPresenter(&presenter_);
    view_ = OpenHiddenRecordView(app_);
    ASSERT_NE(view_, nullptr);
    document_ = dynamic_cast<CBrelConverterDoc*>(view_->GetDocument());
    ASSERT_NE(document_, nullptr);
    ASSERT_NE(document_->DocumentDatabase, nullptr);
    UseNewDatabase();
  }
  void TearDown() override {
    CloseDatabase();
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
    SetPresenter(nullptr);
  }

  // A fresh database, `before` run on it before the client set is opened, and a cleared
  // Return data with the client number and the random numbers fixed: a whole return of
  // Jane Smith for 2000.
  void UseNewDatabase(const std::string& before = "") {
    CloseDatabase();
    static int count = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("database_writer_" + std::to_string(getpid()) + "_" + std::to_string(++count) +
              ".db"))
                .string();
    CreateProfessionalDatabase(path_);
    Database().Open(path_);
    if (!before.empty()) Database().Execute(before);
    clients_ = std::make_unique<CBrelClientSet>(&Database());
    clients_->Open();
    view_->DatabaseClientSet = clients_.get();
    view_->ClearReturnData();
    view_->ClientId = kClientNumber;
    view_->RowIdOffset = 0;
    view_->ReturnYear = 2000;
    view_->ClientRow.TAXREF = "1234567890";
    view_->ClientRow.SURNAME = "Smith";
    view_->ClientRow.FIRSTNAMES = "Jane";
    std::srand(kSeed);
  }

  CDaoDatabase& Database() { return *document_->DocumentDatabase; }

  // Each row the query gives, its values joined by "|"; a null reads "NULL".
  std::vector<std::string> Rows(const std::string& sql) {
    dao::Statement query(Database().Connection(), sql);
    std::vector<std::string> rows;
    while (query.Step()) {
      std::string row;
      for (int i = 0; i < sqlite3_column_count(query.Handle()); ++i) {
        const auto* text = sqlite3_column_text(query.Handle(), i);
        row += (i == 0 ? "" : "|") +
               (text == nullptr ? std::string("NULL") : reinterpret_cast<const char*>(text));
      }
      rows.push_back(row);
    }
    return rows;
  }
  int Count(const std::string& table) {
    return std::stoi(Rows("SELECT count(*) FROM " + table).at(0));
  }

  TempRegistry registry_;
  RecordingPresenter presenter_;
  FrameApp app_;
  CBrelConverterView* view_ = nullptr;
  CBrelConverterDoc* document_ = nullptr;

 private:
  void CloseDatabase() {
    if (view_ != nullptr) view_->DatabaseClientSet = nullptr;
    clients_.reset();
    if (document_ != nullptr && document_->DocumentDatabase != nullptr) Database().Close();
    if (!path_.empty()) std::filesystem::remove(path_);
    path_.clear();
  }

  std::unique_ptr<CBrelClientSet> clients_;
  std::string path_;
};
