#pragma once
// Checks on a dialog's data as it is saved: text required, text not too long.

#include "platform/docview/data_exchange.h"

#include <string>

// Prepares the item as an edit field when it is one, else as a control; gives it.
HWND PrepareCtrl(CDataExchange* exchange, int id);

// Trims the text at both ends; when saving and nothing is left, shows the program's
// string `messageId` and fails the exchange.
void DDV_NonEmptyText(CDataExchange* exchange, std::string& text, int id, UINT messageId);
// When saving and the item's text is longer than `maximum`, shows the program's string
// `messageId` and fails the exchange.
void DDV_MaxChars(CDataExchange* exchange, int id, UINT messageId, int maximum);
