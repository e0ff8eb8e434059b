/*
 * Runs the window layer against real handles and Qt widgets, checking window classes, lookup,
 * creation and destruction, message delivery, placement, stacking and parenting. The fixture
 * registers one class whose procedure writes what it receives into a shared list. Tests clear that
 * list just before the step they examine and read it back by window handle. The fixture's teardown
 * destroys the windows before it unregisters the class, since a class with a living window refuses
 * to go. The last test covers the wait cursor alone and needs no fixture.
 */
#include "platform/win/messages.h"
#include "platform/win/wait_cursor.h"
#include "platform/win/widget_window.h"
#include "platform/win/window.h"
#include "platform/tests/qt_application.h"

#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The variable exists for its initializer, which hands the environment to GoogleTest before main
// runs the tests. GoogleTest owns the object from then on, so nothing here may delete it.
const testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

constexpr char kClassName[] = "WinTestClass";
// A creation parameter that makes the test procedure refuse WM_CREATE.
constexpr char kRefuseCreation[] = "refuse";
// A creation parameter that makes the test procedure keep its window open on WM_CLOSE.
constexpr char kKeepOpen[] = "keep open";

struct Delivery {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Grows with what TestProcedure receives for any window of the class, so a test clears it after
// its setup to leave out the creation messages.
std::vector<Delivery> deliveries;
// Titles, not handles: WM_CREATE stores the title and WM_CLOSE compares it with the window's
// current one, so a renamed window would no longer be kept open.
std::vector<std::string> keptOpen;
void* lastCreateParam = nullptr;

LRESULT TestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before any early return, so even a refused creation leaves its handle behind for a
  // test to look at.
  deliveries.push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    lastCreateParam = create->lpCreateParams;
    const char* param = static_cast<const char*>(create->lpCreateParams);
    // Compared by address, not by content: a caller has to pass the kRefuseCreation array itself,
    // as an equal string elsewhere would not match. The same holds for kKeepOpen.
    if (param == kRefuseCreation) return -1;
    if (param == kKeepOpen) keptOpen.push_back(create->lpszName);
    return 0;
  }
  if (message == WM_APP) {
    // Answers into the caller's buffer, as a box query does.
    char* buffer = reinterpret_cast<char*>(lParam);
    // For wParam 3 the answer is "instance 3": 10 characters are returned, while 11 bytes are
    // copied because of the terminator. The sender's buffer must have room for both.
    std::string answer = "instance " + std::to_string(wParam);
    std::memcpy(buffer, answer.c_str(), answer.size() + 1);
    return static_cast<LRESULT>(answer.size());
  }
  if (message == WM_CLOSE) {
    char title[64];
    GetWindowTextA(window, title, sizeof title);
    for (const std::string& kept : keptOpen) {
      // Returning without DefWindowProcA is what keeps the window; other titles fall through to
      // the default handling, which destroys it.
      if (kept == title) return 0;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Compares handle values only, so it also works for a window that has already been destroyed. The
// messages keep their order of arrival.
std::vector<UINT> MessagesTo(HWND window) {
  std::vector<UINT> messages;
  for (const Delivery& delivery : deliveries) {
    if (delivery.window == window) messages.push_back(delivery.message);
  }
  return messages;
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TestProcedure;
    windowClass.lpszClassName = kClassName;
    // Registration fails if the class is still there from an earlier test, which is why TearDown
    // has to succeed in removing it.
    ASSERT_NE(RegisterClassA(&windowClass), 0);
  }

  void TearDown() override {
    // A test may have destroyed some of these already; a second DestroyWindow just returns FALSE.
    // The order matters here: windows first, then whatever is still queued, then the class.
    for (HWND window : windows_) DestroyWindow(window);
    ProcessPendingEvents();
    EXPECT_TRUE(UnregisterClassA(kClassName, nullptr));
    deliveries.clear();
    keptOpen.clear();
  }

  // Makes a window without a widget. Returns null when the procedure refuses WM_CREATE, and such a
  // window is not listed for TearDown.
  HWND Plain(const char* title, HWND parent = nullptr, void* param = nullptr) {
    HWND window = CreateWindowExA(0, kClassName, title, parent ? WS_CHILD : WS_OVERLAPPEDWINDOW, 0,
                                  0, 100, 50, parent, nullptr, nullptr, param);
    if (window) windows_.push_back(window);
    return window;
  }

  // Makes a window around the widget. The widget then goes when its window is destroyed, so tests
  // create it with new and do not delete it themselves.
  HWND WithWidget(QWidget* widget, const char* title, HWND parent = nullptr,
                  void* param = nullptr) {
    // Designated initializers must follow the order in which CREATESTRUCTA declares its fields,
    // hence cy before cx and y before x.
    CREATESTRUCTA create{.lpCreateParams = param,
                         .hwndParent = parent,
                         .cy = CW_USEDEFAULT,
                         .cx = CW_USEDEFAULT,
                         .y = CW_USEDEFAULT,
                         .x = CW_USEDEFAULT,
                         .style = static_cast<LONG>(parent ? WS_CHILD : WS_OVERLAPPEDWINDOW),
                         .lpszName = title,
                         .lpszClass = kClassName};
    HWND window = CreateWidgetWindow(widget, create);
    if (window) windows_.push_back(window);
    return window;
  }

 private:
  std::vector<HWND> windows_;
};

TEST_F(WindowTest, ClassesRegisterOnceWhateverTheCase) {
  WNDCLASSA again{};
  again.lpfnWndProc = TestProcedure;
  again.lpszClassName = "wintestclass";
  // The name differs from the registered one only in case, so it counts as a duplicate and yields
  // 0.
  EXPECT_EQ(RegisterClassA(&again), 0);

  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(nullptr, "WINTESTCLASS", &info));
  EXPECT_EQ(info.lpfnWndProc, &TestProcedure);
  EXPECT_EQ(info.style, CS_DBLCLKS);
  EXPECT_FALSE(GetClassInfoA(nullptr, "NoSuchClass", &info));

  EXPECT_EQ(
      CreateWindowExA(0, "NoSuchClass", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  HWND window = Plain("One");
  EXPECT_FALSE(UnregisterClassA(kClassName, nullptr)) << "a window of the class exists";
  DestroyWindow(window);
}

TEST_F(WindowTest, FindWindowMatchesWholeClassAndTitleOfTopLevelWindows) {
  HWND one = Plain("One");
  HWND two = Plain("Two");
  Plain("Child", one);
  struct Case {
    const char* className;
    const char* title;
    HWND found;
  };
  // A null class or title matches anything. With the title null both "One" and "Two" fit, and the
  // one made first is found. "On" shows that a prefix is not enough, and "Child" that child
  // windows are not searched.
  const Case kCases[] = {
      {kClassName, "One", one},       {"wintestclass", "ONE", one}, {nullptr, "Two", two},
      {kClassName, nullptr, one},     {kClassName, "On", nullptr},  {"Other", "One", nullptr},
      {kClassName, "Child", nullptr},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FindWindowA(c.className, c.title), c.found)
        << (c.className ? c.className : "null") << " / " << (c.title ? c.title : "null");
  }

  DestroyWindow(one);
  EXPECT_FALSE(IsWindow(one));
  EXPECT_EQ(FindWindowA(kClassName, "One"), nullptr);
  // With "One" gone, the same open-ended search moves on to the next window of the class.
  EXPECT_EQ(FindWindowA(kClassName, nullptr), two);
}

TEST_F(WindowTest, CreationAndDestructionSendTheirMessages) {
  static char param[] = "param";
  HWND window = Plain("Made", nullptr, param);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(lastCreateParam, param);
  HWND child = Plain("Child", window);

  DestroyWindow(window);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(MessagesTo(window), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  // The child was never destroyed by name; it gets the same pair of farewell messages because its
  // parent went.
  EXPECT_EQ(MessagesTo(child), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(DestroyWindow(window));

  deliveries.clear();
  EXPECT_EQ(Plain("Refused", nullptr, const_cast<char*>(kRefuseCreation)), nullptr);
  ASSERT_FALSE(deliveries.empty());
  // Plain returned null, so the handle is taken from the recorded WM_CREATE to show that it no
  // longer names a window.
  EXPECT_FALSE(IsWindow(deliveries.front().window));
  EXPECT_EQ(FindWindowA(kClassName, "Refused"), nullptr);
}

TEST_F(WindowTest, SendMessageCallsTheProcedureAtOnceWithAPointerInLParam) {
  HWND window = Plain("Frame");
  std::vector<char> buffer(1024, 'x');
  deliveries.clear();

  LRESULT length = SendMessageA(window, WM_APP, 3, reinterpret_cast<LPARAM>(buffer.data()));

  EXPECT_EQ(length, 10);
  EXPECT_STREQ(buffer.data(), "instance 3");
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(reinterpret_cast<char*>(deliveries[0].lParam), buffer.data());
  // A handle that names no window gives 0 and reaches no procedure.
  EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(std::intptr_t{12345}), WM_APP, 0, 0), 0);
}

TEST_F(WindowTest, PostedMessagesArriveInOrderFromTheEventLoop) {
  HWND window = Plain("Target");
  HWND doomed = Plain("Doomed");
  deliveries.clear();

  for (UINT message : {WM_USER + 1, WM_USER + 2, WM_USER + 3}) {
    EXPECT_TRUE(PostMessageA(window, message, message, 0));
  }
  // Accepted while the window lives, then dropped with it: the last check of this test finds that
  // it was never delivered.
  EXPECT_TRUE(PostMessageA(doomed, WM_USER, 0, 0));
  DestroyWindow(doomed);
  EXPECT_FALSE(PostMessageA(doomed, WM_USER, 0, 0));
  // Removes the messages of the destruction itself, so that what is found for either window later
  // can only come from the queue.
  deliveries.clear();
  EXPECT_TRUE(MessagesTo(window).empty()) << "posting must not deliver";

  ProcessPendingEvents();

  EXPECT_EQ(MessagesTo(window), (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  EXPECT_TRUE(MessagesTo(doomed).empty());
}

TEST_F(WindowTest, PlacementActsOnTheWidget) {
  auto* widget = new QWidget;
  HWND window = WithWidget(widget, "Placed");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(widget->windowTitle(), QString("Placed"));

  EXPECT_TRUE(SetWindowPos(window, HWND_TOP, 10, 20, 300, 200, SWP_SHOWWINDOW));
  EXPECT_EQ(widget->geometry(), QRect(10, 20, 300, 200));
  EXPECT_TRUE(widget->isVisible());
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 10);
  // The bottom edge is top plus height: 20 + 200 = 220.
  EXPECT_EQ(rect.bottom, 220);

  // The zeros are not a position or size here, as the two flags make the call ignore them; the
  // geometry check below depends on it.
  EXPECT_TRUE(SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW));
  EXPECT_TRUE(widget->isHidden());
  EXPECT_EQ(widget->geometry(), QRect(10, 20, 300, 200));
  EXPECT_TRUE(SetWindowPos(window, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  EXPECT_EQ(widget->geometry(), QRect(5, 6, 300, 200));

  // ShowWindow returns whether the window was visible before the call, not whether it succeeded:
  // FALSE here because it was hidden, TRUE for the SW_HIDE that follows.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWMINIMIZED));
  EXPECT_TRUE(widget->isVisible());
  EXPECT_TRUE(widget->isMinimized());
  EXPECT_TRUE(ShowWindow(window, SW_HIDE));
  EXPECT_TRUE(widget->isHidden());

  // Byte 0x80 is the euro sign in Windows-1252, which is E2 82 AC in UTF-8, so the title is
  // converted on its way to Qt.
  EXPECT_TRUE(SetWindowTextA(window, "Renamed \x80"));
  EXPECT_EQ(widget->windowTitle(), QString::fromUtf8("Renamed \xE2\x82\xAC"));
  // Room for 7 characters and the terminator, so the blank and the euro sign after "Renamed" are
  // cut off and 7 is returned.
  char title[8];
  EXPECT_EQ(GetWindowTextA(window, title, sizeof title), 7);
  EXPECT_STREQ(title, "Renamed");
}

TEST_F(WindowTest, ZOrderStacksChildWidgets) {
  auto* parent = new QWidget;
  HWND parentWindow = WithWidget(parent, "Parent");
  std::vector<HWND> children;
  std::vector<QWidget*> childWidgets;
  for (const char* title : {"A", "B", "C"}) {
    childWidgets.push_back(new QWidget);
    children.push_back(WithWidget(childWidgets.back(), title, parentWindow));
  }
  // Reads the order from the parent's list of children, where a later widget lies above an earlier
  // one.
  auto stacking = [&] {
    std::string order;  // bottom to top
    for (QObject* object : parent->children()) {
      if (auto* child = qobject_cast<QWidget*>(object)) order += child->windowTitle().toStdString();
    }
    return order;
  };
  ASSERT_EQ(stacking(), "ABC");

  const UINT kOnlyZOrder = SWP_NOMOVE | SWP_NOSIZE;
  SetWindowPos(children[0], HWND_TOP, 0, 0, 0, 0, kOnlyZOrder);
  EXPECT_EQ(stacking(), "BCA");
  // The second argument is the window to be placed beneath. A goes directly under B, which turns
  // "BCA" back into "ABC".
  SetWindowPos(children[0], children[1], 0, 0, 0, 0, kOnlyZOrder);
  EXPECT_EQ(stacking(), "ABC");
  SetWindowPos(children[2], HWND_BOTTOM, 0, 0, 0, 0, kOnlyZOrder);
  EXPECT_EQ(stacking(), "CAB");
  // 99 is neither one of the special values nor a window, so the call fails.
  EXPECT_FALSE(SetWindowPos(children[2], reinterpret_cast<HWND>(std::intptr_t{99}), 0, 0, 0, 0,
                            kOnlyZOrder));
}

TEST_F(WindowTest, SetParentMovesChildrenAndKeepsWindowsWindows) {
  auto* frame = new QWidget;
  auto* panel = new QWidget;
  auto* dialog = new QDialog;
  HWND frameWindow = WithWidget(frame, "Frame");
  HWND panelWindow = WithWidget(panel, "Panel", frameWindow);
  HWND dialogWindow = WithWidget(dialog, "Dialog");

  // SetParent returns the previous parent, and a top-level window has none, so null is no failure
  // here. The checks after it show that the dialog did move.
  EXPECT_EQ(SetParent(dialogWindow, frameWindow), nullptr);
  EXPECT_TRUE(dialog->isWindow());
  EXPECT_EQ(dialog->parentWidget(), frame);
  EXPECT_EQ(FindWindowA(kClassName, "Dialog"), nullptr) << "no longer top-level";

  EXPECT_EQ(SetParent(panelWindow, dialogWindow), frameWindow);
  EXPECT_FALSE(panel->isWindow());
  EXPECT_EQ(panel->parentWidget(), dialog);

  // The frame now holds the dialog, which holds the panel, so this move would close a circle. Null
  // would also be the answer for a successful move of a top-level window, hence the separate look
  // at the widget's parent.
  EXPECT_EQ(SetParent(frameWindow, panelWindow), nullptr) << "a window cannot go into its child";
  EXPECT_EQ(frame->parentWidget(), nullptr);

  // Destroying a parent destroys what it holds.
  DestroyWindow(frameWindow);
  EXPECT_FALSE(IsWindow(dialogWindow));
  EXPECT_FALSE(IsWindow(panelWindow));
}

TEST_F(WindowTest, ClosingTheWidgetSendsWmClose) {
  struct Case {
    const char* param;
    bool staysOpen;
  };
  const Case kCases[] = {{kKeepOpen, true}, {nullptr, false}};
  for (const Case& c : kCases) {
    auto* widget = new QWidget;
    // Becomes null by itself when the widget is deleted, so it can be tested after the close,
    // where the raw pointer might dangle.
    QPointer<QWidget> guard(widget);
    std::string title = c.staysOpen ? "Kept" : "Closed";
    HWND window = WithWidget(widget, title.c_str(), nullptr, const_cast<char*>(c.param));
    ShowWindow(window, SW_SHOW);
    deliveries.clear();

    widget->close();
    ProcessPendingEvents();

    // Only the first message is compared, because a window that does close receives its
    // destruction messages after WM_CLOSE.
    EXPECT_EQ(MessagesTo(window).front(), WM_CLOSE) << title;
    EXPECT_EQ(IsWindow(window) != FALSE, c.staysOpen) << title;
    EXPECT_EQ(!guard.isNull(), c.staysOpen) << title << ": the widget goes with its window";
    if (guard) {
      EXPECT_TRUE(guard->isVisible()) << title;
    }
  }
}

TEST_F(WindowTest, DeletingTheWidgetDestroysTheWindow) {
  auto* widget = new QWidget;
  HWND window = WithWidget(widget, "Deleted");
  deliveries.clear();

  // The opposite direction to closing: Qt deletes the widget first and the window must follow,
  // without a WM_CLOSE that could refuse.
  delete widget;

  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(MessagesTo(window), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

TEST(WaitCursorTest, ShowsTheWaitCursorWhileItLivesThenTheOneBefore) {
  {
    // The cursor is tied to this object's lifetime, so the inner block is what ends it before the
    // final check.
    const WaitCursor waiting;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
