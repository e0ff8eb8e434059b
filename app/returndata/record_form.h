#pragma once
// The record view's form (resource 104) as Qt widgets: a picture, the label
// "Importing data from file..." (item 1011) over the import progress bar (item 1010),
// and an "Open..." button (item 0x8009) that is never shown.

#include "platform/win/types.h"

class QWidget;

constexpr int kImportProgressItem = 1010;
constexpr int kImportingLabelItem = 1011;
// A button's item is the command it sends.
constexpr int kOpenButtonItem = 0x8009;

// Fills `form`; the button sends its command to `view`.
void BuildRecordForm(QWidget& form, HWND view);
// Null when the form has no such item.
QWidget* FindFormItem(const QWidget& form, int item);
