/*
 * Checks how a form template is read, from a buffer and from a file, by comparing the return
 * value, the loaded model and the recorded message boxes with expected ones. One template is
 * written out byte by byte and the rest are put together by the encoder helpers. Tables pair a
 * name with a file's bytes, and a loop loads each entry into a new form. The recorded messages
 * pile up over a whole test, so the loops compare counts taken before and after a load. Bad
 * content must give one message and an empty form, while a file that cannot be read must change
 * nothing and stay silent.
 */
#include "forms/font_metrics.h"
#include "forms/tests/template_encoder.h"
#include "forms/tests/template_test_support.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

namespace {

using namespace template_encoder;

// Bytes in hexadecimal pairs; on each line, the first word that is no pair starts a
// comment.
Bytes Hex(std::string_view text) {
  // The lines are split again into words so that a comment ends with its own line and the next
  // line is read as bytes again. A line that holds only a comment adds nothing.
  Bytes bytes;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    // The length is tested before the two characters are looked at, so a one-letter word ends the
    // line without reading past it. A comment must not begin with a pair of hexadecimal digits:
    // "10 at the end" would add the byte 0x10 before "at" stopped the line.
    while (words >> word && word.size() == 2 && std::isxdigit(word[0]) && std::isxdigit(word[1])) {
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(word, nullptr, 16)));
    }
  }
  return bytes;
}

// A template of one page with a text and a box, worked out by hand.
const Bytes kHandWorked = Hex(R"(
  D0 00 28 02 10 20 01 00  00 04 BC 01  34 08 9A 0B   magic, record 40, palette 2, page header 16,
  64 00 64 00 64 00 64 00  01 00 00 00  08 00 00 00   header 32, 1 font, line spacing 0, font 0,
                                                      style 4, size 444, 2100 x 2970, inner 100 100
                                                      and margins 100 100, 1 page, properties 8
  01 00 00 00 53 41 31 00                             properties: 1, "SA1"
  12 54 69 6D 65 73 20 4E 65 77 20 52 6F 6D 61 6E     font: 18, "Times New Roman",
  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  zero-filled to 32,
  00                                                  charset 0
  00 00 00 00  FF FF FF 00                            palette: black, white
  17 00 02 00 0A 00 14 00  15 00 01 00 50 31 00 00    pool 23, 2 shapes, canvas 10 20,
                                                      page script at 21, orientation 1, "P1"
  03 00 00 00 01 00 00 00  64 00 C8 00 F4 01 04 01    text: colours 0 1, 100 200 500 260,
  00 00 02 00 BC 01 00 00  00 00 00 00 00 00 00 00    its text at 2, height 444, font 0
  00 00 00 00 00 00 00 00
  04 05 00 00 01 00 02 07  2C 01 C8 00 20 03 FA 00    box: bytes 1 6 7 kept, 300 200 800 250,
  E9 03 00 00 05 00 C2 FF  00 00 0A 00 00 00 00 00    ID 1001, schedule 5, validation 2,
  11 22 33 44 55 66 77 88                             right-justified, read-only, instance -1,
                                                      IR ID at 10, unused tail kept
  08 00 04 4E 61 6D 65 00                             pool: "\4Name" at 2,
  07 00 49 52 2E 31 00                                "IR.1" at 10,
  FC FF 00 00                                         a free block of 4,
  04 00 70 00                                         "p" at 21
  04 00 00 00 6D 61 69 6E                             form script "main"
)");

