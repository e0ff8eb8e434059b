/*
 * Checks which product name and data folder the application takes from the current user's registry
 * preferences. Each case fills a temporary registry of its own, then has a new application object
 * read its paths. The name is checked in that object, the folder through ProfessionalDataPath.
 */
#include "app/recordsets/professional_data_path.h"
#include "app/shell/converter_app.h"
#include "platform/registry/registry.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Preference {
  const char* product;
  const char* name;
  const char* value;
};

void WritePreference(const Preference& preference) {
  const std::string path = std::string("Software\\Morvex Works\\") + preference.product +
                           "\\Preferences";
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
  // The size of a REG_SZ value includes its terminating null, so an empty text is stored as one
  // byte.
  ASSERT_EQ(RegSetValueExA(key, preference.name, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(preference.value),
                           static_cast<DWORD>(std::strlen(preference.value) + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

TEST(ProfessionalPaths, TakeTheNewestProductAndItsCommonFolderFirst) {
  struct Case {
    const char* name;
    std::vector<Preference> preferences;
    bool makerKeyOnly;
    const char* profile;
    const char* dataPath;
  };
  // In "newest wins" the product without a number beats 6.0, and its "/common" beats its own
  // "/data". An empty CommonDir, as in "only 5.0", and an absent one both fall back to DataPath.
  const Case kCases[] = {
      {"nothing installed", {}, false, "Corvantis Pro", ""},
      {"maker without product", {}, true, "Corvantis Pro 5.0", ""},
      {"only 5.0",
       {{"Corvantis Pro 5.0", "CommonDir", ""}, {"Corvantis Pro 5.0", "DataPath", "/data5"}},
       false, "Corvantis Pro 5.0", "/data5"},
      {"newest wins",
       {{"Corvantis Pro", "CommonDir", "/common"},
        {"Corvantis Pro", "DataPath", "/data"},
        {"Corvantis Pro 6.0", "CommonDir", "/common6"}},
       false, "Corvantis Pro", "/common"},
      {"empty common folder falls back", {{"Corvantis Pro 6.0", "DataPath", "/data6"}}, false,
       "Corvantis Pro 6.0", "/data6"},
  };
  for (const Case& c : kCases) {
    TempRegistry registry;
    if (c.makerKeyOnly) {
      HKEY key = nullptr;
      ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Morvex Works", &key), ERROR_SUCCESS);
      RegCloseKey(key);
    }
    for (const Preference& preference : c.preferences) WritePreference(preference);
    // The path is held outside the application object, so a value from an earlier case could
    // otherwise show up where an empty path is expected.
    SetProfessionalDataPath("");
    CBrelConverterApp app;
    app.ReadProfessionalPaths();
    EXPECT_STREQ(app.m_pszProfileName, c.profile) << c.name;
    EXPECT_EQ(ProfessionalDataPath(), c.dataPath) << c.name;
  }
}
