/*
 * Checks that GetProfileIntA and GetProfileStringA read a WIN.INI section from the registry, where
 * section Mail is the key WIN.INI\Mail under HKEY_CURRENT_USER. Each test creates its TempRegistry
 * before it touches a key, so entries go to a temporary folder.
 */
#include "platform/registry/registry.h"
#include "platform/registry/win_ini.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The bytes are stored as given, so text needs its closing NUL included by the caller.
void SetEntry(const char* entry, DWORD type, const std::string& bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "WIN.INI\\Mail", &key), ERROR_SUCCESS);
  RegSetValueExA(key, entry, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                 static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

TEST(WinIni, NumbersAreReadAsTheProfileReadsThem) {
  TempRegistry registry;
  struct Case {
    const char* text;  // null: the entry is missing
    UINT value;
  };
  // Reading skips leading spaces and stops at the first character that is not a digit, so " 12ab"
  // gives 12. Text without a number gives 0; the default, 5, is for a missing entry.
  const Case kCases[] = {
      {"1", 1},   {" 12ab", 12}, {"ab", 0},          {"+7", 7},
      {"", 0},    {"-3", static_cast<UINT>(-3)}, {nullptr, 5},
  };
  for (const Case& c : kCases) {
    // Removes the previous row's entry, without which the missing case would find it.
    RegDeleteTreeA(HKEY_CURRENT_USER, "WIN.INI");
    if (c.text) SetEntry("Mapi", REG_SZ, std::string(c.text) + '\0');
    EXPECT_EQ(GetProfileIntA("Mail", "Mapi", 5), c.value) << (c.text ? c.text : "missing");
  }
  // Only text counts: a number stored in binary reads as missing.
  SetEntry("Mapi", REG_DWORD, std::string("\1\0\0\0", 4));
  EXPECT_EQ(GetProfileIntA("Mail", "Mapi", 5), 5u);
}

TEST(WinIni, TextIsCutToTheBuffer) {
  TempRegistry registry;
  // 18 characters and the closing NUL make 19 bytes.
  SetEntry("SMTPServer", REG_SZ, std::string("smtp://mail.x.test", 19));
  char text[8];
  // Eight bytes hold seven characters and a NUL, which the returned length leaves out.
  EXPECT_EQ(GetProfileStringA("Mail", "SMTPServer", "", text, sizeof text), 7u);
  EXPECT_STREQ(text, "smtp://");
  EXPECT_EQ(GetProfileStringA("Mail", "SMTPSender", "none", text, sizeof text), 4u);
  EXPECT_STREQ(text, "none");
  // A null default counts as an empty text.
  EXPECT_EQ(GetProfileStringA("Other", "SMTPServer", nullptr, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");
}

}  // namespace
