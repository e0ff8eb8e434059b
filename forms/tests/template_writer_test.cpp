/*
 * Checks that saving a form gives back the bytes it was loaded from and that a refused save leaves
 * the disk as it was. The tests load an encoded template, change the model where a case needs it,
 * save into a temporary folder and compare the file's content. One template that uses many parts
 * of the layout serves most of them, and they rely on its counts and on the order of its shapes.
 * Pictures without bits are followed further, through a new load that fills them from a default
 * logo.
 */
#include "forms/default_logo.h"
#include "forms/tests/template_encoder.h"
#include "forms/tests/template_test_support.h"
#include "util/tests/temp_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using namespace template_encoder;

// Reads in binary so that line ends and zero bytes come through unchanged. A file that cannot be
// opened gives an empty string, which then fails the comparison with the expected content.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// A template as a save writes it, with every kind of byte in use: unread shape bytes,
// a free pool block, a picture with bits and one without, a page with a page script
// only, a picture's widened instance that is not its instance.
Bytes FullTemplate() {
  // Eight different values, so that a tail that was zeroed or shifted on its way through load and
  // save shows up in the comparison.
  std::uint8_t tail[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The offsets follow from the pool below: "go()" takes 2 + 4 + 1 = 7 bytes, the free block 3, so
  // the next block starts at 10 and its text "42" at 12. The wide instance 0xFFFFFFFD is -3 in 32
  // bits and agrees with the instance byte.
  Shape box{.byte1 = 9, .byte2 = 8, .fore = 2, .back = 255, .byte6 = 3, .byte7 = 4,
            .left = -5, .top = 10, .right = 400, .bottom = 60, .boxId = 65535,
            .textOffset = 12, .scheduleId = 12, .boxFlags = 0xC4, .instance = -3,
            .scriptOffset = 2, .iridOffset = 0, .wideInstance = 0xFFFFFFFD};
  std::memcpy(box.tail, tail, sizeof tail);
  // The "42" block takes 5 bytes from 10, so the last block starts at 15 and its text at 17.
  // Changing any text before it means working out this offset again.
  const Shape text{.type = 3, .left = 1, .top = 2, .right = 3, .bottom = 4, .textOffset = 17,
                   .scheduleId = 370, .instance = 1, .wideInstance = 1};
  const Shape rect{.type = 2, .byte1 = 5, .byte6 = 2, .left = 0, .top = 0, .right = 2100, .bottom = 10};
  const Shape triangle{.type = 11, .byte2 = 3, .left = 0, .top = 0, .right = 9, .bottom = 9};
  // 0xBEEF lies far outside the 23-byte pool, and the template must still load: a picture's offset
  // is not checked as a text but has to be written back as it came.
  const Shape picture{.type = 7, .left = 50, .top = 50, .right = 90, .bottom = 90,
                      .textOffset = 0xBEEF, .wideInstance = 0x12345678};
  const Shape emptyPicture{.type = 7, .right = 5, .bottom = 5};
  // Box script "go()" at 2, a free block of 3, value "42" at 12, text at 17.
  const Bytes pool = Concat({Pool({"go()"}), Block(-3, "x"), Pool({"42", "\4Name"})});
  // The three counts have to match the fonts, palette entries and pages listed below. The spacing
  // 40 is not a tenth of the size, 370 / 10 = 37, so a save that wrote a computed spacing would be
  // noticed.
  const Header header{.paletteCount = 3, .fontCount = 2, .lineSpacing = 40, .defaultFont = 1,
                      .defaultStyle = 2, .defaultSize = 370, .width = 2970, .height = 2100,
                      .innerLeft = 10, .innerTop = 20, .rightMargin = 30, .bottomMargin = 40,
                      .pageCount = 2};
  // The order is that of the file: header, properties, fonts, palette, then for each page its
  // header, shapes, pool and pictures, and the form script last. Picture bits follow in the order
  // of the picture shapes, a length of 0 standing for none. Other tests reach the two pictures as
  // shapes 4 and 5 of the first page.
  return Concat({
      Encode(header), Properties("SA100"),
      Encode(Font{18, "Times New Roman", 0}), Encode(Font{82, "Widgebats", 2}),
      Encoder().U32(0).U32(0xFFFFFF).U32(0x00C0E0C0).bytes(),
      Encode(PageHeader{.poolLength = static_cast<unsigned>(pool.size()), .shapeCount = 6,
                        .canvasX = -7, .canvasY = 7, .orientation = 2, .name = "1A"}),
      Encode(rect), Encode(text), Encode(box), Encode(triangle), Encode(picture),
      Encode(emptyPicture), pool, Picture(EmptyMetaFile()), Encoder().U32(0).bytes(),
      Encode(PageHeader{.poolLength = 9, .pageScript = 2, .name = "ABCD"}), Pool({"page()"}),
      Script("main()\r\n{ }"),
  });
}

// The form is loaded in full mode, because data-only would drop the fonts and the script and the
// bytes could not match.
TEST_F(TemplateTest, SaveWritesBackWhatWasLoadedByteForByte) {
  const Bytes original = FullTemplate();
  OpenForm form;
  ASSERT_EQ(LoadBytes(form, original), 1);
  TempFolder folder;
  const std::string path = folder / "form.qvf";

  ASSERT_EQ(form.SaveAs(path.c_str()), 1);

  EXPECT_EQ(ReadFile(path), AsText(original));
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// The model holds the computed spacing -9, yet the file must get its 0 back, after either kind of
// load and whether or not the text was compacted in between.
TEST_F(TemplateTest, ASpacingReadFromZeroIsSavedAsZero) {
  // -95 / 10 is -9, which no byte holds. No fonts and no script, which a data-only load
  // drops, and a pool without free blocks, which compacting drops.
  const Bytes original = Concat({
      Encode(Header{.paletteCount = 2, .lineSpacing = 0, .defaultSize = -95, .pageCount = 1}),
      Properties("SA100"), Encoder().U32(0).U32(0xFFFFFF).bytes(),
      Encode(PageHeader{.poolLength = 8, .shapeCount = 1}),
      Encode(Shape{.type = 3, .right = 90, .bottom = 40, .textOffset = 2}), Pool({"\4Name"}),
      Script("")});
  TempFolder folder;
  const std::string path = folder / "form.qvf";
  for (const bool dataOnly : {false, true}) {
    // Compacting rebuilds the pool, so this also shows that the text offset still fits afterwards.
    for (const bool compacted : {false, true}) {
      SCOPED_TRACE(std::string(dataOnly ? "data-only" : "full") + (compacted ? ", compacted" : ""));
      OpenForm form(dataOnly ? CFormInvisible::DataOnly : CFormInvisible::Mode{0});
      ASSERT_EQ(LoadBytes(form, original), 1);
      // Makes sure the computed value is in the model before the save, as otherwise a 0 in the
      // file would prove nothing.
      ASSERT_EQ(form.Doc().lineSpacing, -9);
      if (compacted) form.CompactAllText();

      ASSERT_EQ(form.SaveAs(path.c_str()), 1);

      EXPECT_EQ(ReadFile(path), AsText(original));
    }
  }

  // A spacing a caller sets is written as it is, and refused where the byte cannot hold it.
  OpenForm respaced;
  ASSERT_EQ(LoadBytes(respaced, original), 1);
  // Once the spacing differs from the computed one, the 0 read earlier must no longer be written
  // in its place. The spacing is byte 7 of the file.
  respaced.Doc().lineSpacing = 30;
  ASSERT_EQ(respaced.SaveAs(path.c_str()), 1);
  EXPECT_EQ(ReadFile(path)[7], 30);
  // 256 is the first value above what one unsigned byte holds. Written without a check it would
  // become 0, which reads as a tenth of the size.
  respaced.Doc().lineSpacing = 256;
  EXPECT_EQ(respaced.SaveAs(path.c_str()), 0);
}

// The logo is filled in at load time: the saved file holds two pictures of length 0, and each load
// decides from the form's logo path what they get. A logo that cannot be used leaves them empty
// but does not make the load fail.
TEST_F(TemplateTest, PictureSavedWithoutBitsTakesTheDefaultLogo) {
  TempFolder folder;
  const Bytes logoBits = EmptyMetaFile();
  // A placeable metafile starts with this four-byte key in a header of 22 bytes, here 4 + 18. Only
  // the bits behind it are expected in the shape.
  Bytes placeable = Encoder().U32(0x9AC6CDD7).Zeros(18).bytes();
  const std::string logo = folder.Write("logo.wmf", AsText(Concat({placeable, logoBits})));
  const std::string huge = folder.Write("huge.wmf", AsText(Concat({placeable, logoBits})));
  // One byte over the limit, with a good logo at the start, so that the size is the only reason to
  // refuse it.
  std::filesystem::resize_file(huge, kMaxDefaultLogoBytes + 1);
  // The key is stored low byte first, D7 CD C6 9A, so changing the first byte spoils it and leaves
  // the rest alone.
  placeable[0] = 0xD8;
  const std::string notPlaceable = folder.Write("plain.wmf", AsText(Concat({placeable, logoBits})));
  const std::string path = folder / "form.qvf";
  {
    OpenForm form;
    ASSERT_EQ(LoadBytes(form, FullTemplate()), 1);
    // Shape 4 is the picture with bits and shape 5 never had any, so both are now saved without.
    form.Doc().pages[0].shapes[4].metafileBits.clear();
    ASSERT_EQ(form.SaveAs(path.c_str()), 1);
  }
  struct Case {
    std::string logoPath;
    Bytes bits;
  };
  const Case kCases[] = {
      {logo, logoBits}, {notPlaceable, {}}, {huge, {}}, {folder / "missing.wmf", {}}, {"", {}}};
  for (const Case& c : kCases) {
    OpenForm form;
    // The path has to be set before the load, which is when the empty pictures are filled.
    form.Doc().defaultLogoPath = c.logoPath.c_str();
    ASSERT_EQ(form.LoadForm(path.c_str(), false), 1) << c.logoPath;
    EXPECT_EQ(form.Page(0).shapes[4].metafileBits, c.bits) << c.logoPath;
    EXPECT_EQ(form.Page(0).shapes[5].metafileBits, c.bits) << c.logoPath;
  }
}

// Each case makes the save fail for another reason, from the file system or from a value the
// format cannot hold, and then checks the reason given, the old content and the folder.
TEST_F(TemplateTest, FailedSaveLeavesTheFormerTemplateAsItWas) {
  // `prepare` spoils the form or the folder. `byPermissions` marks the case that cannot fail for a
  // user whom permissions do not stop.
  struct Case {
    const char* name;
    bool byPermissions;
    std::function<std::string(OpenForm&, const TempFolder&)> prepare;  // gives the path
    const char* reason;
  };
  const std::string inFolder = "form.qvf";
  const Case kCases[] = {
      {"a read-only folder", true,
       [&](OpenForm&, const TempFolder& folder) {
         // Without write permission on the folder no new file can be created in it, though the
         // existing ones can still be read for the comparison.
         std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
         return folder / inFolder;
       },
       "Permission denied"},
      {"a name that leaves no room for the temporary file's", false,
       [](OpenForm&, const TempFolder& folder) { return folder / std::string(250, 'n'); },
       "File name too long"},
      {"256 fonts", false,
       [&](OpenForm& form, const TempFolder& folder) {
         // The template brings 2 fonts, and 2 + 254 = 256 is one more than a byte can count.
         for (int i = 0; i < 254; ++i) form.AddFont("Arial", 34, 0);
         return folder / inFolder;
       },
       "the font count (256) is outside the template's range 0 to 255"},
      {"256 palette entries", false,
       [&](OpenForm& form, const TempFolder& folder) {
         // The template brings 3 entries, and 3 + 253 = 256. The colours differ from one another
         // and from those loaded, so the count cannot fall short through equal entries.
         for (COLORREF c = 0; c < 253; ++c) form.AddPaletteEntry(0x010000 + c);
         return folder / inFolder;
       },
       "the palette count (256) is outside the template's range 0 to 255"},
      {"65,536 shapes on a page", false,
       [&](OpenForm& form, const TempFolder& folder) {
         // 65536 is one more than 16 bits can count. The index is 1 but the message says page 2,
         // as it counts pages from one.
         form.Doc().pages[1].shapes.SetSize(65536);
         return folder / inFolder;
       },
       "the shape count of page 2 (65536) is outside the template's range 0 to 65535"},
      {"a default size beyond 16 bits", false,
       [&](OpenForm& form, const TempFolder& folder) {
         form.Doc().defaultSize = 40000;
         return folder / inFolder;
       },
       "the default size (40000) is outside the template's range -32768 to 32767"},
      {"a face of 32 characters", false,
       [&](OpenForm& form, const TempFolder& folder) {
         // Fills the whole array of 32 characters and so leaves no NUL, which means the writer
         // must not look for the end of the name beyond the array.
         std::memset(form.Doc().fonts[0].logFont.lfFaceName, 'F', LF_FACESIZE);
         return folder / inFolder;
       },
       "the face of font 0 has more than 31 characters"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    OpenForm form;
    ASSERT_EQ(LoadBytes(form, FullTemplate()), 1);
    const std::string former = "the former template";
    folder.Write(inFolder, former);
    // The name of 250 characters is itself allowed, so this file can exist, and only the longer
    // temporary name fails. With both files written in every case, the folder must hold exactly
    // two at the end.
    folder.Write(std::string(250, 'n'), former);
    // Comes after the two files are written, because one case takes away the right to write in the
    // folder.
    const std::string path = c.prepare(form, folder);
    if (c.byPermissions && access(folder.Path().c_str(), W_OK) == 0) {
      continue;  // Permissions do not hold back a privileged user.
    }

    EXPECT_EQ(form.SaveAs(path.c_str()), 0);
    // A second attempt, which must fail for the same reason and so shows that the first one did
    // not alter the form in a way that lets it be saved.
    EXPECT_EQ(form.SaveAsWithReason(path.c_str()), c.reason);

    EXPECT_EQ(ReadFile(path), former);
    // Removing files needs write permission on their folder, so it is given back before the
    // temporary folder goes out of scope.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2)
        << "no temporary file is left";
  }
}

}  // namespace
