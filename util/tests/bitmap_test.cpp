/*
 * Checks the bitmap loaders and palette builders against BMP files assembled in memory. The
 * loading tests build bytes with BuildBmp, in some cases damage them, write them through a
 * TempFolder and compare the loaded pixels and palette with values written out by hand. The
 * palette tests hand over the bytes or entries directly, without a file. The mapped-bitmap test
 * goes through a resource table and the application's palette, which is shared state that it
 * changes and puts back. Pixmaps and that palette need a running QApplication, which has to exist
 * before these tests start.
 */
#include "platform/win/bitmap_table.h"
#include "util/bitmaps.h"
#include "util/palettes.h"
#include "util/tests/bmp_builder.h"
#include "util/tests/temp_folder.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr QRgb kRed = qRgb(200, 30, 40);
constexpr QRgb kGreen = qRgb(20, 180, 60);
constexpr QRgb kBlue = qRgb(10, 40, 220);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// `count` distinct colours.
std::vector<QRgb> Colours(int count) {
  std::vector<QRgb> colours;
  // Red counts up and green counts down, so entries stay distinct up to 256 of them; a channel
  // holds only 8 bits, and entry 256 would repeat entry 0's red and green. Entry 1 is (1, 254, 7).
  for (int i = 0; i < count; ++i) colours.push_back(qRgb(i, 255 - i, (i * 7) & 255));
  return colours;
}

// Reads through QImage::pixel, so the result is plain QRgb values, top row first, whatever format
// the image is stored in. They compare directly with qRgb constants, which are opaque.
std::vector<QRgb> Rows(const QImage& image) {
  std::vector<QRgb> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) pixels.push_back(image.pixel(x, y));
  }
  return pixels;
}

// Built from the iterator range, so the many zero bytes in a BMP are kept rather than ending the
// string.
std::string Text(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Overwrites four bytes with the low byte first, as BMP headers store numbers: 1000 (0x3E8)
// becomes E8 03 00 00. The file must already reach at + 4 bytes, since nothing is appended.
void PutDwordAt(std::vector<BYTE>& file, std::size_t at, DWORD value) {
  for (int byte = 0; byte < 4; ++byte) file[at + byte] = static_cast<BYTE>(value >> (8 * byte));
}

// One picture and what loading it must give. The palette is empty for the depths that carry no
// colour table.
struct LoadCase {
  const char* name;
  BmpPicture picture;
  std::vector<QRgb> pixels;  // row by row from the top
  std::vector<QRgb> palette;
};

std::vector<LoadCase> LoadCases() {
  const std::vector<QRgb> c16 = Colours(16);
  const std::vector<QRgb> c256 = Colours(256);
  // Every picture is 3 pixels wide and 2 high, which the test below relies on. Other tests pick
  // entries 2 and 9 by position, so a new case belongs at the end.
  return {
      {"1 bit", {.bits = 1, .rows = {{0, 1, 1}, {1, 0, 0}}, .colours = {kRed, kBlue}},
       {kRed, kBlue, kBlue, kBlue, kRed, kRed}, {kRed, kBlue}},
      {"4 bits, full table", {.bits = 4, .rows = {{0, 5, 15}, {15, 1, 2}}, .colours = c16},
       {c16[0], c16[5], c16[15], c16[15], c16[1], c16[2]}, c16},
      {"4 bits, short table",
       {.bits = 4, .rows = {{0, 1, 2}, {2, 2, 0}}, .colours = {kRed, kGreen, kBlue}, .usedColours = 3},
       {kRed, kGreen, kBlue, kBlue, kBlue, kRed}, {kRed, kGreen, kBlue}},
      {"8 bits, full table", {.bits = 8, .rows = {{0, 128, 255}, {7, 200, 1}}, .colours = c256},
       {c256[0], c256[128], c256[255], c256[7], c256[200], c256[1]}, c256},
      {"8 bits, short table",
       {.bits = 8, .rows = {{1, 0, 1}, {0, 0, 1}}, .colours = {kGreen, kRed}, .usedColours = 2},
       {kRed, kGreen, kRed, kGreen, kGreen, kRed}, {kGreen, kRed}},
      {"24 bits", {.bits = 24, .rows = {{0xC81E28, 0x14B43C, 0x0A28DC}, {0xFFFFFF, 0, 0xC81E28}}},
       {kRed, kGreen, kBlue, kWhite, kBlack, kRed}, {}},
      {"16-bit fields",
       {.bits = 16,
        .rows = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0, 0xF800}},
        .compression = BI_BITFIELDS,
        .masks = {0xF800, 0x07E0, 0x001F}},
       // The reader widens 5 and 6 bits by shifting them up.
       {qRgb(248, 0, 0), qRgb(0, 252, 0), qRgb(0, 0, 248), qRgb(248, 252, 248), kBlack,
        qRgb(248, 0, 0)},
       {}},
      {"32-bit fields, red in the low byte",
       {.bits = 32,
        .rows = {{0x281EC8, 0x3CB414, 0xDC280A}, {0xFFFFFF, 0, 0x281EC8}},
        .compression = BI_BITFIELDS,
        .masks = {0x0000FF, 0x00FF00, 0xFF0000}},
       {kRed, kGreen, kBlue, kWhite, kBlack, kRed}, {}},
      {"top-down",
       {.bits = 8, .rows = {{1, 0, 1}, {0, 0, 1}}, .colours = {kGreen, kRed}, .usedColours = 2,
        .topDown = true},
       {kRed, kGreen, kRed, kGreen, kGreen, kRed}, {kGreen, kRed}},
      {"108-byte header, 8 bits",
       {.bits = 8, .rows = {{2, 1, 0}, {0, 1, 2}}, .colours = {kRed, kGreen, kBlue}, .usedColours = 3,
        .headerSize = 108},
       {kBlue, kGreen, kRed, kRed, kGreen, kBlue}, {kRed, kGreen, kBlue}},
      {"108-byte header, 32-bit fields",
       {.bits = 32,
        .rows = {{0x281EC8, 0x3CB414, 0xDC280A}, {0xFFFFFF, 0, 0x281EC8}},
        .compression = BI_BITFIELDS,
        .masks = {0x0000FF, 0x00FF00, 0xFF0000},
        .headerSize = 108},
       {kRed, kGreen, kBlue, kWhite, kBlack, kRed}, {}},
  };
}

