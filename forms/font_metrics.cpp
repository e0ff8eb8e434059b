#include "forms/font_metrics.h"

namespace {

FontMetrics* gFontMetrics = nullptr;

}  // namespace

FontMetrics* GetFontMetrics() { return gFontMetrics; }

FontMetrics* SetFontMetrics(FontMetrics* metrics) {
  FontMetrics* previous = gFontMetrics;
  gFontMetrics = metrics;
  return previous;
}
