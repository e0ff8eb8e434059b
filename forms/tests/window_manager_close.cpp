#include "forms/tests/window_manager_close.h"

// Xlib's macros (None, Bool, Status...) clash with Qt's and GoogleTest's names, so it
// is included here alone.
#include <X11/Xlib.h>

#include <cstdlib>

bool CloseAsAWindowManagerWould(const std::string& displayName, const std::string& window) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(window.c_str(), &end, 10);
  if (window.empty() || *end != '\0') return false;
  ::Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, id, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);  // flushes the event to the server
  return sent;
}
