/*
 * Runs CReg, the profile multi-string functions and GetDataSourceDriver against a temporary
 * registry. Each test declares a TempRegistry before it touches a key, then opens, writes, reads
 * or deletes through the code under test. Where the stored form or place matters, ReadRaw and
 * KeyExists look at the registry through plain API calls, so that a mistake shared by CReg's
 * writing and reading still shows. Paths are resolved against a prefix, a root handle or a key
 * that is already open, and several tests turn on which of these applies.
 */
#include "platform/docview/win_app.h"
#include "platform/tests/temp_registry.h"
#include "util/reg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Searched after a failed open, to show that the write landed directly under none of these roots.
const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};

// The raw value as type and bytes, or nothing when the key or value is missing.
struct RawValue {
  DWORD type;
  std::string bytes;
  // Compares type and bytes together, so equal bytes stored under another type count as a
  // different value.
  bool operator==(const RawValue&) const = default;
};

// The tests pass a null path to read a value directly on the handle they give.
std::optional<RawValue> ReadRaw(HKEY root, const char* path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS) return std::nullopt;
  // Room for 256 bytes: a longer value makes the query fail and comes back as nothing.
  RawValue value{REG_NONE, std::string(256, '\0')};
  DWORD size = static_cast<DWORD>(value.bytes.size());
  const LONG result = RegQueryValueExA(key, name, nullptr, &value.type,
                                       reinterpret_cast<LPBYTE>(value.bytes.data()), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  // The query has set size to the stored length, so the unused zeros of the buffer are cut off
  // before any comparison.
  value.bytes.resize(size);
  return value;
}

bool KeyExists(HKEY root, const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyA(root, path, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A failed assertion returns from this helper alone; the calling test carries on without the
// remaining keys.
void CreateKeys(HKEY root, std::initializer_list<const char*> paths) {
  for (const char* path : paths) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(root, path, &key), ERROR_SUCCESS) << path;
    RegCloseKey(key);
  }
}

// What SetValue stores for "x": the letter and its terminating zero, two bytes. Without the
// explicit length the string would stop at the zero and hold one byte.
const std::string kText = std::string("x\0", 2);

}  // namespace

// Each case opens a path, writes "v" through the object and looks for it where the path should
// lead. The cases show that a prefix counts only in upper case and with a backslash after it, and
// that it then overrides the object's root. Any other path is taken literally below the root, and
// without a root the open fails.
TEST(CReg, OpensPathsUnderTheirRootPrefixOrTheObjectsRoot) {
  TempRegistry registry;
  HKEY own = nullptr;
  // An ordinary open key, to show that a root need not be one of the predefined handles.
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Own", &own), ERROR_SUCCESS);
  struct Case {
    const char* path;
    HKEY root;
    BOOL create;
    HKEY landsIn;  // null: the open fails
    const char* landsAt;
  };
  const Case kCases[] = {
      {"HKEY_CURRENT_USER\\Software\\X", nullptr, TRUE, HKEY_CURRENT_USER, "Software\\X"},
      {"HKEY_CLASSES_ROOT\\CLSID", nullptr, TRUE, HKEY_CLASSES_ROOT, "CLSID"},
      {"HKEY_LOCAL_MACHINE\\Software", HKEY_CURRENT_USER, TRUE, HKEY_LOCAL_MACHINE, "Software"},
      {"HKEY_USERS\\.DEFAULT\\X", nullptr, TRUE, HKEY_USERS, ".DEFAULT\\X"},
      {"hkey_current_user\\Software\\X", nullptr, TRUE, nullptr, nullptr},
      {"hkey_current_user\\Y", HKEY_LOCAL_MACHINE, TRUE, HKEY_LOCAL_MACHINE,
       "hkey_current_user\\Y"},
      {"HKEY_CURRENT_USER", HKEY_LOCAL_MACHINE, TRUE, HKEY_LOCAL_MACHINE, "HKEY_CURRENT_USER"},
      {"Sub", own, TRUE, HKEY_LOCAL_MACHINE, "Own\\Sub"},
      {"Software\\Y", nullptr, TRUE, nullptr, nullptr},
      {"HKEY_CURRENT_USER\\Missing", nullptr, FALSE, nullptr, nullptr},
      {"Missing", HKEY_CURRENT_USER, FALSE, nullptr, nullptr},
  };
  for (const Case& c : kCases) {
    CReg reg(c.root);
    EXPECT_EQ(reg.OpenKey(c.path, c.create), c.landsIn != nullptr) << c.path;
    // After a failed open the write has to fail as well, rather than fall back to the root the
    // object was given.
    EXPECT_EQ(reg.SetValue("v", "x"), c.landsIn != nullptr) << c.path;
    if (c.landsIn != nullptr) {
      EXPECT_EQ(ReadRaw(c.landsIn, c.landsAt, "v"), (RawValue{REG_SZ, kText})) << c.path;
      // Removes the value so that it cannot satisfy the check of a later case.
      RegDeleteValueA(static_cast<HKEY>(reg), "v");
    } else {
      EXPECT_EQ(static_cast<HKEY>(reg), nullptr) << c.path;
      for (HKEY root : kRoots) EXPECT_EQ(ReadRaw(root, nullptr, "v"), std::nullopt) << c.path;
      EXPECT_EQ(ReadRaw(own, nullptr, "v"), std::nullopt) << c.path;
    }
  }
  RegCloseKey(own);
}

