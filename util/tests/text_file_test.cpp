/*
 * Exercises loading and saving of text files against real files in a temporary folder, comparing
 * raw bytes rather than reading back through the same functions. It fixes how lines are split and
 * joined, what a rewrite keeps of the old file, and that a failure raises an Exception that names
 * the path and leaves the caller's data alone.
 */
#include "util/exception.h"
#include "util/text_file.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(TextFile, LoadsLinesEndedByCarriageReturns) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A CR ends a line and takes a following LF with it, while an LF alone is ordinary text. A final
  // line end yields one more, empty line, yet an empty file leaves the array untouched.
  const Case kCases[] = {
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\r\rc", {"a", "b", "", "c"}},  // a lone CR keeps the byte after it
      {"a\r", {"a", ""}},
      {"a\nb", {"a\nb"}},
      {"", {"untouched"}},
  };
  TempFolder root;
  for (const Case& c : kCases) {
    const std::string path = root.Write("lines.txt", c.bytes);
    Lines lines = {"untouched"};
    EXPECT_TRUE(LoadAnsiTextFileIntoStringArray(path.c_str(), lines));
    EXPECT_EQ(lines, c.lines) << c.bytes;
  }
}

TEST(TextFile, LoadsTheTextUpToAZeroByte) {
  TempFolder root;
  // The length of 9 carries the zero byte and "ef" into the file; loading then stops at the zero
  // byte and keeps the CR LF as it is.
  const std::string path = root.Write("text.txt", std::string("ab\r\ncd\0ef", 9));
  std::string text = "old";
  EXPECT_TRUE(LoadAnsiTextFileIntoString(path.c_str(), text));
  EXPECT_EQ(text, "ab\r\ncd");
  EXPECT_EQ(LoadAnsiTextFileIntoString(root.Write("empty.txt", "").c_str()), "");
}

TEST(TextFile, WritesJoinedLinesAndReplacesWhole) {
  TempFolder root;
  const std::string path = root.Write("out.txt", "former and longer contents");
  chmod(path.c_str(), 0640);
  // CR LF goes between lines and not after the last, so an empty middle line shows as two pairs in
  // a row.
  EXPECT_TRUE(WriteStringArrayToAnsiTextFile(path.c_str(), {"a", "", "b"}));
  EXPECT_EQ(ReadBytes(path), "a\r\n\r\nb");
  // The mode set above must survive the rewrite.
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
  EXPECT_TRUE(WriteStringArrayToAnsiTextFile(path.c_str(), {}));
  EXPECT_EQ(ReadBytes(path), "");
  EXPECT_TRUE(WriteStringToAnsiTextFile(path.c_str(), "text"));
  EXPECT_EQ(ReadBytes(path), "text");

  fs::create_symlink(path, root / "link.txt");
  // Writing through a link must change the file it points to and keep the link itself.
  EXPECT_TRUE(WriteStringToAnsiTextFile((root / "link.txt").c_str(), "through the link"));
  EXPECT_TRUE(fs::is_symlink(root / "link.txt"));
  EXPECT_EQ(ReadBytes(path), "through the link");
  // Just out.txt and link.txt remain, so the writes leave no helper file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root.Path()), fs::directory_iterator()), 2);
}

TEST(TextFile, FailuresRaiseExceptionNamingTheFile) {
  TempFolder root;
  const std::string missing = root / "missing.txt";
  const std::string noFolder = root / "no/such/folder.txt";
  const std::string kFolder = root.Path();
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string path;
  };
  const Case kCases[] = {
      {"read missing", [&] { LoadAnsiTextFileIntoString(missing.c_str()); }, missing},
      {"read folder", [&] { LoadAnsiTextFileIntoString(kFolder.c_str()); }, kFolder},
      {"write into missing folder", [&] { WriteStringToAnsiTextFile(noFolder.c_str(), "x"); },
       noFolder},
  };
  for (const Case& c : kCases) {
    try {
      c.call();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const Exception& error) {
      EXPECT_NE(error.GetError().find(c.path), std::string::npos) << error.GetError();
    }
  }
  std::vector<std::string> lines = {"kept"};
  EXPECT_THROW(LoadAnsiTextFileIntoStringArray(missing.c_str(), lines), Exception);
  // A failed load must not clear the array first.
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
  // The failed write must not have created any of the missing folders.
  EXPECT_TRUE(fs::is_empty(root.Path()));
}