// Loads the same bytes in both modes, since data-only may leave out only the fonts and the form
// script: pages, shapes, pool, palette and properties must come out alike. Each expected value can
// be found in the byte listing above.
TEST_F(TemplateTest, HandWorkedTemplateLoadsToItsModelInEitherMode) {
  for (const bool dataOnly : {false, true}) {
    SCOPED_TRACE(dataOnly ? "data-only" : "full");
    OpenForm form(dataOnly ? CFormInvisible::DataOnly : CFormInvisible::Mode{0});
    ASSERT_EQ(LoadBytes(form, kHandWorked), 1);

    const CDocInfo& doc = form.Doc();
    EXPECT_TRUE(form.FormLoaded());
    EXPECT_EQ(form.formLoadedCalls, 1);
    EXPECT_EQ(doc.properties.version, 1u);
    EXPECT_STREQ(doc.properties.shortName, "SA1");
    EXPECT_EQ(doc.defaultStyle, 4);
    EXPECT_EQ(doc.defaultSize, 444);
    // The spacing byte is 0 and the size bytes BC 01 give 444, so the whole-number division 444 /
    // 10 gives 44.
    EXPECT_EQ(doc.lineSpacing, 44) << "0 reads as the size / 10";
    EXPECT_EQ(doc.pageWidth, 2100);
    EXPECT_EQ(doc.pageHeight, 2970);
    EXPECT_EQ(doc.inner.left, 100);
    // The file holds a right margin, not an edge: 2100 - 100 = 2000. The bottom edge comes about
    // in the same way, 2970 - 100 = 2870.
    EXPECT_EQ(doc.inner.right, 2000);
    EXPECT_EQ(doc.inner.bottom, 2870);
    ASSERT_EQ(doc.palette.GetSize(), 2u);
    EXPECT_EQ(doc.palette[1], 0xFFFFFFu);
    // The fonts still have to be stepped over in data-only mode, as the palette and the pages that
    // follow them are checked in both modes.
    if (dataOnly) {
      EXPECT_EQ(doc.fonts.GetSize(), 0u);
      EXPECT_EQ(form.GetFormScript(), nullptr);
    } else {
      ASSERT_EQ(doc.fonts.GetSize(), 1u);
      EXPECT_STREQ(doc.fonts[0].logFont.lfFaceName, "Times New Roman");
      EXPECT_EQ(doc.fonts[0].logFont.lfPitchAndFamily, 18);
      EXPECT_STREQ(form.GetFormScript(), "main");
    }

    ASSERT_EQ(form.GetNumPages(), 1u);
    const CPage& page = form.Page(0);
    EXPECT_EQ(page.canvasX, 10);
    EXPECT_EQ(page.canvasY, 20);
    EXPECT_EQ(page.orientation, 1);
    // The name fills a field of four bytes that need not end in a NUL, so the comparison gives its
    // length.
    EXPECT_EQ(std::string(form.GetPageName(0), 2), "P1");
    EXPECT_STREQ(form.GetPageScript(0), "p");
    // The free block counts towards the length: 8 + 7 + 4 + 4 = 23. It has to stay in place after
    // loading, because the page script's offset, 21, is counted from the pool's start.
    EXPECT_EQ(page.pool.GetLength(), 23u);
    ASSERT_EQ(page.shapes.GetSize(), 2u);
    // An offset points at a block's text, past the two size bytes, so the first text is at 2. The
    // byte 4 in front of the name is part of the text.
    EXPECT_STREQ(page.pool.GetText(page.shapes[0].textOffset), "\4Name");

    const CShape& box = page.shapes[1];
    // The instance byte is FF, which is -1 as a signed byte, while the record's own four bytes for
    // the wide instance are zero. The lookups below find the box by -1.
    EXPECT_EQ(box.wideInstance, -1) << "widened from the 8-bit instance";
    EXPECT_EQ(box.byte1, 5);
    EXPECT_EQ(box.byte6, 2);
    EXPECT_EQ(box.byte7, 7);
    EXPECT_EQ(box.tail[7], 0x88);
    CFormInvisible::CBoxDetails details{};
    // The instance is passed as unsigned, so -1 goes in as 0xFFFFFFFF and has to match the widened
    // value. The details come from the flags byte C2 = 0x80 + 0x40 + 2: read-only, right-justified
    // and validation 2.
    ASSERT_EQ(form.GetBoxDetails(1001, static_cast<unsigned>(-1), details), 1);
    EXPECT_EQ(details.scheduleId, 5u);
    EXPECT_EQ(details.validationType, 2u);
    EXPECT_EQ(details.readOnly, 1u);
    EXPECT_STREQ(details.irId, "IR.1");
    // The script offset is 0, which stands for no text and reads as an empty string, not as null.
    EXPECT_STREQ(details.script, "");
    // The result is the flag bit itself, 0x40, and not 1, so callers may test it for zero but not
    // compare it with 1.
    EXPECT_EQ(form.GetBoxRightJustify(1001, static_cast<unsigned>(-1)), 64u);
  }
}

