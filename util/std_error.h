#pragma once
// The standard input-error messages of the library.

enum StdError {
  kStdErrorNone = 0,  // has no text: the fallback message is shown
  kStdErrorNoText = 1,
  kStdErrorBadDate = 2,
  kStdErrorBadDate2 = 3,
  kStdErrorNoValue = 4,
  kStdErrorNoValue2 = 5,
  kStdErrorNoValue3 = 6,
  kStdErrorNoValue4 = 7,
};

// Shows the message of `error` in a message box with an OK button.
void ShowError(StdError error);
