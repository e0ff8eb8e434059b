/*
 * Tests the string class CStr and the buffer helper CStringBuffer. Copies of a CStr share one text
 * until one of them changes, so many checks look at the other holder after an edit, a failed load
 * or work on several threads. Saving and loading go through in-memory files, whose position the
 * tests rewind by hand between steps.
 */
#include "util/str.h"
#include "util/string_buffer.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using Gantry::CStr;

namespace {

// Takes the length from the string, so zero bytes inside the text are compared too, where a C
// string comparison would stop.
std::string Bytes(const CStr& s) { return std::string(s, s.GetLength()); }

// An anonymous in-memory file holding `bytes`, positioned at its start.
int MemoryFile(const std::string& bytes) {
  const int fd = memfd_create("cstr", 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // Writing moved the position to the end, and a Load from there would find nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string FileBytes(int fd) {
  // The seek gives the size and leaves the position at the end. The pread does not move it, so a
  // caller has to rewind before loading.
  std::string bytes(static_cast<std::size_t>(lseek(fd, 0, SEEK_END)), '\0');
  pread(fd, bytes.data(), bytes.size(), 0);
  return bytes;
}

}  // namespace

TEST(CStr, ChangingACopyLeavesTheOriginal) {
  struct Case {
    const char* name;
    std::function<void(CStr&)> change;
    std::string expected;
  };
  const Case kCases[] = {
      {"append text", [](CStr& s) { s += " world"; }, "Hello world"},
      {"append char", [](CStr& s) { s += '!'; }, "Hello!"},
      {"append CStr", [](CStr& s) { s += CStr("!!"); }, "Hello!!"},
      {"add counted", [](CStr& s) { s.Add("xyz", 2); }, "Helloxy"},
      {"insert", [](CStr& s) { s.InsertAt(1, "--"); }, "H--ello"},
      {"remove", [](CStr& s) { s.RemoveAt(1, 3); }, "Ho"},
      {"format", [](CStr& s) { s.Format("%d-%s", 42, "x"); }, "42-x"},
      {"zero", [](CStr& s) { s.ZeroString(); }, ""},
      {"assign text", [](CStr& s) { s = "other"; }, "other"},
      {"buffer", [](CStr& s) {
         // Seven letters and a zero fit the 10 asked for. ReleaseBuffer without an argument then
         // takes the length up to the first zero.
         std::strcpy(s.GetBuffer(10), "written");
         s.ReleaseBuffer();
       }, "written"},
  };
  for (const Case& c : kCases) {
    CStr original("Hello");
    CStr copy(original);
    // Equal pointers prove that the text really is shared before the change; without that, the
    // checks below would say nothing about separating the copy.
    EXPECT_EQ(static_cast<const char*>(copy), static_cast<const char*>(original)) << c.name;
    c.change(copy);
    EXPECT_EQ(Bytes(copy), c.expected) << c.name;
    EXPECT_STREQ(original, "Hello") << c.name;
    EXPECT_EQ(original.GetLength(), 5u) << c.name;
  }
}

TEST(CStr, AssignmentSharesAndEmptySourceEmpties) {
  CStr text("abc");
  CStr other;
  other = text;
  EXPECT_EQ(static_cast<const char*>(other), static_cast<const char*>(text));
  text = text;
  EXPECT_STREQ(text, "abc");
  // Empties this holder alone; the one that shared the text keeps it.
  text = CStr();
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_STREQ(text, "");
  EXPECT_STREQ(other, "abc");
}

TEST(CStr, EditsInPlace) {
  CStr s("abcdef");
  // Position 6 is the length, so this appends. The steps give "abcdefgh", "<abcdefgh" and, with
  // two characters gone from position 3, "<abefgh".
  s.InsertAt(6, "gh");
  s.InsertAt(0, "<");
  s.RemoveAt(3, 2);
  EXPECT_STREQ(s, "<abefgh");
  s.InsertAt(1, s);  // the inserted text is the string's own
  EXPECT_STREQ(s, "<<abefghabefgh");
  // The source lies inside the text being replaced, so it must be read before that text is
  // overwritten or freed.
  s = static_cast<const char*>(s) + 2;  // assigned from its own tail
  EXPECT_STREQ(s, "abefghabefgh");
  s += s;
  EXPECT_STREQ(s, "abefghabefghabefghabefgh");
  EXPECT_EQ(s[1], 'b');
  EXPECT_EQ(s[static_cast<int>(s.GetLength())], '\0');
  EXPECT_THROW(s[-1], std::out_of_range);
  // Inserting is allowed up to the length itself, while removing has to start below it.
  EXPECT_THROW(s.InsertAt(s.GetLength() + 1, "x"), std::out_of_range);
  EXPECT_THROW(s.RemoveAt(s.GetLength(), 1), std::out_of_range);
}

TEST(CStr, CountedAddPadsWithZeros) {
  CStr s("x");
  // Two of the four counted characters come from the text and two are zeros, so the length is 1 +
  // 4 = 5.
  s.Add("ab", 4);
  EXPECT_EQ(s.GetLength(), 5u);
  EXPECT_EQ(Bytes(s), std::string("xab\0\0", 5));
  // Null text adds nothing, not even padding for the count.
  s.Add(nullptr, 3);
  s += static_cast<const char*>(nullptr);
  EXPECT_EQ(s.GetLength(), 5u);
}

TEST(CStr, BufferLendsAndTakesLengthBack) {
  CStr s("abc");
  char* buffer = s.GetBuffer(20);
  std::strcpy(buffer + 3, "defg");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "abcdefg");
  // The explicit length in the next call sets the end here, without a search for the zero.
  s.GetBuffer(20)[2] = '\0';
  s.ReleaseBuffer(2);
  EXPECT_STREQ(s, "ab");
  EXPECT_THROW(s.ReleaseBuffer(100), std::out_of_range);

