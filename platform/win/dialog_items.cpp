/*
 * Lets Qt widgets act as dialog controls with window handles, ids, class names and styles.
 * CreateDialogItem derives a class and style from the widget's type through FaceOf, makes the
 * window and stores the id in its WindowRecord, where the lookup functions find it. GetWindowLongA
 * asks the widget again, so its answer follows later changes. ReadControlText and WriteControlText
 * move captions between Qt and the single-byte texts.
 */
#include "platform/win/dialog_items.h"

#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"
#include "platform/win/window_table.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

struct ControlFace {
  const char* className;
  DWORD style;  // the low word of the window style
};

// Any alignment other than right or centred, justified text included, counts as left.
DWORD StaticStyleOf(const QLabel& label) {
  const Qt::Alignment horizontal = label.alignment() & Qt::AlignHorizontal_Mask;
  if (horizontal & Qt::AlignRight) return SS_RIGHT;
  if (horizontal & Qt::AlignHCenter) return SS_CENTER;
  return SS_LEFT;
}

// Subclasses come before the classes they derive from.
std::optional<ControlFace> FaceOf(const QWidget& widget) {
  if (auto* label = qobject_cast<const QLabel*>(&widget)) {
    return ControlFace{"STATIC", StaticStyleOf(*label)};
  }
  if (qobject_cast<const QLineEdit*>(&widget)) return ControlFace{"edit", 0};
  if (qobject_cast<const QComboBox*>(&widget)) return ControlFace{"COMBOBOX", 0};
  if (qobject_cast<const QListWidget*>(&widget)) return ControlFace{"LISTBOX", 0};
  if (qobject_cast<const QHeaderView*>(&widget)) return ControlFace{"SysHeader32", 0};
  if (auto* box = qobject_cast<const QCheckBox*>(&widget)) {
    return ControlFace{"BUTTON", box->isTristate() ? BS_AUTO3STATE : BS_AUTOCHECKBOX};
  }
  if (qobject_cast<const QRadioButton*>(&widget)) return ControlFace{"BUTTON", BS_AUTORADIOBUTTON};
  if (qobject_cast<const QPushButton*>(&widget)) return ControlFace{"BUTTON", BS_PUSHBUTTON};
  if (qobject_cast<const QGroupBox*>(&widget)) return ControlFace{"BUTTON", BS_GROUPBOX};
  return std::nullopt;
}

// The controls' classes are there for every process, as the system's are.
void RegisterControlClass(const char* name) {
  WNDCLASSA existing{};
  // Makes the call repeatable: only the first control of a class registers it.
  if (GetClassInfoA(nullptr, name, &existing)) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

}  // namespace

// Takes ownership of `item` even on refusal: an unsupported widget or an invalid dialog gets it
// deleted, so the caller must not use it after a null result.
HWND CreateDialogItem(HWND dialog, QWidget* item, int id) {
  const std::optional<ControlFace> face = item ? FaceOf(*item) : std::nullopt;
  if (!face || WidgetFromHandle(dialog) == nullptr) {
    delete item;
    return nullptr;
  }
  RegisterControlClass(face->className);
  const QRect geometry = item->geometry();
  // Stays empty for controls without a single text, such as a list. It is a named local because
  // lpszName below points into it and must stay valid during CreateWidgetWindow.
  const std::string title = [&] {
    std::string text;
    ReadControlText(*item, text);
    return text;
  }();
  CREATESTRUCTA create{.hwndParent = dialog,
                       .cy = geometry.height(),
                       .cx = geometry.width(),
                       .y = geometry.y(),
                       .x = geometry.x(),
                       .style = static_cast<LONG>(WS_CHILD | WS_VISIBLE),
                       .lpszName = title.c_str(),
                       .lpszClass = face->className};
  HWND window = CreateWidgetWindow(item, create);
  // The id goes into the record after the window exists, so code that runs during creation does
  // not find the control by this id.
  if (WindowRecord* record = FindWindowRecord(window)) record->controlId = id;
  return window;
}

HWND GetDlgItem(HWND dialog, int id) {
  // Looks at direct children only and returns the first match, so a duplicate id hides the later
  // sibling.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND window) {
  const WindowRecord* record = FindWindowRecord(window);
  return record ? record->controlId : 0;
}

// `maxCount` includes the terminator: with 5, "BUTTON" is cut to "BUTT" and 4 is returned. With 1
// the buffer gets an empty string and the result is 0.
int GetClassNameA(HWND window, LPSTR className, int maxCount) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || className == nullptr || maxCount <= 0) return 0;
  const std::size_t count =
      std::min(record->className.size(), static_cast<std::size_t>(maxCount - 1));
  std::memcpy(className, record->className.data(), count);
  className[count] = '\0';
  return static_cast<int>(count);
}

LONG GetWindowLongA(HWND window, int index) {
  const WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return 0;
  if (index == GWL_ID) return record->controlId;
  if (index != GWL_STYLE) return 0;
  DWORD style = record->style;
  if (record->widget) {
    if (const std::optional<ControlFace> face = FaceOf(*record->widget)) {
      // The low word comes from the widget as it is now, the high word from the record: 0x50000000
      // for a group box gives 0x50000007.
      style = (style & 0xFFFF0000u) | face->style;
    }
    // isHidden tells whether the widget itself is hidden, so a control need not lose WS_VISIBLE
    // just because its dialog is not on the screen.
    style = record->widget->isHidden() ? style & ~WS_VISIBLE : style | WS_VISIBLE;
  }
  return static_cast<LONG>(style);
}

// Only the id can be changed. A result of 0 is ambiguous: it means failure or a former id of 0.
LONG SetWindowLongA(HWND window, int index, LONG value) {
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr || index != GWL_ID) return 0;
  const LONG former = record->controlId;
  record->controlId = value;
  return former;
}

// Returns false, with `text` untouched, for a widget that has no single caption, such as a combo
// box, list or header.
bool ReadControlText(const QWidget& item, std::string& text) {
  if (auto* label = qobject_cast<const QLabel*>(&item)) {
    text = AnsiFromQString(label->text());
  } else if (auto* edit = qobject_cast<const QLineEdit*>(&item)) {
    text = AnsiFromQString(edit->text());
  } else if (auto* button = qobject_cast<const QAbstractButton*>(&item)) {
    text = AnsiFromQString(button->text());
  } else if (auto* group = qobject_cast<const QGroupBox*>(&item)) {
    text = AnsiFromQString(group->title());
  } else {
    return false;
  }
  return true;
}

// Accepts the same widget types as ReadControlText; keep the two chains in step, so that a text
// that can be read can also be written.
bool WriteControlText(QWidget& item, std::string_view text) {
  const QString shown = QStringFromAnsi(text);
  if (auto* label = qobject_cast<QLabel*>(&item)) {
    label->setText(shown);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&item)) {
    edit->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&item)) {
    button->setText(shown);
  } else if (auto* group = qobject_cast<QGroupBox*>(&item)) {
    group->setTitle(shown);
  } else {
    return false;
  }
  return true;
}
