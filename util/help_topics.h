#pragma once
// Pages of the application's HTML help, and the box for what is not built yet.

#include "platform/win/types.h"

// The page "Dialogs\<id>.htm" of the application's help.
void ShowDialogHelp(UINT dialogId);
void ShowHelp(const char* topic);

// A modal box captioned "Under Construction", closed by OK.
void ShowUnderConstruction(HWND owner);