TEST(CReg, AnEmptyPathActsOnTheRootAndLeavesItOpen) {
  TempRegistry registry;
  HKEY root = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Root", &root), ERROR_SUCCESS);
  for (const char* path : {"", static_cast<const char*>(nullptr)}) {
    CReg reg(path, FALSE, root);
    EXPECT_EQ(static_cast<HKEY>(reg), root);
    EXPECT_TRUE(reg.SetValue("n", 7u));
  }
  // Both objects are gone by now. Had a destructor closed the caller's handle, this read would
  // fail. The number 7 is stored as four bytes, lowest first.
  EXPECT_EQ(ReadRaw(root, nullptr, "n"), (RawValue{REG_DWORD, std::string("\7\0\0\0", 4)}))
      << "the root is still open";
  EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
}

TEST(CReg, TypedValuesReadBackAfterTheStoreIsReopened) {
  TempRegistry registry;
  // Exactly as long as a stored number, so a read can tell the two apart by type but not by size.
  const BYTE kBytes[] = {0, 1, 2, 255};
  {
    CReg reg("HKEY_CURRENT_USER\\Software\\Typed", TRUE, nullptr);
    EXPECT_TRUE(reg.SetValue("text", "abc"));
    EXPECT_TRUE(reg.SetValue("big", 0x80000001ul));
    EXPECT_TRUE(reg.SetValue("wide", 0x100000005ul)) << "only the low four bytes are kept";
    EXPECT_TRUE(reg.SetValue("negative", -5));
    EXPECT_TRUE(reg.SetValue("unsigned", 7u));
    EXPECT_TRUE(reg.SetValue("bytes", kBytes, sizeof kBytes));
    // Written with the raw call to get the expandable type. The size includes the terminator: 9
    // bytes, which fit the 16-byte buffer below but not the length of 4.
    const char kExpandable[] = "%HOME%\\x";
    ASSERT_EQ(RegSetValueExA(reg, "expand", 0, REG_EXPAND_SZ,
                             reinterpret_cast<const BYTE*>(kExpandable), sizeof kExpandable),
              ERROR_SUCCESS);
  }
  // The block above has ended, so the writing object is destroyed before the store is reset.
  RegistryReset();
  CReg reg(HKEY_CURRENT_USER);
  ASSERT_TRUE(reg.OpenKey("Software\\Typed", FALSE));

  // Holds a known text so that the failing reads below can be seen to leave it alone.
  std::string text = "untouched";
  EXPECT_TRUE(reg.QueryValue("text", text));
  EXPECT_EQ(text, "abc");
  EXPECT_FALSE(reg.QueryValue("expand", text)) << "an expandable text is another type";
  EXPECT_FALSE(reg.QueryValue("big", text));
  EXPECT_FALSE(reg.QueryValue("missing", text));
  EXPECT_EQ(text, "abc");

  char buffer[16] = {};
  EXPECT_TRUE(reg.QueryValue("expand", buffer, sizeof buffer)) << "any type";
  EXPECT_STREQ(buffer, "%HOME%\\x");
  EXPECT_FALSE(reg.QueryValue("expand", buffer, 4)) << "too small";

  // Starts with all bits set: where unsigned long has eight bytes, a read that filled just the
  // lower four would leave ones in the upper half.
  unsigned long big = ~0ul;
  EXPECT_TRUE(reg.QueryValue("big", big));
  EXPECT_EQ(big, 0x80000001ul) << "zero-extended";
  // 0x100000005 is 2^32 + 5, so its low four bytes hold 5.
  unsigned long wide = 0;
  EXPECT_TRUE(reg.QueryValue("wide", wide));
  EXPECT_EQ(wide, 5ul);
  int negative = 0;
  EXPECT_TRUE(reg.QueryValue("negative", negative));
  EXPECT_EQ(negative, -5);
  unsigned int number = 0;
  EXPECT_TRUE(reg.QueryValue("unsigned", number));
  EXPECT_EQ(number, 7u);
  EXPECT_FALSE(reg.QueryValue("bytes", number)) << "four bytes, but not a number";
  // The bytes 0, 1, 2, 255 taken lowest first give 0xFF020100. A false result therefore does not
  // mean that the number is unchanged.
  EXPECT_EQ(number, 0xFF020100u) << "the bytes were read all the same";
  EXPECT_FALSE(reg.QueryValue("text", number));

  BYTE bytes[4] = {};
  EXPECT_TRUE(reg.QueryValue("bytes", bytes, sizeof bytes));
  EXPECT_EQ(std::string(bytes, bytes + 4), std::string(kBytes, kBytes + 4));
  EXPECT_FALSE(reg.QueryValue("unsigned", bytes, sizeof bytes));

  std::unique_ptr<BYTE[]> data;
  UINT size = 0;
  EXPECT_TRUE(reg.QueryValue("bytes", data, size));
  ASSERT_EQ(size, sizeof kBytes);
  EXPECT_EQ(std::string(data.get(), data.get() + size), std::string(kBytes, kBytes + 4));
  EXPECT_FALSE(reg.QueryValue("text", data, size));
  EXPECT_NE(data, nullptr) << "another type leaves the array";
}

