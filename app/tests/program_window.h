#pragma once
// The program's main frame with its record view, made as the program makes them and
// hidden, and a library loaded at run time that asks the frame for boxes with WM_APP
// and WM_APP+1 the way the online filing component does. The test program registers
// a QtApplicationEnvironment; the test provides a registry.

#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "platform/tests/qt_application.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

class ProgramWindow {
 public:
  ProgramWindow() = default;
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  ~ProgramWindow() {
    if (client_ != nullptr) dlclose(client_);
    if (opened_) {
      app_.CloseAllDocuments();
      ProcessPendingEvents();
      UnregisterClassA(kMainWindowClass, nullptr);
    }
  }

  // Makes the frame and loads the querying library; call it with ASSERT_NO_FATAL_FAILURE.
  void Open() {
    opened_ = true;
    view_ = OpenHiddenRecordView(app_);
    ASSERT_NE(view_, nullptr);

    client_ = dlopen(BOX_QUERY_CLIENT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(client_, nullptr) << dlerror();
    queryText_ = reinterpret_cast<QueryText>(dlsym(client_, "QueryBoxText"));
    queryCount_ = reinterpret_cast<QueryCount>(dlsym(client_, "QueryInstanceCount"));
    ASSERT_NE(queryText_, nullptr);
    ASSERT_NE(queryCount_, nullptr);
  }

  // The Return data that the frame answers from.
  ReturnData& Data() { return *view_; }

  // The frame's answer to the box `key` of `instance`; the length it reported must
  // be the answer's.
  std::string AskBox(int instance, const std::string& key) {
    char answer[1024];
    const LRESULT length = queryText_(instance, key.c_str(), answer);
    EXPECT_EQ(length, static_cast<LRESULT>(std::strlen(answer))) << key;
    return answer;
  }

  LRESULT AskCount(const std::string& key) { return queryCount_(key.c_str()); }

 private:
  using QueryText = LRESULT (*)(int, const char*, char*);
  using QueryCount = LRESULT (*)(const char*);

  FrameApp app_;
  bool opened_ = false;
  CBrelConverterView* view_ = nullptr;
  void* client_ = nullptr;
  QueryText queryText_ = nullptr;
  QueryCount queryCount_ = nullptr;
};