  CStr empty;
  EXPECT_STREQ(empty.GetBuffer(0), "");  // the shared empty text: read only
  empty.ReleaseBuffer();
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_THROW(empty.GetBuffer(-1), std::invalid_argument);
}

TEST(CStr, FormatHoldsLongResultsAndItsOwnText) {
  CStr s;
  s.Format("%s", std::string(2047, 'a').c_str());
  EXPECT_EQ(s.GetLength(), 2047u);
  const std::string longText(5000, 'b');
  s.Format("[%s]", longText.c_str());
  EXPECT_EQ(Bytes(s), "[" + longText + "]");
  s = "self";
  // Both arguments point into the string that receives the result, so the old text has to last
  // until formatting is done.
  s.Format("%s and %s", static_cast<const char*>(s), static_cast<const char*>(s));
  EXPECT_STREQ(s, "self and self");
}

TEST(CStr, ComparisonsIgnoreCase) {
  const CStr abc("abc");
  EXPECT_TRUE(abc == "ABC");
  EXPECT_TRUE("ABC" == abc);
  EXPECT_FALSE(abc != CStr("AbC"));
  // Compared byte by byte this would be false, because 'a' comes after 'A'; ignoring case, c
  // before d decides.
  EXPECT_TRUE(abc < "ABD");
  EXPECT_TRUE(CStr("b") > "A");
  EXPECT_TRUE(abc <= "ABC");
  EXPECT_TRUE(abc >= "ABC");
  EXPECT_FALSE(abc >= "abd");
  EXPECT_TRUE("a" < abc);
}

TEST(CStr, PlusJoinsAndNullCountsAsEmpty) {
  const CStr right("right");
  EXPECT_STREQ(static_cast<const char*>(nullptr) + right, "right");
  EXPECT_STREQ(CStr("left") + static_cast<const char*>(nullptr), "left");
  EXPECT_STREQ(CStr("a") + CStr("b") + "c", "abc");
}