// One file at the limits of the layout. `propertiesOnly` is passed on to the load and `loads` is
// the expected outcome. `check` looks at the loaded form and is null where the load must fail or
// where succeeding is all that is asked.
struct EdgeCase {
  const char* name;
  Bytes bytes;
  bool propertiesOnly;
  bool loads;
  std::function<void(const OpenForm&)> check;
};

// Builds the table of unusual files, most of which must load. Sizes given in the header decide
// where the next part starts, so the cases make a record, page header or properties block shorter
// or longer than usual and then check a value that would come out wrong if the reader had used a
// fixed size.
std::vector<EdgeCase> EdgeCases() {
  // Its fields differ from one another, so a record read from the wrong position would show. It
  // follows the 20-byte page header, where failing to skip the extra 4 bytes would shift every
  // field.
  const Shape box{.left = 10, .top = 20, .right = 30, .bottom = 40, .boxId = 7, .instance = 2};
  // A header takes 32 bytes, so 31 is the longest file that cannot hold one. Both kinds of load
  // must refuse it.
  Bytes shortFile = Encode(Header{});
  shortFile.resize(31);
  return {
      {"31 bytes", shortFile, false, false, nullptr},
      {"31 bytes, properties only", shortFile, true, false, nullptr},
      {"properties only with another magic",
       Template(Header{.magic = 0x50}, {}, "SA800"), true, true,
       [](const OpenForm& form) {
         // Another magic is accepted here, though a full load refuses one. Only the properties are
         // filled in: pages, fonts and palette stay empty, and the form neither counts as loaded
         // nor gets the call that tells it so.
         EXPECT_STREQ(form.Doc().properties.shortName, "SA800");
         EXPECT_EQ(form.GetNumPages(), 0u);
         EXPECT_EQ(form.Doc().fonts.GetSize(), 0u);
         EXPECT_EQ(form.Doc().palette.GetSize(), 0u);
         EXPECT_FALSE(form.FormLoaded());
         EXPECT_EQ(form.formLoadedCalls, 0);
       }},
      {"properties only without a properties block",
       Template(Header{.propertiesLength = 0}, {}), true, false, nullptr},
      {"properties only with a header of 24 bytes",
       Template(Header{.headerSize = 24}, {}), true, false, nullptr},
      {"properties of 400 bytes",
       Template(Header{.fontCount = 1, .propertiesLength = 400},
                Concat({Encode(Font{18, "Arial", 0}), Script("")})),
       false, true,
       [](const OpenForm& form) {
         EXPECT_STREQ(form.Doc().properties.shortName, "SA100");
         ASSERT_EQ(form.Doc().fonts.GetSize(), 1u) << "fonts begin at 32 + 400";
         EXPECT_STREQ(form.Doc().fonts[0].logFont.lfFaceName, "Arial");
       }},
      {"properties of 2 bytes", Template(Header{.propertiesLength = 2}, Script("")), false, true,
       [](const OpenForm& form) {
         // The two bytes present are the low half of the four-byte version, 01 00, and give 1. The
         // short name starts at byte 4 and so stays empty.
         EXPECT_EQ(form.Doc().properties.version, 1u);
         EXPECT_STREQ(form.Doc().properties.shortName, "");
       }},
      {"records of 24 bytes",
       Template(Header{.recordSize = 24, .pageCount = 1},
                Concat({Encode(PageHeader{.shapeCount = 1}),
                        Encode(Shape{.left = 5, .boxId = 9, .scriptOffset = 4}, 24), Script("")})),
       false, true,
       [](const OpenForm& form) {
         // The first 24 bytes of a record end with the instance byte at 23, just before the script
         // offset. The 4 given to that offset is therefore cut off and never reaches the file.
         const CShape& shape = form.Page(0).shapes[0];
         EXPECT_EQ(shape.left, 5);
         EXPECT_EQ(shape.boxId, 9);
         EXPECT_EQ(shape.scriptOffset, 0) << "bytes past the record stay zero";
       }},
      {"page headers of 8 bytes",
       Template(Header{.pageHeaderSize = 8, .pageCount = 1},
                Concat({Encode(PageHeader{.canvasX = 3, .pageScript = 5, .orientation = 1,
                                          .name = "AB"}, 8),
                        Script("")})),
       false, true,
       [](const OpenForm& form) {
         // Eight bytes hold the pool length, the shape count and the two canvas values, so only
         // these are read. The page script, orientation and name were given values before the cut,
         // and zeros here show that nothing was taken from the bytes that follow.
         const CPage& page = form.Page(0);
         EXPECT_EQ(page.canvasX, 3);
         EXPECT_EQ(page.pageScript, 0);
         EXPECT_EQ(page.orientation, 0);
         EXPECT_EQ(page.name[0], '\0');
       }},
      {"page headers of 20 bytes",
       Template(Header{.pageHeaderSize = 20, .pageCount = 1},
                Concat({Encode(PageHeader{.shapeCount = 1, .name = "ABCD"}, 20), Encode(box),
                        Script("")})),
       false, true,
       [](const OpenForm& form) {
         // All four bytes of the name are used and no NUL follows, so reading it as a C string
         // would run on past the field.
         EXPECT_EQ(std::string(form.Page(0).name, 4), "ABCD");
         EXPECT_EQ(form.Page(0).shapes[0].boxId, 7) << "the 4 further bytes are skipped";
       }},
      {"a page with no shapes and a page script",
       Template(Header{.pageCount = 1},
                Concat({Encode(PageHeader{.poolLength = 6, .pageScript = 2}), Pool({"run"}),
                        Script("")})),
       false, true,
       [](const OpenForm& form) { EXPECT_STREQ(form.GetPageScript(0), "run"); }},
      {"line spacing 0 with size 95",
       Template(Header{.lineSpacing = 0, .defaultSize = 95}, Script("")), false, true,
       [](const OpenForm& form) { EXPECT_EQ(form.Doc().lineSpacing, 9); }},
      {"line spacing 0 with size -95",
       Template(Header{.lineSpacing = 0, .defaultSize = -95}, Script("")), false, true,
       [](const OpenForm& form) { EXPECT_EQ(form.Doc().lineSpacing, -9); }},
      {"a box value without text as 0xFFFF",
       Template(Header{.pageCount = 1},
                Concat({Encode(PageHeader{.shapeCount = 1}), Encode(Shape{.textOffset = 0xFFFF}),
                        Script("")})),
       false, true, nullptr},
      {"a script cut short", Concat({Template(Header{}, {}), Hex("09 00 00 00 61 62")}), false,
       true, [](const OpenForm& form) { EXPECT_STREQ(form.GetFormScript(), "ab"); }},
      {"no script at all, the file ending with a page header",
       Template(Header{.pageCount = 1}, Encode(PageHeader{})), false, true,
       [](const OpenForm& form) {
         // A file may end exactly where its last page header ends. The form script is then null,
         // unlike a script of length 0 that is present in the file.
         EXPECT_EQ(form.GetNumPages(), 1u);
         EXPECT_EQ(form.GetFormScript(), nullptr);
       }},
      {"font fix-ups",
       Template(Header{.fontCount = 2},
                Concat({Encode(Font{82, "WIDGEBATS", 0}), Encode(Font{18, "itc stone sans", 0}),
                        Script("")})),
       false, true,
       [](const OpenForm& form) {
         // The first font is stored with character set 0 and must load with 2, the symbol set. The
         // second is stored with pitch and family 18 and must load with 2, which drops the family
         // bits, 16, and keeps the variable pitch.
         EXPECT_EQ(form.Doc().fonts[0].logFont.lfCharSet, 2);
         EXPECT_EQ(form.Doc().fonts[1].logFont.lfPitchAndFamily, 2);
       }},
  };
}

