#pragma once
// A fresh registry and folder for each mailer test, and the WIN.INI "Mail" settings.

#include "platform/tests/scoped_variable.h"
#include "platform/tests/temp_registry.h"
#include "temp_folder.h"
#include "util/dx_mapi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class MailerTest : public ::testing::Test {
 protected:
  // A WIN.INI "Mail" entry; a null value leaves it unset.
  static void SetMail(const char* entry, const char* value) {
    if (value == nullptr) return;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "WIN.INI\\Mail", &key), ERROR_SUCCESS);
    RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
  }
  static void UseServer(const std::string& server, const char* sender = "Lomux <sender@x.test>") {
    SetMail("Mapi", "1");
    SetMail("SMTPServer", server.c_str());
    SetMail("SMTPSender", sender);
  }

  TempRegistry registry_;
  TempFolder folder_;
};
