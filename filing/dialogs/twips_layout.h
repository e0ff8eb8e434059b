#pragma once
// The component's dialogs are drawn in twips; the screen they were drawn for has 96
// dots to the inch, so 15 twips to a pixel.

#include <QRect>
#include <QWidget>

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) { return twips / kTwipsPerPixel; }

inline QRect PixelRect(const TwipsRect& rect) {
  return {Pixels(rect.left), Pixels(rect.top), Pixels(rect.width), Pixels(rect.height)};
}

// Names the control for tests and puts it where the layout says.
inline void Place(QWidget* widget, const char* name, const TwipsRect& rect) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(PixelRect(rect));
}

// A small, condensed font, so that one line of text fits a label 195 twips high and
// every caption fits the width the controls were drawn with.
inline void UseDialogFont(QWidget& dialog) {
  QFont small(QStringLiteral("DejaVu Sans Condensed"));
  small.setPixelSize(10);
  dialog.setFont(small);
}