// Runs the table with a new form for each entry, so that nothing left by one load can hide a fault
// in the next.
TEST_F(TemplateTest, EdgeCasesOfTheLayout) {
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    OpenForm form;
    // The presenter lives as long as the test, so boxes from earlier entries are still in its
    // list.
    const std::size_t messagesBefore = presenter_.MessageBoxes().size();
    EXPECT_EQ(LoadBytes(form, c.bytes, c.propertiesOnly), c.loads ? 1 : 0);
    const std::vector<std::string> texts = MessageTexts();
    if (c.loads) {
      EXPECT_EQ(texts.size(), messagesBefore);
      if (c.check) c.check(form);
    } else {
      // This has to stop the test when no message came, because the lines below read the last one.
      ASSERT_EQ(texts.size(), messagesBefore + 1);
      EXPECT_EQ(texts.back(), kLoadingError);
      EXPECT_EQ(presenter_.MessageBoxes().back().caption, "Error") << "the system's caption";
      // A new form starts with one page, so 0 shows that the failed load emptied the form.
      EXPECT_EQ(form.GetNumPages(), 0u);
      EXPECT_FALSE(form.FormLoaded());
    }
  }
}

// A file that has to be refused, with the name that marks its entry in a failure report.
struct Damage {
  const char* name;
  Bytes bytes;
};

