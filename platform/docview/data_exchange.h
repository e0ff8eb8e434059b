#pragma once
// The exchange of data between a dialog's items and its members, and the checks made on
// the way. A check that fails tells the user, then calls Fail, which puts the focus back
// on the control last prepared and ends the exchange with CUserException.

#include "platform/docview/class_library_exceptions.h"
#include "platform/win/types.h"

class CDataExchange {
 public:
  CDataExchange(HWND dialog, BOOL saveAndValidate);

  // The item about to be checked; null when the dialog has none with that id.
  HWND PrepareCtrl(int id);
  // The same for an edit field, whose text Fail selects.
  HWND PrepareEditCtrl(int id);
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  HWND m_hDialog;

 private:
  HWND lastControl_ = nullptr;
  bool lastIsEdit_ = false;
};