TEST(LoadBitmapFromFile, ReadsEachFormatWithItsPalette) {
  TempFolder folder;
  for (const LoadCase& c : LoadCases()) {
    const std::string path = folder.Write("picture.bmp", Text(BuildBmp(c.picture)));
    QPixmap bitmap;
    // Starts with an entry, so that the cases expecting an empty palette prove the loader cleared
    // it.
    QList<QRgb> palette = {kWhite};
    ASSERT_EQ(LoadBitmapFromFile(path.c_str(), bitmap, palette), 1) << c.name;
    ASSERT_EQ(bitmap.size(), QSize(3, 2)) << c.name;
    EXPECT_EQ(Rows(bitmap.toImage()), c.pixels) << c.name;
    EXPECT_EQ(std::vector<QRgb>(palette.begin(), palette.end()), c.palette) << c.name;
  }
}

TEST(LoadBitmapFromFile, FindsThePixelsByTheHeadersNotByTheFileHeaderOffset) {
  TempFolder folder;
  const LoadCase c = LoadCases()[9];  // the 108-byte header
  std::vector<BYTE> file = BuildBmp(c.picture);
  // The true offset is 14 + 108 + 3 * 4 = 134, the end of the colour table. A reader that followed
  // the field would take header bytes for pixels.
  PutDwordAt(file, 10, 14);  // the offset points into the information header
  const std::string path = folder.Write("offset.bmp", Text(file));
  QPixmap bitmap;
  QList<QRgb> palette;
  ASSERT_EQ(LoadBitmapFromFile(path.c_str(), bitmap, palette), 1);
  EXPECT_EQ(Rows(bitmap.toImage()), c.pixels);
}

