#pragma once
// The registered window classes, for the window table.

#include "platform/win/window.h"

#include <optional>
#include <string>
#include <string_view>

struct WindowClass {
  std::string name;  // as registered
  WNDPROC procedure;
};

std::optional<WindowClass> FindWindowClass(std::string_view name);
