#pragma once
// Dialog items: Qt widgets placed directly in a dialog's widget, each with a handle and
// a control id. Their class and style are read from the widget, so they always say what
// the control is now:
//   QLabel "STATIC" (SS_LEFT, SS_CENTER or SS_RIGHT by its alignment), QLineEdit "edit",
//   QComboBox "COMBOBOX", QListWidget "LISTBOX", QHeaderView "SysHeader32",
//   QPushButton "BUTTON" BS_PUSHBUTTON, QCheckBox "BUTTON" BS_AUTOCHECKBOX (BS_AUTO3STATE
//   when tristate), QRadioButton "BUTTON" BS_AUTORADIOBUTTON, QGroupBox "BUTTON"
//   BS_GROUPBOX (a frame beside the items it surrounds, not their parent).
// The window text of an item is the control's own text (a label's, an edit's, a button's).

#include "platform/win/window.h"

#include <string>
#include <string_view>

class QWidget;

constexpr int GWL_STYLE = -16;
constexpr int GWL_ID = -12;

constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;

constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_3STATE = 0x5;
constexpr DWORD BS_AUTO3STATE = 0x6;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;

// Puts `item` into the dialog's widget as a visible child window with the control id.
// Null (and the item deleted) when the dialog has no widget or the item is of no kind
// above.
HWND CreateDialogItem(HWND dialog, QWidget* item, int id);

// The first child of the dialog with that control id; null when none.
HWND GetDlgItem(HWND dialog, int id);
// 0 for a window that is no dialog item.
int GetDlgCtrlID(HWND window);

// Copies at most maxCount - 1 characters of the class name and a NUL; gives the number
// copied, 0 for an invalid handle.
int GetClassNameA(HWND window, LPSTR className, int maxCount);
// GWL_STYLE or GWL_ID; 0 for anything else or an invalid handle.
LONG GetWindowLongA(HWND window, int index);
// Only the control id (GWL_ID) can be set; gives the former value, 0 for anything else.
LONG SetWindowLongA(HWND window, int index, LONG value);

// The text an item shows, when its widget is a text control; used for the window text.
bool ReadControlText(const QWidget& item, std::string& text);
bool WriteControlText(QWidget& item, std::string_view text);
