/*
 * Builds a small tree of windows of its own class and checks that the iterator visits direct
 * children in creation order, then stays at null.
 */
#include "platform/win/window.h"
#include "util/child_window_itr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr char kClassName[] = "ChildWindowItrTestClass";

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND Create(HWND parent) {
  return CreateWindowExA(0, kClassName, "", 0, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
}

}  // namespace

TEST(CChildWindowItr, WalksTheChildrenAndEndsWithNull) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.lpszClassName = kClassName;
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  const HWND parent = Create(nullptr);
  const HWND first = Create(parent);
  Create(first);  // a grandchild is not walked
  const HWND second = Create(parent);

  CChildWindowItr children(parent);
  EXPECT_EQ(children.CurrentItem(), first);
  EXPECT_EQ(children.Next(), second);
  EXPECT_EQ(children.CurrentItem(), second);
  EXPECT_EQ(children.Next(), nullptr);
  EXPECT_EQ(children.CurrentItem(), nullptr);
  // Stepping on after the end is allowed and gives null again.
  EXPECT_EQ(children.Next(), nullptr);
  EXPECT_EQ(CChildWindowItr(second).CurrentItem(), nullptr);

  // Destroying the parent takes its descendants with it; a class cannot be unregistered while
  // windows of it exist.
  DestroyWindow(parent);
  EXPECT_TRUE(UnregisterClassA(kClassName, nullptr));
}