TEST(LoadBitmapFromFile, WhatDoesNotFitGivesZeroAndChangesNothing) {
  // The whole file is 74 bytes: 14 and 40 of headers, 3 * 4 of colours, and two rows of 2 bytes,
  // each padded to 4.
  const std::vector<BYTE> good = BuildBmp(
      {.bits = 4, .rows = {{0, 1, 2}, {2, 2, 0}}, .colours = {kRed, kGreen, kBlue}, .usedColours = 3});
  // The information header follows the 14-byte file header. Within it the width is at 4, the
  // height at 8, the compression at 16 and the number of used colours at 32.
  constexpr std::size_t kInfo = 14;
  struct Case {
    const char* name;
    std::size_t length;  // of the good file, before the damage
    std::size_t at;      // where a 32-bit value goes, with `value`; 0 for none
    DWORD value;
  };
  // A case either cuts the file or overwrites one field at full length, so the field to patch is
  // present. The cut at 59 bytes leaves 5 of the 12 colour table bytes; 1000 used colours would
  // need 4000 bytes of table.
  const Case kCases[] = {
      {"not BM", good.size(), 0, 0},
      {"cut in the file header", 10, 0, 0},
      {"cut in the information header", kInfo + 30, 0, 0},
      {"cut in the colour table", kInfo + 40 + 5, 0, 0},
      {"cut in the last row", good.size() - 1, 0, 0},
      {"1000 used colours", good.size(), kInfo + 32, 1000},
      {"width past the file", good.size(), kInfo + 4, 100000},
      {"height past the file", good.size(), kInfo + 8, 0x7FFFFFFF},
      {"negative width", good.size(), kInfo + 4, static_cast<DWORD>(-3)},
      {"header size past the file", good.size(), kInfo, 5000},
      {"header size of no known kind", good.size(), kInfo, 64},
      {"run-length compression", good.size(), kInfo + 16, 2},
  };
  TempFolder folder;
  for (const Case& c : kCases) {
    std::vector<BYTE> file(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.length));
    if (c.at != 0) PutDwordAt(file, c.at, c.value);
    // This damage is a single byte rather than a 32-bit value, so it is chosen by the case's name.
    if (std::string(c.name) == "not BM") file[1] = 'A';
    const std::string path = folder.Write("bad.bmp", Text(file));
    QPixmap bitmap;
    // The white entry shows that a failed load leaves the caller's palette as it was, and does not
    // clear it.
    QList<QRgb> palette = {kWhite};
    EXPECT_EQ(LoadBitmapFromFile(path.c_str(), bitmap, palette), 0) << c.name;
    EXPECT_TRUE(bitmap.isNull()) << c.name;
    EXPECT_EQ(palette, QList<QRgb>{kWhite}) << c.name;
  }
  QPixmap bitmap;
  QList<QRgb> palette;
  EXPECT_EQ(LoadBitmapFromFile((folder / "missing.bmp").c_str(), bitmap, palette), 0);
}

TEST(LoadBitmapFromFile, TheDeviceFormHandsNewObjectsToTheCaller) {
  TempFolder folder;
  const LoadCase c = LoadCases()[2];  // 4 bits, short table
  const std::string path = folder.Write("picture.bmp", Text(BuildBmp(c.picture)));
  // A painter must have something to paint on; one pixel is enough, as the target is never looked
  // at.
  QImage target(1, 1, QImage::Format_RGB32);
  QPainter device(&target);
  std::unique_ptr<QList<QRgb>> palette;
  std::unique_ptr<QPixmap> bitmap;
  ASSERT_EQ(LoadBitmapFromFile(device, path.c_str(), palette, bitmap), 1);
  ASSERT_TRUE(palette && bitmap);
  EXPECT_EQ(Rows(bitmap->toImage()), c.pixels);
  EXPECT_EQ(*palette, (QList<QRgb>{kRed, kGreen, kBlue}));

  // Fresh, empty pointers: the ones above already own objects and could not show that a failure
  // creates none.
  std::unique_ptr<QList<QRgb>> noPalette;
  std::unique_ptr<QPixmap> noBitmap;
  EXPECT_EQ(LoadBitmapFromFile(device, (folder / "missing.bmp").c_str(), noPalette, noBitmap), 0);
  EXPECT_FALSE(noPalette || noBitmap);
}

TEST(CreateDIBPalette, CountsAndCopiesTheUsedColours) {
  struct Case {
    WORD bits;
    DWORD used;
    int tableSize;  // colours written after the header
    int count;
    int copied;     // colours taken from the table; the rest of the count is black
  };
  // The depth alone sets the count: 2, 16, 256, or 0 for 24 bits. With 4 bits and 3 used colours
  // the palette has 16 entries, 3 from the table and 13 black.
  const Case kCases[] = {
      {1, 0, 2, 2, 2},         {1, 3, 3, 2, 2},  // more used than the pixels can index
      {4, 0, 16, 16, 16},      {4, 3, 3, 16, 3},
      {8, 0, 256, 256, 256},   {8, 3, 3, 256, 3},
      {8, 1000, 256, 256, 256},
      {24, 0, 0, 0, 0},        {24, 3, 3, 0, 0},
  };
  for (const Case& c : kCases) {
    const std::vector<QRgb> table = Colours(c.tableSize);
    const std::vector<BYTE> file =
        BuildBmp({.bits = c.bits, .rows = {{0}}, .colours = table, .usedColours = c.used});
    // The function expects the information header first, so the 14-byte file header is skipped.
    const std::span<const BYTE> info = std::span(file).subspan(14);
    int count = -1;
    QList<QRgb> palette = {kWhite};
    EXPECT_EQ(CreateDIBPalette(info, count, palette), 1) << c.bits << " " << c.used;
    EXPECT_EQ(count, c.count) << c.bits << " " << c.used;
    // With a count of 0 the palette is not touched, so the white entry must still be there.
    QList<QRgb> expected = {kWhite};
    if (c.count > 0) {
      expected = QList<QRgb>(table.begin(), table.begin() + c.copied);
      expected.resize(c.count, kBlack);
    }
    EXPECT_EQ(palette, expected) << c.bits << " " << c.used;
  }
}

