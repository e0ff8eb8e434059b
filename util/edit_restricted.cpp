/*
 * Checks typing one key press at a time against a stored character set that either setter replaces
 * whole.
 */
#include "util/edit_restricted.h"

#include "platform/win/messages.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"
#include "platform/win/string_table.h"

#include <QKeyEvent>

void CEditRestricted::SetEditRestrictions(std::string allowed) { allowed_ = std::move(allowed); }

void CEditRestricted::SetEditRestrictions(UINT resourceId) {
  // A string that is not found leaves an empty set, so just the two standing exceptions pass.
  const char* text = FindStringResource(nullptr, resourceId);
  allowed_ = text ? text : "";
}

bool CEditRestricted::OnChar(char character) const {
  return character == '\b' || character == '.' || allowed_.find(character) != std::string::npos;
}

void CEditRestricted::keyPressEvent(QKeyEvent* event) {
  // Keys that type nothing (arrows, Delete, Home) are the edit's own.
  const std::string typed = AnsiFromQString(event->text());
  // The size is tested first because front() needs a non-empty string.
  if (typed.size() != 1 || OnChar(typed.front())) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  MessageBeep(MB_ICONHAND);
  // Accepting keeps the refused key from going on to the parent widget.
  event->accept();
}
