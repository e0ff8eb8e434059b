#pragma once
// The in-place editor of a text box: a child window of the form window holding Qt's
// line edit, or its plain-text edit for a box of several lines. Tab, Escape, Page Up
// and Page Down (and Enter on one line, and Ctrl+Z) are the form's keys: they go to the
// form window instead of the editor. What is typed or pasted keeps only what a box may
// hold: no control character but a line break in a box of several lines, and no
// character outside the form's character set, which is refused with the error beep.

#include "platform/win/window.h"

#include <string>

class QFont;

struct BoxEditorOptions {
  bool multiLine = false;
  bool rightAligned = false;
  // Characters at most; 0 for no limit.
  int limit = 0;
};

// Null when the window cannot be made. `owner` is what the "FormEditor" property holds.
HWND CreateBoxEditor(HWND form, void* owner, const RECT& rect, const char* text,
                     const QFont& font, const BoxEditorOptions& options);
// The editor's text in the form's character set, a line break as CR LF.
std::string BoxEditorText(HWND editor);
void ClearBoxEditor(HWND editor);
// Types one character of the form's character set, as a key would.
void TypeIntoBoxEditor(HWND editor, unsigned char character);