TEST(CreateDIBPalette, InformationCutShortGivesZero) {
  const std::vector<BYTE> file = BuildBmp({.bits = 4, .rows = {{0}}, .colours = Colours(16)});
  // 20 bytes end inside the 40-byte header; 103 bytes hold the header and all but the last byte of
  // the 16-colour table.
  for (std::size_t length : {std::size_t{20}, std::size_t{40 + 16 * 4 - 1}}) {
    int count = -1;
    QList<QRgb> palette = {kWhite};
    EXPECT_EQ(CreateDIBPalette(std::span(file).subspan(14, length), count, palette), 0) << length;
    // Unlike the palette, the count is written on failure: it goes from -1 to 0.
    EXPECT_EQ(count, 0) << length;
    EXPECT_EQ(palette, QList<QRgb>{kWhite}) << length;
  }
}

TEST(CreatePaletteFrom, TakesOneToTwoHundredFiftySixEntries) {
  // The fourth byte differs between the entries, 0 and 4, and must not affect the colours.
  const PALETTEENTRY entries[] = {{200, 30, 40, 0}, {10, 40, 220, 4}};
  EXPECT_EQ(CreatePaletteFrom(entries, 2), (QList<QRgb>{kRed, kBlue}));
  EXPECT_EQ(CreatePaletteFrom(entries, 1), QList<QRgb>{kRed});
  // One entry more than a palette may hold: 256 are taken, while 257 give an empty list, not a
  // shortened one.
  const std::vector<PALETTEENTRY> many(257);
  EXPECT_EQ(CreatePaletteFrom(many.data(), 256).size(), 256);
  EXPECT_TRUE(CreatePaletteFrom(many.data(), 257).isEmpty());
  EXPECT_TRUE(CreatePaletteFrom(entries, 0).isEmpty());
}

TEST(CreateMappedBitmap, TheSixColoursBecomeTheSystemColours) {
  // Not one of the six replaced colours, so it must come through unchanged.
  constexpr QRgb kOther = qRgb(10, 20, 30);
  static const std::vector<BYTE> file = BuildBmp(
      {.bits = 4,
       .rows = {{0, 1, 2, 3, 4, 5, 6}},
       .colours = {kBlack, qRgb(128, 128, 128), qRgb(192, 192, 192), kWhite, qRgb(0, 0, 255),
                   qRgb(255, 0, 255), kOther},
       .usedColours = 7});
  static BitmapResource bitmaps[] = {{130, file}};
  // Nothing below names the table; its existence is what lets CreateMappedBitmap find number 130.
  const BitmapTable table(bitmaps);

  const QPalette before = QApplication::palette();
  QPalette test = before;
  const std::vector<QRgb> system = Colours(6);
  // In the order of the first six table colours: black becomes ButtonText, the darker grey Dark,
  // the lighter grey Button, white Light, blue Highlight and magenta Base.
  const QPalette::ColorRole roles[] = {QPalette::ButtonText, QPalette::Dark, QPalette::Button,
                                       QPalette::Light,      QPalette::Highlight, QPalette::Base};
  for (int i = 0; i < 6; ++i) test.setColor(roles[i], QColor::fromRgb(system[i]));
  QApplication::setPalette(test);
  const QPixmap mapped = CreateMappedBitmap(nullptr, 130);
  // Put back before the first assertion, so a failing check cannot leave the test colours to later
  // tests.
  QApplication::setPalette(before);

  ASSERT_EQ(mapped.size(), QSize(7, 1));
  std::vector<QRgb> expected = system;
  expected.push_back(kOther);
  EXPECT_EQ(Rows(mapped.toImage()), expected);
  EXPECT_TRUE(CreateMappedBitmap(nullptr, 131).isNull());
}

}  // namespace
