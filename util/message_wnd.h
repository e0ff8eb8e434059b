#pragma once
// A small raised panel centred in its parent, showing one line of text and an optional
// icon: the "please wait" message of a long task.

#include "platform/docview/wnd.h"

#include <QFont>
#include <QIcon>

#include <string>
#include <string_view>

class CMessageWnd : public CWnd {
 public:
  // Shows itself at once as a child of `parent`; a null icon shows none.
  CMessageWnd(HWND parent, std::string_view text, const QIcon& icon = {});
  ~CMessageWnd() override;

  void OnPaint(QPainter& painter) const;

 private:
  std::string text_;
  QFont font_;
  QIcon icon_;
};
