#include "forms/font_metrics.h"

#include "forms/qt_font_metrics.h"

#include <QGuiApplication>

namespace {

FontMetrics* gFontMetrics = nullptr;

}  // namespace

FontMetrics* GetFontMetrics() {
  if (gFontMetrics != nullptr) return gFontMetrics;
  // Only an application that shows or prints forms has fonts to measure with.
  return qGuiApp != nullptr ? &GetQtFontMetrics() : nullptr;
}

FontMetrics* SetFontMetrics(FontMetrics* metrics) {
  FontMetrics* previous = gFontMetrics;
  gFontMetrics = metrics;
  return previous;
}
