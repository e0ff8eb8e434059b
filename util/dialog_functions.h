#pragma once
// Questions about dialog items and small changes to them, by dialog and control id.
// Dialog items are the widgets of platform/win/dialog_items.h.

#include "platform/win/types.h"

#include <cstdint>
#include <string>

class QMenu;

// Whether the window's class is "STATIC", "edit", "COMBOBOX" or "BUTTON", in any case.
BOOL IsStaticWindow(HWND window);
BOOL IsEditWindow(HWND window);
BOOL IsComboBoxWindow(HWND window);
BOOL IsButtonWindow(HWND window);
// By the button's type: a check box of any kind (two or three states, automatic or
// not), a radio button of either kind. Group boxes and owner-drawn buttons are neither.
BOOL IsCheckBoxWindow(HWND window);
BOOL IsRadioButtonWindow(HWND window);
// A window of this process that is not the Cancel button (control id 2).
BOOL ShouldControlValidate(HWND window);

// The index in `ids` of the first checked button, or -1.
int GetSelectedRadioButton(HWND dialog, const int* ids, int count);
// Checks the button at `index` and unchecks the others; an index outside the list
// unchecks them all.
void SetSelectedRadioButton(HWND dialog, const int* ids, int count, int index);

void HideDlgItem(HWND dialog, int id, BOOL hide);
void GiveDlgItemFocus(HWND dialog, int id);
void SetDlgItemState(HWND dialog, int id, BOOL enable);

// Sets the item's text whole; with a size above 1 typing is limited to size - 1
// characters, as an edit control's limit does.
void SetDialogEditText(HWND dialog, int id, const char* text, int size);
void SetDialogEditTextIfVisible(HWND dialog, int id, const char* text, int size);
// The item's text, at most size - 1 characters and a NUL, when it is visible; else an
// empty text. A size below 1 writes nothing.
void GetDialogEditTextIfVisible(HWND dialog, int id, char* buffer, int size);

// The window's whole text.
std::string GetWindowTextA(HWND window);
// The item's whole text into `text`; gives 1.
BOOL GetWindowTextA(HWND dialog, int id, std::string& text);

// List boxes keep each item's data in Qt::UserRole.
constexpr std::intptr_t LB_ERR = -1;
// Selects the first item carrying `data`; 1 when there was one, else 0.
BOOL SelectListItemByData(HWND listBox, std::intptr_t data);
// The data of the selected item; LB_ERR when none is selected.
std::intptr_t GetSelectedListItemData(HWND listBox);

// The position among the menu's actions (separators count) of the action whose data is
// the command id; -1 when none.
int GetMenuItemPosition(const QMenu& menu, UINT id);
