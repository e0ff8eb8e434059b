/*
 * Takes a message-box type apart into button set, icon and default button, and translates buttons
 * and icons to and from words. ButtonsOf is the base for the default button and the word list, so
 * a new button set needs a case there, and a new button a row in kButtonNames.
 */
#include "platform/win/message_box_style.h"

#include "platform/win/messages.h"
#include "platform/win/qt_text.h"

namespace {

constexpr UINT kButtonSetMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
// The three fields don't overlap: 0x124 is MB_YESNO (0x4), MB_ICONQUESTION (0x20) and
// MB_DEFBUTTON2 (0x100).
constexpr UINT kDefaultButtonMask = 0x00000F00;

struct ButtonName {
  int button;
  std::string_view word;
};
constexpr ButtonName kButtonNames[] = {
    {IDOK, "ok"}, {IDCANCEL, "cancel"}, {IDYES, "yes"}, {IDNO, "no"}};

}  // namespace

UINT ButtonSetOf(UINT type) { return type & kButtonSetMask; }

UINT IconOf(UINT type) { return type & kIconMask; }

std::vector<int> ButtonsOf(UINT type) {
  switch (ButtonSetOf(type)) {
    case MB_OK:
      return {IDOK};
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    default:
      return {};
  }
}

int DefaultButtonOf(UINT type) {
  std::vector<int> buttons = ButtonsOf(type);
  if (buttons.empty()) return 0;
  // Shifting gives a zero-based index: MB_DEFBUTTON2 is 0x100 >> 8 = 1, which is IDNO for
  // MB_YESNO. MB_DEFBUTTON3 gives 2, past the end there, so IDYES is used.
  std::size_t index = (type & kDefaultButtonMask) >> 8;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string_view ButtonWord(int button) {
  for (const ButtonName& name : kButtonNames) {
    if (name.button == button) return name.word;
  }
  return "none";
}

std::string ButtonList(UINT type) {
  std::string list;
  for (int button : ButtonsOf(type)) {
    if (!list.empty()) list += ',';
    list += ButtonWord(button);
  }
  return list;
}

int ButtonFromWord(std::string_view word) {
  for (const ButtonName& name : kButtonNames) {
    if (EqualIgnoringCase(name.word, word)) return name.button;
  }
  return 0;
}

std::string_view IconWord(UINT type) {
  switch (IconOf(type)) {
    case MB_ICONERROR:
      return "error";
    case MB_ICONQUESTION:
      return "question";
    case MB_ICONWARNING:
      return "warning";
    case MB_ICONINFORMATION:
      return "information";
    default:
      return "none";
  }
}
