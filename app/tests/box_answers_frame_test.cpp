// The box queries end to end: the program's own frame and record view holding the
// sample return, asked by a library loaded at run time that sends WM_APP and WM_APP+1
// the way the online filing component does.

#include "app/returndata/converter_view.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "app/tests/sample_individual.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The initialiser runs before main, so Qt is set up before any test creates a window. The test
// framework owns the environment.
const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

class BoxQueryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT leaves SetUp and skips the test body, but TearDown still runs, which is why
    // client_ starts as null and is tested there.
    CBrelConverterView* view = OpenHiddenRecordView(app_);
    ASSERT_NE(view, nullptr);
    FillSampleIndividual(*view);

    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a query.
    client_ = dlopen(BOX_QUERY_CLIENT, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(client_, nullptr) << dlerror();
    // The casts can't check the signatures; QueryText and QueryCount must match what the library
    // exports.
    queryText_ = reinterpret_cast<QueryText>(dlsym(client_, "QueryBoxText"));
    queryCount_ = reinterpret_cast<QueryCount>(dlsym(client_, "QueryInstanceCount"));
    ASSERT_NE(queryText_, nullptr);
    ASSERT_NE(queryCount_, nullptr);
  }
  void TearDown() override {
    if (client_ != nullptr) dlclose(client_);
    // Windows have to be gone before their class can be unregistered, so the documents are closed
    // and pending events handled first.
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
  }

  using QueryText = LRESULT (*)(int, const char*, char*);
  using QueryCount = LRESULT (*)(const char*);

  // Declared before app_, so the temporary registry is there before the application and outlives
  // it.
  TempRegistry registry_;
  FrameApp app_;
  void* client_ = nullptr;
  QueryText queryText_ = nullptr;
  QueryCount queryCount_ = nullptr;
};

}  // namespace

TEST_F(BoxQueryTest, TheFrameAnswersFromTheReturnDataOfItsView) {
  struct Case {
    const char* key;
    const char* answer;
  };
  const Case kCases[] = {
      {"SA100|F300", "Mr John Albert Edward Smith\r\n12 High Street\r\nLeeds\r\nLS1 4AB"},
      {"SA100|10.3", "320"},
      {"SA100|16.4", "02/11/1933"},
      {"SA100|18.3", "0.00"},
      {"SA100|Sender", "Individual"},
      {"SA109|9.21", "Y"},
      {"SA109|9.35", "12.5"},
      {"SA100|Z9", ""},
      {"SA100", ""},
  };
  for (const Case& c : kCases) {
    // The size is the full buffer the frame clears and writes, 1023 characters and the closing
    // zero. It starts uninitialised, so the empty answers also show that a terminator is written.
    char answer[1024];
    EXPECT_EQ(queryText_(0, c.key, answer), static_cast<LRESULT>(std::strlen(c.answer))) << c.key;
    EXPECT_STREQ(answer, c.answer) << c.key;
  }
}

TEST_F(BoxQueryTest, TheFrameCountsInstancesFromTheReturnDataOfItsView) {
  struct Case {
    const char* key;
    LRESULT count;
  };
  const Case kCases[] = {
      {"SA100", 1}, {"Employment", 2}, {"SA102.Options", 2}, {"SA106.6.1", 2},
      {"SA108.8.UA", 2}, {"SA109", 1}, {"sa109", 0},
  };
  // A key in the wrong case, "sa109", counts 0 although "SA109" counts 1.
  for (const Case& c : kCases) EXPECT_EQ(queryCount_(c.key), c.count) << c.key;
}
