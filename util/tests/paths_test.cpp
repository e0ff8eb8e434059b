/*
 * Checks the helpers for file names and for error texts. The path tests work in a temporary folder
 * of their own, and the one for temporary names also points TMPDIR there and puts the old value
 * back at the end. The error tests set errno just before the call that reads it.
 */
#include "util/error_text.h"
#include "util/paths.h"
#include "util/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

TEST(ReplaceExtension, ReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  // Only the part after the last dot of the file name is replaced. A dot in a folder name does not
  // count, so "/my.folder/file" gains an extension.
  const Case kCases[] = {
      {"file", "txt", "file.txt"},
      {"a.b.c", "d", "a.b.d"},
      {"/data/form.qvf", "xml", "/data/form.xml"},
      {"/my.folder/file", "txt", "/my.folder/file.txt"},
  };
  for (const Case& c : kCases) EXPECT_EQ(ReplaceExtension(c.path, c.extension), c.expected) << c.path;
}

TEST(CreateTemporaryFileName, NamesAFileInTheTemporaryFolder) {
  TempFolder root;
  const char* previous = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the pointer getenv returned; afterwards the
  // pointer only tells whether the variable was set.
  const std::string saved = previous ? previous : "";
  setenv("TMPDIR", root.Path().c_str(), 1);

  std::string given;
  // A given number is used as it is: the prefix is cut to "Lom", 0x1ABCD to its low 16 bits, ABCD,
  // and no file is created. With 0 the call picks a free name and creates the file, which keeps
  // the second call from returning the same one.
  EXPECT_TRUE(CreateTemporaryFileName(given, "Lomux", 0x1ABCD));
  EXPECT_EQ(given, root / "LomABCD.TMP");
  EXPECT_FALSE(std::filesystem::exists(given));

  std::string first;
  std::string second;
  EXPECT_TRUE(CreateTemporaryFileName(first, "tx", 0));
  EXPECT_TRUE(CreateTemporaryFileName(second, "tx", 0));
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(root / "tx", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_regular_file(first));
  EXPECT_TRUE(std::filesystem::is_regular_file(second));

  if (previous) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

TEST(ErrorText, GivesTheSystemTexts) {
  errno = ENOENT;
  EXPECT_EQ(GetLastErrorString(), std::strerror(ENOENT));
  EXPECT_EQ(GetLastErrorString(EACCES), std::strerror(EACCES));
  EXPECT_EQ(GetLastErrorString(987654), "");
  char buffer[8];
  errno = ENOENT;
  // Eight bytes hold seven characters and the terminating NUL, and the result counts the
  // characters alone.
  EXPECT_EQ(GetLastErrorString(buffer, sizeof buffer), 7);
  EXPECT_EQ(std::string(buffer), std::string(std::strerror(ENOENT)).substr(0, 7));
  EXPECT_EQ(GetLastErrorString(buffer, 0), 0);
  EXPECT_EQ(GetExceptionErrorMessage(std::runtime_error(std::string(2000, 'x'))).size(), 1023u);
}

TEST(GetUniversalPathName, GivesTheOneNameOfTheFile) {
  TempFolder root;
  // The temporary folder may itself be reached through a link, so the expected names start from
  // its resolved path.
  const std::string dir = std::filesystem::canonical(root.Path()).string() + "/dir";
  root.Write("dir/a.txt", "x");
  std::filesystem::create_directory_symlink(dir, root / "link");
  const std::string relative =
      std::filesystem::relative(root / "dir/a.txt", std::filesystem::current_path()).string();
  struct Case {
    std::string path;
    std::string universal;
  };
  // Dots, links and relative paths all lead to the one name. The last file does not exist and
  // still gets a name.
  const Case kCases[] = {
      {root / "dir/./a.txt", dir + "/a.txt"},
      {root / "link/../dir/a.txt", dir + "/a.txt"},
      {root / "link/a.txt", dir + "/a.txt"},
      {relative, dir + "/a.txt"},
      {root / "dir/new.txt", dir + "/new.txt"},
  };
  for (const Case& c : kCases) {
    char buffer[4096];
    EXPECT_TRUE(GetUniversalPathName(c.path.c_str(), buffer, sizeof buffer)) << c.path;
    EXPECT_EQ(std::string(buffer), c.universal) << c.path;
  }

  const std::string universal = dir + "/a.txt";
  // Exactly enough room for the name and its NUL, the smallest buffer that must succeed.
  std::string fits(universal.size() + 1, 'x');
  EXPECT_TRUE(GetUniversalPathName(universal.c_str(), fits.data(), static_cast<int>(fits.size())));
  EXPECT_STREQ(fits.c_str(), universal.c_str());
  // Starts with text in it, to show that a failed call empties the buffer.
  char small[8] = "x";
  EXPECT_FALSE(GetUniversalPathName(universal.c_str(), small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_FALSE(GetUniversalPathName("", small, sizeof small));
}
