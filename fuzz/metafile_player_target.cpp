// Metafile bits as a picture shape holds them, played onto a small image through a page
// painter's scale, into a picture's rectangle in page units.
#include <QImage>
#include <QPainter>

#include <span>

#include "fuzz/fuzz_targets.h"
#include "platform/gdi/metafile_player.h"

int FuzzMetaFilePlayer(const std::uint8_t* data, std::size_t size) {
  static QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(0.16, 0.16);
  PlayMetaFile(painter, std::span<const BYTE>(data, size), QRectF(50, 50, 300, 300));
  return 0;
}
