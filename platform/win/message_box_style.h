#pragma once
// What a message-box type asks for, shared by the presenters.

#include "platform/win/types.h"

#include <string>
#include <string_view>
#include <vector>

// The buttons in the order shown (IDOK, IDYES...); empty for a button set not offered.
std::vector<int> ButtonsOf(UINT type);
// The button MB_DEFBUTTONn names, the first one when there is no such button.
int DefaultButtonOf(UINT type);
UINT ButtonSetOf(UINT type);  // MB_OK, MB_YESNO...
UINT IconOf(UINT type);       // 0 or MB_ICONERROR, MB_ICONQUESTION...

// The buttons as words, comma-separated: "yes,no,cancel".
std::string ButtonList(UINT type);
// "ok", "cancel", "yes", "no"; ButtonFromWord takes them in any case and gives 0 else.
std::string_view ButtonWord(int button);
int ButtonFromWord(std::string_view word);
// "none", "error", "question", "warning", "information".
std::string_view IconWord(UINT type);
