/*
 * Checks which bits pass as a metafile, then walks records out of sound and spoiled ones. The
 * walker hands over one record for each call until the end record, the header's length or damage
 * stops it, and only then does Damaged tell a clean stop from a bad one.
 */
#include "platform/gdi/metafile.h"
#include "platform/tests/metafile_bits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace metafile_bits;

TEST(MetaFileTest, BitsAreAMetafileOnlyWithASoundHeader) {
  struct Case {
    const char* name;
    Bytes bits;
    bool sound;
  };
  const Bytes brush = Record(0x02FC, {0, 0x00FF, 0});
  // Lengths count words: the header has 9 and the end record 3, so 12 is the true length of a lone
  // end record, 13 runs past it and 8 cannot hold the header.
  const Case kCases[] = {
      {"memory, version 3", MetaFile(Concat({brush, kEnd})), true},
      {"disk, version 1", MetaFile(kEnd, 2, 9, 0x0100), true},
      {"header alone", MetaFile({}), true},
      {"length short of the bits", MetaFile(Concat({brush, kEnd}), 1, 9, 0x0300, 12), true},
      {"shorter than a header", Bytes(17, 1), false},
      {"type 3", MetaFile(kEnd, 3), false},
      {"header of 8 words", MetaFile(kEnd, 1, 8), false},
      {"version 2", MetaFile(kEnd, 1, 9, 0x0200), false},
      {"length past the bits", MetaFile(kEnd, 1, 9, 0x0300, 13), false},
      {"length within the header", MetaFile(kEnd, 1, 9, 0x0300, 8), false},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(IsMetaFileBits(c.bits), c.sound) << c.name;
  }
}

TEST(MetaFileTest, WalkerGivesTheRecordsUpToTheEndAndStopsAtDamage) {
  const Bytes brush = Record(0x02FC, {0, 0x00FF, 0});
  const Bytes select = Record(0x012D, {0});
  // A record's head takes 3 words, two for its size and one for its function, so a size of 2 is
  // impossible.
  Bytes tooShort;
  PutDoubleWord(tooShort, 2);
  PutWord(tooShort, 0x012D);
  Bytes tooLong;
  PutDoubleWord(tooLong, 40);
  PutWord(tooLong, 0x012D);
  struct Case {
    const char* name;
    Bytes bits;
    std::vector<WORD> functions;
    bool damaged;
  };
  // The brush record has 6 words, so a length of 9 + 6 stops exactly behind it, which is no
  // damage. One stray word after it is, being less than a head.
  const Case kCases[] = {
      {"two records and the end", MetaFile(Concat({brush, select, kEnd})), {0x02FC, 0x012D}, false},
      {"nothing after the end", MetaFile(Concat({brush, kEnd, select})), {0x02FC}, false},
      {"no end record", MetaFile(brush), {0x02FC}, false},
      {"bits past the length are not read",
       MetaFile(Concat({brush, select, kEnd}), 1, 9, 0x0300, 9 + 6), {0x02FC}, false},
      {"a record shorter than its head", MetaFile(Concat({brush, tooShort, kEnd})), {0x02FC}, true},
      {"a record past the length", MetaFile(Concat({brush, tooLong, kEnd})), {0x02FC}, true},
      {"a head cut by the length", MetaFile(Concat({brush, Bytes{4, 0}})), {0x02FC}, true},
      {"no metafile", MetaFile(Concat({brush, kEnd}), 1, 8), {}, true},
  };
  for (const Case& c : kCases) {
    MetaRecordWalker walker(c.bits);
    std::vector<WORD> functions;
    MetaRecord record{};
    while (walker.Next(record)) functions.push_back(record.function);
    EXPECT_EQ(functions, c.functions) << c.name;
    EXPECT_EQ(walker.Damaged(), c.damaged) << c.name;
  }

  // Parameters are bytes, not words: three words give 6, and index 2 is the low byte of the second
  // word, 0x00FF.
  const Bytes bits = MetaFile(Concat({brush, kEnd}));
  MetaRecordWalker walker(bits);
  MetaRecord record{};
  ASSERT_TRUE(walker.Next(record));
  EXPECT_EQ(record.parameters.size(), 6u);
  EXPECT_EQ(record.parameters[2], 0xFF);
}

}  // namespace
