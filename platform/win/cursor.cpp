/*
 * Hands out cursor handles and remembers the current one. LoadCursorA turns a standard number or a
 * module's registered picture into a QCursor and keeps it in the map of Loaded, so later calls
 * find the same entry. SetCursor applies such a handle to the widget that has the mouse captured.
 */
#include "platform/win/cursor.h"

#include "platform/win/input.h"
#include "platform/win/module_tables.h"
#include "platform/win/widget_window.h"

#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QWidget>

#include <map>
#include <utility>

struct HICON__ {
  QCursor cursor;
};

namespace {

ModuleTables<CursorResource>& AllTables() {
  static ModuleTables<CursorResource> tables("CursorTable");
  return tables;
}

// Handles live as long as the process, as shared cursors do; never destroyed, since
// their pictures may not outlive the Qt application.
std::map<std::pair<HMODULE, UINT>, HICON__>& Loaded() {
  // A std::map never moves its elements, so the address of an entry can serve as the handle while
  // more cursors are added.
  static auto* loaded = new std::map<std::pair<HMODULE, UINT>, HICON__>;
  return *loaded;
}

HCURSOR gCurrent = nullptr;

QCursor CursorFromArt(const CursorResource& resource) {
  QImage picture(resource.width, resource.height, QImage::Format_Mono);
  QImage mask(resource.width, resource.height, QImage::Format_Mono);
  for (int y = 0; y < resource.height; ++y) {
    for (int x = 0; x < resource.width; ++x) {
      // The picture has no row separators: at width 16, pixel (3, 2) is character 35. The art must
      // hold width times height characters.
      const char pixel = resource.art[y * resource.width + x];
      // In a cursor bitmap 1 is black; in its mask 1 is shown.
      picture.setPixel(x, y, pixel == '#' ? 1 : 0);
      mask.setPixel(x, y, pixel == '#' || pixel == 'o' ? 1 : 0);
    }
  }
  return QCursor(QBitmap::fromImage(picture), QBitmap::fromImage(mask), resource.hotSpot.x,
                 resource.hotSpot.y);
}

Qt::CursorShape StandardShape(UINT id) {
  return id == 32514 ? Qt::WaitCursor : Qt::ArrowCursor;
}

}  // namespace

CursorTable::CursorTable(std::span<const CursorResource> cursors)
    : module_(AllTables().Add(cursors)) {}

CursorTable::~CursorTable() { AllTables().Remove(module_); }

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  // Names are numbers of at most 16 bits, as MAKEINTRESOURCEA makes them. A larger value is
  // refused, not read as a string.
  if (id > 0xFFFF) return nullptr;
  // The instance is part of the key because two modules may use the same number for different
  // cursors.
  const auto key = std::make_pair(static_cast<HMODULE>(instance), id);
  if (auto it = Loaded().find(key); it != Loaded().end()) return &it->second;
  QCursor cursor;
  if (instance == nullptr) {
    // Only the numbers of IDC_ARROW and IDC_WAIT are known here. Refusing the others first
    // matters, since StandardShape would give an arrow for them.
    if (id != 32512 && id != 32514) return nullptr;
    cursor = QCursor(StandardShape(id));
  } else {
    const CursorResource* resource = AllTables().Find(instance, id);
    if (resource == nullptr) return nullptr;
    cursor = CursorFromArt(*resource);
  }
  return &Loaded().emplace(key, HICON__{cursor}).first->second;
}

HCURSOR SetCursor(HCURSOR cursor) {
  // The handle is recorded even when no window has the capture; it is then not applied to a widget
  // later by this code.
  HCURSOR previous = std::exchange(gCurrent, cursor);
  if (QWidget* widget = WidgetFromHandle(GetCapture())) {
    if (cursor != nullptr) {
      widget->setCursor(cursor->cursor);
    } else {
      // A null cursor removes the widget's own one, and Qt then shows the parent's.
      widget->unsetCursor();
    }
  }
  return previous;
}

HCURSOR GetCursor() { return gCurrent; }
