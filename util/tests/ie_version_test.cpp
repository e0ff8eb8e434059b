/*
 * Checks how GetInstalledIEVersion turns registry values into a version class. Each case gets its
 * own temporary registry, WriteKey fills the Internet Explorer key there, and the function is then
 * called without arguments and reads what it finds. The rows sit on both sides of the limits
 * between classes.
 */
#include "util/ie_version.h"

#include "platform/registry/registry.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr char kKey[] = "Software\\Microsoft\\Internet Explorer";

struct Value {
  const char* name;
  const char* text;
};

// The stored length counts the terminating NUL, as REG_SZ data includes it. The function returns
// void because ASSERT_EQ leaves it with a plain return.
void WriteKey(std::initializer_list<Value> values) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
  for (const Value& value : values) {
    RegSetValueExA(key, value.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.text),
                   static_cast<DWORD>(std::strlen(value.text) + 1));
  }
  RegCloseKey(key);
}

}  // namespace

TEST(GetInstalledIEVersion, ClassifiesTheVersionTheBuildOrTheIVer) {
  struct Case {
    std::initializer_list<Value> values;
    Gantry::IEVERSION expected;
  };
  // Version is looked at first, then Build, then IVer: Build 1200 gives 5 even with IVer 101,
  // which alone gives 3. Within Version the first two fields pick the group and the build the
  // class, so 4.71.9999.0 stays at 10 although its build is above the 3110 that gives 11 under
  // 4.72. Unreadable numbers give 0.
  const Case kCases[] = {
      {{{"Version", "6.0.2800.1106"}}, 12},
      {{{"Version", "4.73.0.0"}}, 12},
      {{{"Version", "6"}}, 12},
      {{{"Version", "4.72.3110.0"}}, 11},
      {{{"Version", "4.72.2105.0"}}, 10},
      {{{"Version", "4.71.1712.6"}}, 10},
      {{{"Version", "4.71.1711.6"}}, 9},
      {{{"Version", "4.71.1008.6"}}, 9},
      {{{"Version", "4.71.1007.6"}}, 8},
      {{{"Version", "4.71.544.0"}}, 8},
      {{{"Version", "4.71.543.0"}}, 0},
      {{{"Version", "4.71.3110"}}, 0},  // the build counts only before a fourth field
      {{{"Version", "4.71"}}, 0},
      {{{"Version", "4.70.1300.0"}}, 0},
      {{{"Version", "3.2.1712.0"}}, 0},
      {{{"Version", "abc"}}, 0},
      {{{"Version", "4.71.9999.0"}, {"Build", "1200"}}, 10},  // Version wins
      {{{"Build", "519"}}, 0},
      {{{"Build", "520"}}, 2},
      {{{"Build", "1154"}}, 2},
      {{{"Build", "1155"}}, 4},
      {{{"Build", "1157"}}, 4},
      {{{"Build", "1200"}, {"IVer", "101"}}, 5},
      {{{"Build", "1215"}}, 6},
      {{{"Build", "1299"}}, 6},
      {{{"Build", "1300"}}, 7},
      {{{"Build", "abc"}}, 0},
      {{{"IVer", "100"}}, 1},
      {{{"IVer", "102"}}, 2},
      {{{"IVer", "101"}}, 3},
      {{{"IVer", "103"}}, 0},
      {{{"Other", "6.0.2800.1106"}}, 0},
  };
  for (const Case& c : kCases) {
    // A new registry for each row keeps a Version written by an earlier row from deciding a later
    // one that sets just Build or IVer.
    TempRegistry registry;
    WriteKey(c.values);
    EXPECT_EQ(GetInstalledIEVersion(), c.expected) << c.values.begin()->name << "="
                                                  << c.values.begin()->text;
  }
}

TEST(GetInstalledIEVersion, IsNoneWithoutTheKey) {
  TempRegistry registry;
  EXPECT_EQ(GetInstalledIEVersion(), 0);
}
