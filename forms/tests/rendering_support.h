#pragma once
// Painting a described form's page into an image of 254 dots per inch, one page unit a
// pixel, with the page's corner at (127, 127) as the window shows it at zoom 100.

#include "forms/page_painter.h"
#include "forms/render_context.h"
#include "platform/xml/xml_document.h"
#include "tools/qvfgen/build_template.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

constexpr int kCorner = 127;
constexpr QRgb kGrey = 0xFF808080;

inline std::unique_ptr<DescribedForm> BuildForm(const std::string& description) {
  XmlDocument document;
  EXPECT_TRUE(document.LoadXml(description));
  auto form = std::make_unique<DescribedForm>();
  BuildTemplate(document, *form);
  return form;
}

// Grey, so that whatever the painter leaves alone shows.
inline QImage PageImage(int width = 1000, int height = 800) {
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(10000);
  image.setDotsPerMeterY(10000);
  image.fill(kGrey);
  return image;
}

struct PaintState {
  RenderTarget target = RenderTarget::Screen;
  const CShape* focusBox = nullptr;
  bool editing = false;
};

inline void PaintOnto(QImage& image, DescribedForm& form, PaintState state = {}) {
  CDocInfo& doc = *form.GetDocInfo();
  QPainter painter(&image);
  CRenderContext context(painter, doc, doc.pages[0], 254, state.target);
  context.SetMapping(QPoint(kCorner, kCorner), QSize(254, 254), QSize(254, 254));
  context.focusBox = state.focusBox;
  context.editing = state.editing;
  PaintPage(context, RECT{0, 0, doc.pageWidth, doc.pageHeight});
}

// The pixel at page point (x, y).
inline QRgb PagePixel(const QImage& image, int x, int y) {
  return image.pixel(kCorner + x, kCorner + y) | 0xFF000000;
}

// Whether any pixel of the page rectangle has `colour`.
inline bool HasColour(const QImage& image, const QRect& page, QRgb colour) {
  for (int y = page.top(); y <= page.bottom(); ++y) {
    for (int x = page.left(); x <= page.right(); ++x) {
      if (PagePixel(image, x, y) == (colour | 0xFF000000)) return true;
    }
  }
  return false;
}

// The page rectangle's pixels, those of `background` white and all others black.
inline QImage Ink(const QImage& image, const QRect& page, QRgb background) {
  QImage ink(page.size(), QImage::Format_RGB32);
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const bool blank = PagePixel(image, page.left() + x, page.top() + y) == (background | 0xFF000000);
      ink.setPixel(x, y, blank ? 0xFFFFFFFF : 0xFF000000);
    }
  }
  return ink;
}

// The first and last page columns of `page` holding a pixel other than `background`;
// (-1, -1) when there is none.
inline std::pair<int, int> InkColumns(const QImage& image, const QRect& page, QRgb background) {
  int first = -1;
  int last = -1;
  for (int x = page.left(); x <= page.right(); ++x) {
    for (int y = page.top(); y <= page.bottom(); ++y) {
      if (PagePixel(image, x, y) != (background | 0xFF000000)) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first, last};
}