// Each block uses a new CReg, because an object that has a key open no longer resolves the root
// prefix.
TEST(CReg, DeletesKeysWithOrWithoutTheirSubKeys) {
  TempRegistry registry;
  CreateKeys(HKEY_CURRENT_USER, {"Software\\T\\A\\B\\C", "Software\\T\\A\\D", "Software\\T\\E",
                                 "Software\\Kept\\F"});
  {
    CReg reg;
    EXPECT_FALSE(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\T", FALSE)) << "it has sub-keys";
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\T\\A\\B\\C"));
  }
  {
    CReg reg;
    EXPECT_TRUE(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\T", TRUE));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, "Software\\T"));
  }
  {
    CReg reg;
    ASSERT_TRUE(reg.OpenKey("HKEY_CURRENT_USER\\Software", FALSE));
    EXPECT_FALSE(reg.DeleteKey("HKEY_CURRENT_USER\\Software\\Kept", TRUE))
        << "an open key takes the path as it stands";
    // Relative to the open Software key; just the last key of the path goes, and its parent stays.
    EXPECT_TRUE(reg.DeleteKey("Kept\\F", FALSE));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Kept"));
  }
  // A path naming no key deletes nothing, even with a root or prefix to resolve.
  const char* const kNoKey[] = {"", "HKEY_CURRENT_USER\\", nullptr};
  for (const char* path : kNoKey) {
    CReg reg(HKEY_CURRENT_USER);
    EXPECT_FALSE(reg.DeleteKey(path, TRUE)) << (path ? path : "null");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Kept"));
  }
  // Neither a root nor a prefix says where the path starts, so nothing may be deleted.
  CReg noRoot;
  EXPECT_FALSE(noRoot.DeleteKey("Software\\Kept", TRUE));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, "Software\\Kept"));
}

TEST(ProfileMultiString, LivesInTheApplicationsSection) {
  TempRegistry registry;
  CWinApp app("Lomux Test");
  // Two texts, each ended by a zero, and one more zero to close the list: a, 0, b, c, 0, 0 make 6
  // bytes. The explicit length keeps the embedded zeros.
  const std::string kTexts("a\0bc\0\0", 6);
  std::string read = "untouched";
  EXPECT_FALSE(WriteProfileMultiString("Lists", "Names", kTexts)) << "no registry key yet";
  EXPECT_FALSE(GetProfileMultiString("Lists", "Names", read));

  app.SetRegistryKey("Morvex Works");
  EXPECT_TRUE(WriteProfileMultiString("Lists", "Names", kTexts));
  EXPECT_EQ(ReadRaw(HKEY_CURRENT_USER, "Software\\Morvex Works\\Lomux Test\\Lists", "Names"),
            (RawValue{REG_MULTI_SZ, kTexts}));
  EXPECT_TRUE(GetProfileMultiString("Lists", "Names", read));
  EXPECT_EQ(read, kTexts);
  // A failed read leaves the earlier result in place.
  EXPECT_FALSE(GetProfileMultiString("Lists", "Missing", read));
  EXPECT_EQ(read, kTexts);
}

TEST(GetDataSourceDriver, GivesTheListedDriverOrNothing) {
  TempRegistry registry;
  EXPECT_EQ(GetDataSourceDriver("Payroll"), "") << "no sources listed at all";
  // Creates the list of sources, which the look-up above had to do without.
  CReg sources("HKEY_LOCAL_MACHINE\\Software\\ODBC\\ODBC.INI\\ODBC Data Sources", TRUE, nullptr);
  ASSERT_TRUE(sources.SetValue("Payroll", "SQLite3 ODBC Driver"));
  EXPECT_EQ(GetDataSourceDriver("Payroll"), "SQLite3 ODBC Driver");
  EXPECT_EQ(GetDataSourceDriver("Unlisted"), "");
}