// Builds files with one thing wrong each, often by a single byte: a font takes 34 bytes and gets
// 33, two palette entries take 8 and get 7, a page header takes 16 and gets 15. Counts and lengths
// far beyond the file must be refused as well. In the pool, each block has to fit, have room for
// its text and end in a NUL, and an offset has to be the start of a used text: with "abc" at 2, an
// offset of 3 is refused.
std::vector<Damage> DamagedFiles() {
  const Header onePage{.pageCount = 1};
  // Puts a page header and what follows it behind a header that announces one page, so the damage
  // lies in the page alone.
  const auto page = [&](const PageHeader& header, const Bytes& rest) {
    return Template(onePage, Concat({Encode(header), rest}));
  };
  // Offset 2 is where the text of a pool's first block starts, so it would be right with a used
  // block there. The cases that use it fail because the block is free, size FA FF = -6, or because
  // there is no pool.
  const Bytes text = Encode(Shape{.type = 3, .textOffset = 2});
  const Bytes picture = Encode(Shape{.type = 7});
  // An encoded font is one byte of pitch and family, 32 bytes of face and one of character set.
  // Filling bytes 1 to 32 with letters leaves no room for the NUL while the font keeps its full
  // length.
  Bytes cutFace = Encode(Font{18, "", 0});
  std::memset(cutFace.data() + 1, 'A', 32);
  Bytes badMetaFile = EmptyMetaFile();
  // Byte 2 is the low byte of the header size, which is 9 words in a Windows metafile. The rest
  // stays as it was, so only this field can cause the refusal.
  badMetaFile[2] = 8;  // a header of 8 words
  return {
      {"another magic", Template(Header{.magic = 0xD1}, {})},
      {"records of 41 bytes", Template(Header{.recordSize = 41}, {})},
      {"records of 0 bytes", Template(Header{.recordSize = 0}, {})},
      {"page headers of 7 bytes", Template(Header{.pageHeaderSize = 7}, {})},
      {"properties past the end",
       Concat({Encode(Header{.propertiesLength = 329}), Properties("SA100", 328)})},
      {"a font cut short", Template(Header{.fontCount = 1}, Bytes(33, 0))},
      {"a face without its NUL", Template(Header{.fontCount = 1}, cutFace)},
      {"a palette cut short", Template(Header{.paletteCount = 2}, Bytes(7, 0))},
      {"more pages than bytes", Template(Header{.pageCount = 0xFFFFFFFF}, Bytes(64, 0))},
      {"a page header cut short", Template(onePage, Bytes(15, 0))},
      {"a page header's rest past the end",
       Template(Header{.pageHeaderSize = 200, .pageCount = 1}, Encode(PageHeader{}))},
      {"a page header's rest at the end",
       Template(Header{.pageHeaderSize = 20, .pageCount = 1}, Encode(PageHeader{}, 20))},
      {"more shapes than bytes", page(PageHeader{.shapeCount = 2}, Encode(Shape{}))},
      {"a pool cut short", page(PageHeader{.poolLength = 8}, Hex("08 00 61 62 63"))},
      {"a pool block of size 0", page(PageHeader{.poolLength = 4}, Hex("00 00 61 00"))},
      {"a pool block past the pool", page(PageHeader{.poolLength = 6}, Hex("07 00 61 62 63 00"))},
      {"a pool block of size 1", page(PageHeader{.poolLength = 3}, Hex("01 00 00"))},
      {"a used block without its NUL", page(PageHeader{.poolLength = 5}, Hex("05 00 61 62 63"))},
      {"a text offset inside a text",
       page(PageHeader{.poolLength = 6, .shapeCount = 1},
            Concat({Encode(Shape{.type = 3, .textOffset = 3}), Pool({"abc"})}))},
      {"a text offset in a free block",
       page(PageHeader{.poolLength = 6, .shapeCount = 1},
            Concat({text, Hex("FA FF 61 62 63 00")}))},
      {"a text offset with no pool", page(PageHeader{.shapeCount = 1}, text)},
      {"a box script offset past the pool",
       page(PageHeader{.poolLength = 6, .shapeCount = 1},
            Concat({Encode(Shape{.scriptOffset = 9}), Pool({"abc"})}))},
      {"an IR-ID offset at a block's size",
       page(PageHeader{.poolLength = 6, .shapeCount = 1},
            Concat({Encode(Shape{.iridOffset = 0xFFFF}), Pool({"abc"})}))},
      {"a page-script offset not at a text",
       page(PageHeader{.poolLength = 6, .pageScript = 4}, Pool({"abc"}))},
      {"a picture without its length", page(PageHeader{.shapeCount = 1}, Concat({picture, Hex("08 00")}))},
      {"a picture longer than the file",
       page(PageHeader{.shapeCount = 1}, Concat({picture, Hex("FF FF FF 7F"), EmptyMetaFile()}))},
      {"picture bits that are no metafile",
       page(PageHeader{.shapeCount = 1}, Concat({picture, Picture(badMetaFile)}))},
  };
}

