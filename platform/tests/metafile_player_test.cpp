/*
 * Plays small hand-made metafiles through PlayMetaFile onto a grey image and judges the result by
 * single pixels, red where the brush must reach and grey where it must not. Whole pictures are the
 * shared set-up records, the drawing under test and an end record, joined in that order because
 * objects must be created and selected before a shape uses them.
 */
#include "platform/gdi/metafile_player.h"
#include "platform/tests/metafile_bits.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace metafile_bits;

constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;

// Plays `bits` from an exactly sized copy, so that a read past them is caught, into the
// square (10, 10)-(60, 60) of a grey image.
QImage Play(const Bytes& bits) {
  // The target leaves a margin of 10 pixels on every side, so the pixel at (5, 5) shows drawing
  // outside it.
  QImage image(70, 70, QImage::Format_RGB32);
  image.fill(kGrey);
  const auto exact = std::make_unique<BYTE[]>(bits.size());
  std::copy(bits.begin(), bits.end(), exact.get());
  QPainter painter(&image);
  PlayMetaFile(painter, std::span<const BYTE>(exact.get(), bits.size()), QRectF(10, 10, 50, 50));
  return image;
}

// Two object slots, as kSetUp needs: its brush takes slot 0 and its pen slot 1.
Bytes Picture(const Bytes& records) { return MetaFile(Concat({records, kEnd}), 1, 9, 0x0300, ~0u, 2); }

// A window of 100 by 100, a red brush and no pen.
const Bytes kSetUp = Concat({Record(META_SETWINDOWEXT, {100, 100}), Record(META_CREATEBRUSHINDIRECT, {0, 0x00FF, 0, 0}),
                             Record(META_CREATEPENINDIRECT, {5, 0, 0, 0, 0}), Record(META_SELECTOBJECT, {0}),
                             Record(META_SELECTOBJECT, {1})});

TEST(MetaFilePlayer, TheWindowFillsTheTarget) {
  struct Case {
    const char* name;
    Bytes records;
    QPoint red;
    QPoint grey;
  };
  // A window of 100 units on 50 pixels makes x land on 10 + x / 2. With the origin at 50, the
  // rectangle from 50 to 100 covers pixels 10 to 35, so (35, 35) is the first one outside it.
  const Case kCases[] = {
      {"rectangle", Record(META_RECTANGLE, {100, 100, 0, 0}), {10, 59}, {60, 30}},
      {"origin moved", Concat({Record(META_SETWINDOWORG, {50, 50}), Record(META_RECTANGLE, {100, 100, 50, 50})}),
       {10, 10}, {35, 35}},
      {"polygon", Record(META_POLYGON, {3, 0, 0, 100, 0, 0, 100}), {12, 12}, {55, 55}},
      {"poly-polygon", Record(META_POLYPOLYGON, {2, 3, 3, 0, 0, 40, 0, 0, 40, 100, 100, 60, 100, 100, 60}),
       {57, 57}, {35, 35}},
  };
  for (const Case& c : kCases) {
    const QImage image = Play(Picture(Concat({kSetUp, c.records})));
    EXPECT_EQ(image.pixel(c.red), kRed) << c.name;
    EXPECT_EQ(image.pixel(c.grey), kGrey) << c.name;
    EXPECT_EQ(image.pixel(5, 5), kGrey) << c.name;
  }
}

// Damage draws nothing from where it begins, and nothing is read past the bits.
TEST(MetaFilePlayer, DamagedOrShortRecordsDrawNothing) {
  // This sound rectangle follows the damage; a player that skipped the bad record and went on
  // would paint (35, 35) red.
  const Bytes rectangle = Record(META_RECTANGLE, {100, 100, 0, 0});
  Bytes sizeZero;
  PutDoubleWord(sizeZero, 0);
  PutWord(sizeZero, META_RECTANGLE);
  Bytes pastTheEnd;
  PutDoubleWord(pastTheEnd, 4000);
  PutWord(pastTheEnd, META_RECTANGLE);
  struct Case {
    const char* name;
    Bytes bits;
  };
  const Case kCases[] = {
      {"a record of size 0", Picture(Concat({kSetUp, sizeZero, rectangle}))},
      {"a record past the end", Picture(Concat({kSetUp, pastTheEnd, rectangle}))},
      {"a rectangle of two words", Picture(Concat({kSetUp, Record(META_RECTANGLE, {100, 100})}))},
      {"a polygon short of its points", Picture(Concat({kSetUp, Record(META_POLYGON, {3, 0, 0, 100, 0})}))},
      {"a poly-polygon short of its counts", Picture(Concat({kSetUp, Record(META_POLYPOLYGON, {9, 3})}))},
      {"no metafile", MetaFile(Concat({kSetUp, rectangle, kEnd}), 1, 8, 0x0300, ~0u, 2)},
      {"a header alone", Bytes(kMetaHeaderSize - 1, 1)},
  };
  for (const Case& c : kCases) {
    const QImage image = Play(c.bits);
    EXPECT_EQ(image.pixel(35, 35), kGrey) << c.name;
  }
}

TEST(MetaFilePlayer, ObjectsFindingNoSlotAreLost) {
  // The header declares no objects, so neither the brush nor the pen of kSetUp can be selected.
  const Bytes noSlots = MetaFile(Concat({kSetUp, Record(META_RECTANGLE, {100, 100, 0, 0}), kEnd}));
  EXPECT_EQ(Play(noSlots).pixel(35, 35), 0xFFFFFFFFu) << "the white brush a device starts with";
}

}  // namespace
