/*
 * Checks the main frame's starting state, its size limit and its answers to box queries, with the
 * frame running in the test's own process. Each test gets a temporary registry and a hidden frame
 * whose record view is a stub, so the answers are known in advance. Queries enter through a
 * library opened at run time and end in that stub.
 */
#include "app/returndata/converter_view.h"
#include "app/shell/main_frame.h"
#include "app/shell/resource_ids.h"
#include "app/tests/program_frame.h"
#include "platform/tests/qt_application.h"
#include "platform/tests/temp_registry.h"
#include "platform/win/window.h"

#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// GoogleTest owns and deletes the environment. The pointer exists only so that registration
// happens during static initialisation, before the tests run.
const auto* const kQtEnvironment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Answers "LEN|n" with n letters and counts "COUNT|n" as n instances.
class AnsweringView : public CBrelConverterView {
 public:
  std::string GetFormFieldValue(int instance, const std::string& key) override {
    lastInstance = instance;
    if (key.rfind("LEN|", 0) != 0) return {};
    const std::size_t length = std::stoul(key.substr(4));
    std::string answer;
    // The letters repeat after 26, so index 26 gives 'a' again and any answer that is not empty
    // starts with 'a'.
    for (std::size_t i = 0; i < length; ++i) answer += static_cast<char>('a' + i % 26);
    return answer;
  }
  int CountFormInstances(const std::string& key) override {
    return key.rfind("COUNT|", 0) == 0 ? std::stoi(key.substr(6)) : 0;
  }
  int lastInstance = -1;
};

class MainFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    const CBrelConverterView* view = OpenHiddenRecordView(
        app_, {.classStyle = CS_DBLCLKS,
               .newView = [] { return std::make_unique<AnsweringView>(); }});
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use frame_
    // without a null check.
    ASSERT_NE(view, nullptr);
    frame_ = dynamic_cast<CMainFrame*>(app_.m_pMainWnd);
  }
  void TearDown() override {
    // The windows must be gone before the class is unregistered, and a class left registered would
    // make the next SetUp fail.
    app_.CloseAllDocuments();
    ProcessPendingEvents();
    UnregisterClassA(kMainWindowClass, nullptr);
  }

  // Declared before app_, so the temporary registry is in place before the application is built
  // and outlives it.
  TempRegistry registry_;
  FrameApp app_;
  CMainFrame* frame_ = nullptr;
};

// The library is loaded as the filing component is: by path, at run time.
struct BoxQueryClient {
  BoxQueryClient() : handle(dlopen(BOX_QUERY_CLIENT, RTLD_NOW | RTLD_LOCAL)) {
    // Returning before dlsym keeps the dlopen error available for the test to print through
    // dlerror.
    if (handle == nullptr) return;
    queryText = reinterpret_cast<QueryText>(dlsym(handle, "QueryBoxText"));
    queryCount = reinterpret_cast<QueryCount>(dlsym(handle, "QueryInstanceCount"));
  }
  using QueryText = LRESULT (*)(int, const char*, char*);
  using QueryCount = LRESULT (*)(const char*);
  void* handle;
  QueryText queryText = nullptr;
  QueryCount queryCount = nullptr;
};

}  // namespace

TEST_F(MainFrameTest, StartsHiddenAtItsSizeWithTheExactTitleAndNoMaximiseBox) {
  EXPECT_EQ(FindWindowA("LomuxWindowClass", "Fendrake Lomux"), frame_->m_hWnd);
  QWidget* widget = frame_->GetWidget();
  EXPECT_TRUE(widget->isHidden());
  EXPECT_EQ(widget->size(), QSize(kMainFrameWidth, kMainFrameHeight));
  EXPECT_FALSE(widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(frame_->GetStyle() & (WS_MAXIMIZE | WS_MAXIMIZEBOX | FWS_ADDTOTITLE), 0u);
}

TEST_F(MainFrameTest, CannotBeDraggedLargerThanItsStartingSize) {
  frame_->ShowWindow(SW_SHOWNORMAL);
  QWidget* widget = frame_->GetWidget();
  ProcessPendingEvents();
  struct Case {
    QSize asked;
    QSize result;
  };
  // Width and height are limited separately: 300x600 keeps its width and loses only height.
  const Case kCases[] = {
      {{900, 700}, {kMainFrameWidth, kMainFrameHeight}},
      {{400, 300}, {400, 300}},
      {{300, 600}, {300, kMainFrameHeight}},
  };
  for (const Case& c : kCases) {
    widget->windowHandle()->resize(c.asked);
    ProcessPendingEvents();
    EXPECT_EQ(widget->size(), c.result) << c.asked.width() << "x" << c.asked.height();
  }
}

TEST_F(MainFrameTest, AnswersBoxQueriesFromALibraryLoadedAtRunTime) {
  BoxQueryClient client;
  ASSERT_NE(client.handle, nullptr) << dlerror();
  ASSERT_NE(client.queryText, nullptr);
  struct Case {
    const char* key;
    LRESULT length;
  };
  const Case kCases[] = {
      {"LEN|1023", 1023}, {"LEN|1024", 1023}, {"LEN|5000", 1023},
      {"LEN|0", 0},       {"LEN|7", 7},       {"SA100", 0},  // no bar: passed on, answered empty
  };
  for (const Case& c : kCases) {
    // Room for 1023 letters and the terminating null, so "LEN|1024" comes back one letter short.
    // The buffer starts uninitialised, so strlen also relies on empty answers being terminated.
    char answer[1024];
    EXPECT_EQ(client.queryText(3, c.key, answer), c.length) << c.key;
    EXPECT_EQ(std::strlen(answer), static_cast<std::size_t>(c.length)) << c.key;
    if (c.length > 0) {
      EXPECT_EQ(answer[0], 'a') << c.key;
    }
  }
  EXPECT_EQ(static_cast<AnsweringView*>(frame_->GetActiveView())->lastInstance, 3);
  EXPECT_EQ(client.queryCount("COUNT|4"), 4);
  EXPECT_EQ(client.queryCount("SA102.AESOP"), 0);
}
