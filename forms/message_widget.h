#pragma once
// The face of the form engine's windows: a Qt widget that hands its events to its
// window as the messages a window procedure takes.

#include "platform/win/window.h"

#include <QWidget>

class QPaintEvent;

class MessageWidget final : public QWidget {
 public:
  // Takes the keyboard focus by Tab and by click unless told `Qt::NoFocus`.
  explicit MessageWidget(Qt::FocusPolicy focus = Qt::StrongFocus);

  // The paint event being handled while WM_PAINT is sent, else null: only then may
  // the window paint on the widget.
  const QPaintEvent* CurrentPaint() const { return currentPaint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Tab is the form's own key: it moves between boxes, not between widgets.
  bool focusNextPrevChild(bool next) override { return false; }

 private:
  HWND Window();
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
  // Each character of `text` as the window's character message.
  void Type(const QString& text);

  HWND window_ = nullptr;
  const QPaintEvent* currentPaint_ = nullptr;
};