TEST(CStr, SaveWritesLengthAndBytes) {
  struct Case {
    const char* text;
    std::string stored;
  };
  // Four length bytes, lowest first, then the text without a terminator: "hello" takes 4 + 5 = 9
  // bytes.
  const Case kCases[] = {
      {"", std::string("\0\0\0\0", 4)},
      {"hello", std::string("\5\0\0\0hello", 9)},
  };
  for (const Case& c : kCases) {
    const int fd = MemoryFile("");
    EXPECT_TRUE(CStr(c.text).Save(fd)) << c.text;
    EXPECT_EQ(FileBytes(fd), c.stored) << c.text;
    lseek(fd, 0, SEEK_SET);
    CStr loaded("previous");
    EXPECT_TRUE(loaded.Load(fd)) << c.text;
    EXPECT_STREQ(loaded, c.text);
    close(fd);
  }
  EXPECT_FALSE(CStr("x").Save(-1));
}

TEST(CStr, LoadRefusesTruncatedAndImpossibleLengths) {
  struct Case {
    const char* name;
    std::string stored;
  };
  // The second entry claims 10 bytes and has 3; the last claims 0x7F000000, about two billion, and
  // also has 3.
  const Case kCases[] = {
      {"no header", std::string("\5\0", 2)},
      {"text cut short", std::string("\x0A\0\0\0abc", 7)},
      {"length of all ones", std::string("\xFF\xFF\xFF\xFFrest", 8)},
      {"length far beyond the file", std::string("\x00\x00\x00\x7Fxyz", 7)},
  };
  for (const Case& c : kCases) {
    const int fd = MemoryFile(c.stored);
    CStr target("previous");
    // Shares the text with target, so it shows whether a failed load empties just its own string
    // or damages the common text.
    const CStr otherHolder(target);
    EXPECT_FALSE(target.Load(fd)) << c.name;
    EXPECT_TRUE(target.IsEmpty()) << c.name;
    EXPECT_STREQ(otherHolder, "previous") << c.name;
    lseek(fd, 0, SEEK_SET);
    // Repeats the load on a string that begins with the shared empty text, which the check after
    // the loop examines.
    CStr fresh;
    EXPECT_FALSE(fresh.Load(fd)) << c.name;
    close(fd);
  }
  EXPECT_STREQ(CStr(), "");  // the shared empty text was never written
  CStr closed("x");
  EXPECT_FALSE(closed.Load(-1));
  EXPECT_TRUE(closed.IsEmpty());
}

TEST(CStr, CopiesMayLiveAndDieOnDifferentThreads) {
  const CStr shared("shared text");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&shared] {
      // Each round adds and drops holders of the same text on four threads. A lost count could
      // free it while others still use it. One round in a hundred also makes a copy separate
      // itself by a change.
      for (int i = 0; i < 20000; ++i) {
        CStr copy(shared);
        CStr second = copy;
        if (i % 100 == 0) second += "!";
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_STREQ(shared, "shared text");
}

TEST(CStr, GetLastErrorStringGivesTheSystemText) {
  EXPECT_STREQ(CStr::GetLastErrorString(ENOENT), std::strerror(ENOENT));
  // A number without a system message gives an empty string, not a made-up text.
  EXPECT_TRUE(CStr::GetLastErrorString(987654).IsEmpty());
}

TEST(CStringBuffer, LendsTheBufferAndTakesTheLengthFromTheFirstZero) {
  std::string text = "abcdef";
  {
    // The text gets its new length when the buffer object is destroyed, so the result is checked
    // after the block.
    CStringBuffer buffer(text);
    EXPECT_EQ(buffer.GetLength(), 6);
    static_cast<char*>(buffer)[3] = '\0';
  }
  EXPECT_EQ(text, "abc");
  {
    // The second argument makes room for 20 characters, of which the 13 before the first zero
    // remain.
    CStringBuffer buffer(text, 20);
    EXPECT_EQ(buffer.GetLength(), 20);
    std::strcpy(buffer, "a longer text");
  }
  EXPECT_EQ(text, "a longer text");
}
