#pragma once
// The two sources of a return's boxes: the filing program's window, asked by window
// message, and a forms-data file open in FormContent. Reads set the routine's steps;
// failures are thrown.

#include "filing/converter/form_content_interface.h"
#include "filing/converter/routine.h"
#include "platform/com/com_ptr.h"
#include "platform/win/types.h"

#include <string>
#include <string_view>

// The box query messages the filing program's window answers.
inline constexpr char kProgramWindowClass[] = "LomuxWindowClass";
inline constexpr char kProgramWindowTitle[] = "Fendrake Lomux";

// WM_APP with the key "FORM|BOX" in a buffer the window overwrites with at most 1023
// characters; an answer of length 0 is the empty text.
std::string ReadWindowBox(HWND window, std::string_view form, SHORT formInstance,
                          std::string_view box, Routine& routine);
// WM_APP+1 with the name of a form or repeating section.
LRESULT CountWindowInstances(HWND window, std::string_view name);

// Without an object, each fails with "Object variable or With block variable not set".
std::string ReadFormContentBox(const ComPtr<IFormContent>& formContent, std::string_view form,
                               SHORT formInstance, std::string_view box, Routine& routine);
LONG CountFormContentInstances(const ComPtr<IFormContent>& formContent, std::string_view name);
// Selects the form and instance that later box reads address; `formStep` names the
// first step.
IFormContent* SelectFormInstance(const ComPtr<IFormContent>& formContent, std::string_view form,
                                 SHORT formInstance, std::string formStep, Routine& routine);
