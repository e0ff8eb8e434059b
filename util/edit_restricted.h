#pragma once
// An edit field that takes only the characters it is given; backspace and "." always
// pass. A refused character sounds the error beep and is dropped.

#include "platform/win/types.h"

#include <QLineEdit>

#include <string>

class CEditRestricted : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  void SetEditRestrictions(std::string allowed);
  // The allowed characters from the program's string `resourceId`.
  void SetEditRestrictions(UINT resourceId);
  const std::string& GetEditRestrictions() const { return allowed_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Whether the character typed may go through.
  bool OnChar(char character) const;

  std::string allowed_;
};
