/*
 * Remembers the control last prepared, so that a failed check can return the focus there before
 * the exception ends the exchange.
 */
#include "platform/docview/data_exchange.h"

#include "platform/win/dialog_items.h"
#include "platform/win/widget_window.h"

#include <QLineEdit>

CDataExchange::CDataExchange(HWND dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_hDialog(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  lastControl_ = GetDlgItem(m_hDialog, id);
  lastIsEdit_ = false;
  return lastControl_;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  PrepareCtrl(id);
  // Must follow PrepareCtrl, which clears the flag.
  lastIsEdit_ = true;
  return lastControl_;
}

void CDataExchange::Fail() {
  // Without a widget the focus stays put, but the throw still happens.
  if (QWidget* control = WidgetFromHandle(lastControl_)) {
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control); edit && lastIsEdit_) edit->selectAll();
  }
  throw CUserException();
}
