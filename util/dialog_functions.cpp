/*
 * Answers questions about dialog items and changes them, going from a dialog and an id to a window
 * handle and, where Qt is needed, to the widget behind it. The kind of a window is read from its
 * class name and style bits. Functions that need a widget cast it to the Qt class they expect and
 * pass over an item that is missing or of another class.
 */
#include "util/dialog_functions.h"

#include "platform/win/dialog_items.h"
#include "platform/win/messages.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"
#include "util/typing_limit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>

#include <algorithm>
#include <cstring>

namespace {

// The class name as a short buffer holds it: a longer name is cut, so never equal.
bool ClassIs(HWND window, const char* name, int bufferSize) {
  // Starts as zeros, so a call that writes nothing leaves an empty name, which equals none of the
  // classes. `bufferSize` must not exceed these 16 bytes.
  char className[16] = {};
  GetClassNameA(window, className, bufferSize);
  return EqualIgnoringCase(className, name);
}

DWORD ButtonType(HWND window) {
  // The type is a number in the low bits and not a set of flags, so callers compare it whole.
  return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK;
}

template <typename Widget>
Widget* ItemWidget(HWND dialog, int id) {
  // qobject_cast gives null for a null pointer and for a widget of another class, so callers must
  // test the result.
  return qobject_cast<Widget*>(WidgetFromHandle(GetDlgItem(dialog, id)));
}

bool IsItemVisible(HWND dialog, int id) {
  return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// An automatic radio button refuses to be unchecked while it is the checked one of its
// group, so its exclusivity is lifted for the moment.
void SetChecked(QAbstractButton& button, bool checked) {
  const bool exclusive = button.autoExclusive();
  if (!checked) button.setAutoExclusive(false);
  button.setChecked(checked);
  // Put back once the state is set, so the button excludes its group again.
  button.setAutoExclusive(exclusive);
}

}  // namespace

// Each size passed below is the name's length plus two, for the NUL and one spare character. With
// 6 for "edit", a class "editor" is cut to "edito" and does not match; with 5 it would be cut to
// "edit" and match.
BOOL IsStaticWindow(HWND window) { return ClassIs(window, "STATIC", 8); }
BOOL IsEditWindow(HWND window) { return ClassIs(window, "edit", 6); }
BOOL IsComboBoxWindow(HWND window) { return ClassIs(window, "COMBOBOX", 10); }
BOOL IsButtonWindow(HWND window) { return ClassIs(window, "BUTTON", 8); }

BOOL IsCheckBoxWindow(HWND window) {
  if (!IsButtonWindow(window)) return FALSE;
  const DWORD type = ButtonType(window);
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
         type == BS_AUTO3STATE;
}

BOOL IsRadioButtonWindow(HWND window) {
  if (!IsButtonWindow(window)) return FALSE;
  const DWORD type = ButtonType(window);
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

BOOL ShouldControlValidate(HWND window) {
  return IsWindow(window) && GetDlgCtrlID(window) != IDCANCEL;
}

int GetSelectedRadioButton(HWND dialog, const int* ids, int count) {
  for (int i = 0; i < count; ++i) {
    const QAbstractButton* button = ItemWidget<QAbstractButton>(dialog, ids[i]);
    // Gives the place in `ids`, not the control id. Items that are no buttons are skipped but
    // still count as places.
    if (button != nullptr && button->isChecked()) return i;
  }
  return -1;
}

void SetSelectedRadioButton(HWND dialog, const int* ids, int count, int index) {
  // Unchecking first, so that an exclusive group never sees two checked buttons.
  for (int i = 0; i < count; ++i) {
    if (QAbstractButton* button = ItemWidget<QAbstractButton>(dialog, ids[i]); button && i != index) {
      SetChecked(*button, false);
    }
  }
  // Tested only after the unchecking, so that -1 clears the whole group.
  if (index < 0 || index >= count) return;
  if (QAbstractButton* button = ItemWidget<QAbstractButton>(dialog, ids[index])) {
    SetChecked(*button, true);
  }
}

void HideDlgItem(HWND dialog, int id, BOOL hide) {
  ShowWindow(GetDlgItem(dialog, id), hide ? SW_HIDE : SW_SHOW);
}

void GiveDlgItemFocus(HWND dialog, int id) {
  if (QWidget* item = WidgetFromHandle(GetDlgItem(dialog, id))) item->setFocus(Qt::OtherFocusReason);
}

void SetDlgItemState(HWND dialog, int id, BOOL enable) {
  if (QWidget* item = WidgetFromHandle(GetDlgItem(dialog, id))) item->setEnabled(enable != FALSE);
}

void SetDialogEditText(HWND dialog, int id, const char* text, int size) {
  HWND item = GetDlgItem(dialog, id);
  SetWindowTextA(item, text);
  // A size of 1 or less sets no limit on typing; the text itself has been set already.
  if (size <= 1) return;
  if (auto* edit = qobject_cast<QLineEdit*>(WidgetFromHandle(item))) LimitTyping(*edit, size - 1);
}

void SetDialogEditTextIfVisible(HWND dialog, int id, const char* text, int size) {
  if (IsItemVisible(dialog, id)) SetDialogEditText(dialog, id, text, size);
}

void GetDialogEditTextIfVisible(HWND dialog, int id, char* buffer, int size) {
  if (buffer == nullptr || size < 1) return;
  // Emptied before the visibility test, so a hidden item gives an empty text and not what the
  // buffer held.
  buffer[0] = '\0';
  if (IsItemVisible(dialog, id)) ::GetWindowTextA(GetDlgItem(dialog, id), buffer, size);
}

std::string GetWindowTextA(HWND window) {
  // Asked for one character more than there can be, so the text comes whole.
  for (int size = 256;; size *= 2) {
    std::string text(static_cast<std::size_t>(size), '\0');
    const int copied = ::GetWindowTextA(window, text.data(), size);
    // Only a result with room to spare proves that nothing was cut. A text of 254 characters is
    // taken at size 256, while one of 255 fills the buffer and is read again at size 512.
    if (copied < size - 1) {
      text.resize(static_cast<std::size_t>(copied));
      return text;
    }
  }
}

BOOL GetWindowTextA(HWND dialog, int id, std::string& text) {
  text = GetWindowTextA(GetDlgItem(dialog, id));
  return TRUE;
}

BOOL SelectListItemByData(HWND listBox, std::intptr_t data) {
  auto* list = qobject_cast<QListWidget*>(WidgetFromHandle(listBox));
  if (list == nullptr) return FALSE;
  for (int row = 0; row < list->count(); ++row) {
    // An item without data reads as 0, so a search for 0 also finds such items.
    if (list->item(row)->data(Qt::UserRole).toLongLong() == data) {
      list->setCurrentRow(row);
      return TRUE;
    }
  }
  return FALSE;
}

std::intptr_t GetSelectedListItemData(HWND listBox) {
  const auto* list = qobject_cast<QListWidget*>(WidgetFromHandle(listBox));
  // The selection is asked for and not the current row, because a row can be current in Qt without
  // being selected.
  const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>{};
  if (selected.isEmpty()) return LB_ERR;
  return static_cast<std::intptr_t>(selected.constFirst()->data(Qt::UserRole).toLongLong());
}

int GetMenuItemPosition(const QMenu& menu, UINT id) {
  const QList<QAction*> actions = menu.actions();
  for (qsizetype position = 0; position < actions.size(); ++position) {
    const QAction& action = *actions[position];
    // An action with no data would convert to 0 and pass for command id 0, hence the isValid test.
    if (!action.isSeparator() && action.data().isValid() && action.data().toUInt() == id) {
      return static_cast<int>(position);
    }
  }
  return -1;
}