// Some of these files fail only after fonts, shapes or a pool have been read, so the checks ask
// that nothing read before the fault stays in the form.
TEST_F(TemplateTest, DamagedFilesFailWithTheMessageAndLeaveTheFormEmpty) {
  for (const Damage& d : DamagedFiles()) {
    SCOPED_TRACE(d.name);
    OpenForm form;
    const std::size_t messagesBefore = presenter_.MessageBoxes().size();
    EXPECT_EQ(LoadBytes(form, d.bytes), 0);
    const std::vector<std::string> texts = MessageTexts();
    // Exactly one more message is allowed, so a fault must not be reported again on the way out of
    // the reader.
    ASSERT_EQ(texts.size(), messagesBefore + 1);
    EXPECT_EQ(texts.back(), kLoadingError);
    EXPECT_EQ(form.GetNumPages(), 0u);
    EXPECT_EQ(form.Doc().fonts.GetSize(), 0u);
    EXPECT_FALSE(form.FormLoaded());
    EXPECT_EQ(form.formLoadedCalls, 0);
  }
}

// A file that cannot be opened or is too large is refused before its content is looked at. It
// therefore differs from damaged content in two ways: no message appears and the form keeps what
// it had.
TEST_F(TemplateTest, LoadFormReadsTheFileAndSaysNothingOfOneThatCannotBeReadOrIsTooLarge) {
  TempFolder folder;
  const std::string path = folder.Write("form.qvf", std::string(kHandWorked.begin(), kHandWorked.end()));
  // Data-only mode does not report missing fonts, so the fonts of the machine cannot add a box and
  // upset the check for none at the end.
  OpenForm form(CFormInvisible::DataOnly);
  EXPECT_EQ(form.LoadForm(path.c_str(), false), 1);
  EXPECT_EQ(form.GetNumPages(), 1u);

  // One form goes through all three refusals, so the page count at the end covers each of them.
  OpenForm untouched(CFormInvisible::DataOnly);
  EXPECT_EQ(untouched.LoadForm((folder / "missing.qvf").c_str(), false), 0);
  EXPECT_EQ(untouched.LoadForm(folder.Path().c_str(), true), 0) << "a folder";
  // Sparse, so that refusing it by its size is all the test can afford.
  const std::string huge = folder.Write("huge.qvf", std::string(kHandWorked.begin(), kHandWorked.end()));
  // The size becomes 256 * 1,048,576 + 1 = 268,435,457 bytes, one more than 256 MiB. The file
  // starts with a template that loads, so only its size can be the reason for the refusal.
  std::filesystem::resize_file(huge, (std::uintmax_t{256} << 20) + 1);
  EXPECT_EQ(untouched.LoadForm(huge.c_str(), false), 0) << "a file larger than any template";
  // A load that fails on content leaves 0 pages, so 1 shows that reading never began.
  EXPECT_EQ(untouched.GetNumPages(), 1u) << "a new form's page is still there";
  EXPECT_TRUE(presenter_.MessageBoxes().empty());
}

