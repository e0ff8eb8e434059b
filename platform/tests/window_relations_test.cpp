/*
 * Checks how GetWindow walks the children of a window, by collecting them into a list and
 * comparing it after windows are created, moved away and destroyed. The windows use a bare class
 * that the test registers first and can unregister only once its last window is gone.
 */
#include "platform/win/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr char kClassName[] = "WindowRelationsTestClass";

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND Create(HWND parent) {
  return CreateWindowExA(0, kClassName, "", 0, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> children;
  // Starts at the first child and follows the next sibling until null, so grandchildren are not
  // visited and a childless window gives an empty list.
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

}  // namespace

TEST(GetWindow, WalksTheChildrenInTheOrderTheyWereMade) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = kClassName;
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  const HWND parent = Create(nullptr);
  const HWND first = Create(parent);
  const HWND second = Create(parent);
  const HWND grandchild = Create(second);
  const HWND third = Create(parent);

  EXPECT_EQ(ChildrenOf(parent), (std::vector<HWND>{first, second, third}));
  EXPECT_EQ(ChildrenOf(second), std::vector<HWND>{grandchild});
  EXPECT_EQ(ChildrenOf(first), std::vector<HWND>{});

  // One child leaves by changing parent and another by being destroyed; both must drop out of the
  // chain.
  SetParent(second, nullptr);
  DestroyWindow(third);
  EXPECT_EQ(ChildrenOf(parent), std::vector<HWND>{first});
  EXPECT_EQ(GetWindow(third, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(parent, 99), nullptr);

  // No longer a child of parent, so it has to be destroyed separately; its grandchild goes with
  // it.
  DestroyWindow(second);
  DestroyWindow(parent);
  EXPECT_TRUE(UnregisterClassA(kClassName, nullptr));
}
