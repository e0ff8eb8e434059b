/*
 * Fetches box texts and instance counts from either of two sources: a window that answers
 * messages, or a form content object called through COM. The window gets its whole request in one
 * message and answers in the same buffer, whereas the object must have its form and instance
 * selected before a box is read. The longer reads name each step to the Routine before taking it.
 */
#include "filing/converter/box_sources.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/text_rules.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// Turns an empty pointer into a raised failure. The result is borrowed and stays valid only while
// the ComPtr holds the object.
IFormContent* Required(const ComPtr<IFormContent>& formContent) {
  if (!formContent) Raise(Failure::ObjectNotSet);
  return formContent.Get();
}

// What the window may write: 1023 characters and the terminating zero.
constexpr std::size_t kAnswerCapacity = 1024;
// Keys up to this long need no room from the heap.
constexpr std::size_t kShortKey = 64;

}  // namespace

std::string ReadWindowBox(HWND window, std::string_view form, SHORT formInstance,
                          std::string_view box, Routine& routine) {
  routine.Step({"prepare to get box contents - form = '", form, "' box = '", box, "'"});
  // However long the key, the window has its full answer's room after it. Box keys are
  // short: their room is on the stack.
  const std::size_t size = form.size() + 1 + box.size() + kAnswerCapacity;
  std::array<char, kShortKey + kAnswerCapacity> local;
  // Form "SA100" and box "1.1" need 5 + 1 + 3 + 1024 = 1033 characters and fit the 1088 on the
  // stack; a key of 65 makes 1089 and goes to the heap.
  std::vector<char> large(size <= local.size() ? 0 : size);
  const std::span<char> buffer = large.empty() ? std::span<char>(local.data(), size)
                                               : std::span<char>(large);
  char* end = std::copy(form.begin(), form.end(), buffer.data());
  *end++ = '|';
  end = std::copy(box.begin(), box.end(), end);
  // The zeros end the key for the window and clear what the stack array held before.
  std::fill(end, buffer.data() + buffer.size(), '\0');
  routine.Step({"send message to get box contents - form = '", form, "' box = '", box, "'"});
  // SendMessageA returns only after the window has handled the message, so a local buffer can
  // carry both the key and the answer.
  const LRESULT length = SendMessageA(window, WM_APP, static_cast<WPARAM>(formInstance),
                                      reinterpret_cast<LPARAM>(buffer.data()));
  // The buffer is not looked at here, as it may still hold the key.
  if (length == 0) return {};
  routine.Step("adjust box contents");
  return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0'));
}

LRESULT CountWindowInstances(HWND window, std::string_view name) {
  // A string_view need not end in a zero, which the receiver of a bare pointer relies on, so the
  // name is copied.
  const std::string key(name);
  return SendMessageA(window, WM_APP + 1, 0, reinterpret_cast<LPARAM>(key.c_str()));
}

std::string ReadFormContentBox(const ComPtr<IFormContent>& formContent, std::string_view form,
                               SHORT formInstance, std::string_view box, Routine& routine) {
  IFormContent* selected = SelectFormInstance(formContent, form, formInstance,
                                              "set current form " + QuoteText(form), routine);
  routine.Step({"GetBoxContentDOZ form = '", form, "' box = '", box, "'"});
  BstrHolder text;
  CheckCall(selected->GetBoxContentDOZ(BstrFromAnsi(box).Get(), 0, 0, text.Out()));
  return AnsiFromBstr(text.Get());
}

LONG CountFormContentInstances(const ComPtr<IFormContent>& formContent, std::string_view name) {
  LONG count = 0;
  CheckCall(Required(formContent)->GetNumFormInstancesDOZ(BstrFromAnsi(name).Get(), &count));
  return count;
}

IFormContent* SelectFormInstance(const ComPtr<IFormContent>& formContent, std::string_view form,
                                 SHORT formInstance, std::string formStep, Routine& routine) {
  // Named before the pointer is checked, so a missing object is reported under this step.
  routine.Step(std::move(formStep));
  IFormContent* selected = Required(formContent);
  // The form goes first because the instance number applies to the form that is current.
  CheckCall(selected->SetCurrentForm(BstrFromAnsi(form).Get()));
  routine.Step("set current form instance = " + std::to_string(formInstance));
  CheckCall(selected->SetCurrentFormInstanceDOZ(formInstance));
  return selected;
}