// Holds loading from a file and from a buffer to the same verdict at the exact end of the data. A
// file that stops right after the properties counts as cut short, and the four zero bytes of an
// empty script are enough to make it load.
TEST_F(TemplateTest, AFileThatEndsWithItsPropertiesIsCutByEitherRoad) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool loads;
  };
  const Case kCases[] = {
      {"the header and the properties only", Template(Header{}, {}), false},
      {"and a form script of length 0", Template(Header{}, Script("")), true},
  };
  // 32 bytes of header and 328 of properties make 360, which pins the first file's end to the last
  // byte of the properties.
  ASSERT_EQ(kCases[0].bytes.size(), 360u);
  TempFolder folder;
  for (const Case& c : kCases) {
    const std::string path = folder.Write("form.qvf", std::string(c.bytes.begin(), c.bytes.end()));
    for (const bool fromFile : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (fromFile ? ", from the file" : ", from a buffer"));
      OpenForm form(CFormInvisible::DataOnly);
      const std::size_t messagesBefore = presenter_.MessageBoxes().size();
      const int result = fromFile ? form.LoadForm(path.c_str(), false) : LoadBytes(form, c.bytes);
      EXPECT_EQ(result, c.loads ? 1 : 0);
      EXPECT_EQ(form.FormLoaded() != 0, c.loads);
      // Both outcomes give 0 pages: the header announces none, and a failed load removes the page
      // a new form starts with.
      EXPECT_EQ(form.GetNumPages(), 0u);
      const std::vector<std::string> texts = MessageTexts();
      if (c.loads) {
        EXPECT_EQ(texts.size(), messagesBefore);
      } else {
        ASSERT_EQ(texts.size(), messagesBefore + 1);
        EXPECT_EQ(texts.back(), kLoadingError);
        EXPECT_EQ(form.Doc().palette.GetSize(), 0u) << "freed";
      }
    }
  }
}

// Font metrics that know every face but one.
class OneFaceMissing : public FontMetrics {
 public:
  // Compares the exact spelling, so "Gone Sans" is the one face reported as missing whatever is
  // installed on the machine.
  bool FaceFound(const LOGFONTA& font) override {
    return std::strcmp(font.lfFaceName, "Gone Sans") != 0;
  }
  FontMeasures Measure(const LOGFONTA&, FontStyle, int) override { return {}; }
};

// The missing face appears twice among three fonts, so a report for each font would give two
// boxes. Both loads must succeed, as a missing face is only a warning.
TEST_F(TemplateTest, MissingFontsAreReportedOnceAndTheFormLoads) {
  OneFaceMissing metrics;
  // The previous metrics are kept because the setting outlasts this test, while `metrics` is a
  // local object.
  FontMetrics* previous = SetFontMetrics(&metrics);
  const Bytes bytes = Template(
      Header{.fontCount = 3},
      Concat({Encode(Font{18, "Gone Sans", 0}), Encode(Font{34, "Arial", 0}),
              Encode(Font{18, "Gone Sans", 0}), Script("")}));
  OpenForm full;
  const int fullResult = LoadBytes(full, bytes);
  OpenForm dataOnly(CFormInvisible::DataOnly);
  const int dataOnlyResult = LoadBytes(dataOnly, bytes);
  // Put back before the first check, since a failing ASSERT leaves the function at once and would
  // leave the setting pointing at a destroyed object.
  SetFontMetrics(previous);

  EXPECT_EQ(fullResult, 1);
  EXPECT_EQ(dataOnlyResult, 1);
  // Two loads have run by now, so a single box means that the full one reported and the data-only
  // one did not.
  ASSERT_EQ(presenter_.MessageBoxes().size(), 1u) << "once per load, and never in data-only mode";
  const RecordedMessageBox& box = presenter_.MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Error finding fonts");
  EXPECT_EQ(box.text,
            "There are one or more fonts used in this document which are missing from this "
            "system. Replacement fonts will be used.");
  EXPECT_EQ(box.icon, MB_ICONWARNING);
  // The face is marked as not found but the font keeps its place in the list, so font numbers in
  // the template still fit.
  EXPECT_FALSE(full.Doc().fonts[0].faceFound);
  EXPECT_TRUE(full.Doc().fonts[1].faceFound);
}

}  // namespace
