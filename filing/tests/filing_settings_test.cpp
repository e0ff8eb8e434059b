// The filing settings in the registry, the files read from disk and the trace files.

#include "filing/converter/filing_error.h"
#include "filing/gateway/filing_settings.h"
#include "filing/gateway/trace_files.h"
#include "filing/gateway/xml_file.h"
#include "filing/tests/gateway_fixture.h"
#include "platform/registry/registry.h"
#include "platform/tests/hive_lock_holder.h"

#include <filesystem>

namespace {

// Checks settings, file reading and trace writing by what they leave behind: registry values,
// returned text and files in the scratch folder. RawValue reads the registry without going through
// RegReadValue, so an error common to writing and reading would still show, and it tells a missing
// key from a missing value. A file that cannot be read or written appears as a shown dialog, while
// a registry in use comes as a thrown FilingError.
std::string RawValue(const char* key, const char* name) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
    return "(no key)";
  // The zeroed buffer ends the text even if the value was stored without its null. Texts of up to
  // 63 characters fit; a longer one would read as "(no value)".
  char text[64] = {};
  DWORD size = sizeof text;
  const LONG error =
      RegQueryValueExA(handle, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(handle);
  return error == ERROR_SUCCESS ? text : "(no value)";
}

using FilingSettingsTest = GatewayTest;

TEST_F(FilingSettingsTest, ValuesLiveUnderTheBaseKeyOrTheUsersKeyOfTheYear) {
  EXPECT_EQ(FilingSettingsKey(SettingScope::Base), "HKCU\\Software\\Morvex Works\\Lomux\\");
  EXPECT_EQ(FilingSettingsKey(SettingScope::PerYear),
            "HKCU\\Software\\Morvex Works\\Lomux\\2004\\");
  RegWriteValue("PollInterval", "7", SettingScope::Base);
  // The part before the backslash becomes a key of its own, so UTR is a value under 2004\USER1 and
  // each user has a separate one.
  RegWriteValue("USER1\\UTR", "1234567890", SettingScope::PerYear);
  EXPECT_EQ(RawValue("Software\\Morvex Works\\Lomux", "PollInterval"), "7");
  EXPECT_EQ(RawValue("Software\\Morvex Works\\Lomux\\2004\\USER1", "UTR"), "1234567890");
  EXPECT_EQ(RegReadValue("USER1\\UTR", SettingScope::PerYear), "1234567890");
  EXPECT_EQ(RegReadValue("USER2\\UTR", SettingScope::PerYear), "");
  // The value was written under the year, so the base key must not find it.
  EXPECT_EQ(RegReadValue("UTR", SettingScope::Base), "");

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Morvex Works\\Lomux", &key), ERROR_SUCCESS);
  // Stored as a number, the 5 must read back as the text "5"; a binary value has no text form and
  // reads as empty.
  const DWORD count = 5;
  RegSetValueExA(key, "GatewayPollCount", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), 4);
  const BYTE bytes[] = {1, 2};
  RegSetValueExA(key, "Binary", 0, REG_BINARY, bytes, sizeof bytes);
  RegCloseKey(key);
  EXPECT_EQ(RegReadValue("GatewayPollCount", SettingScope::Base), "5");
  EXPECT_EQ(RegReadValue("Binary", SettingScope::Base), "");
}

// A registry another program holds says nothing of a setting: reading one fails with the
// registry in use, where a setting that is not there reads as empty.
TEST_F(FilingSettingsTest, ASettingInARegistryInUseIsAFailureNotEmpty) {
  RegWriteValue("URL", "VSIPS", SettingScope::Base);
  // The lock on the user's hive lasts as long as the holder, so the value has to be written before
  // it.
  const HiveLockHolder holder(registry_.Folder(), "current_user.db", "BEGIN EXCLUSIVE");
  try {
    const std::string url = RegReadValue("URL", SettingScope::Base);
    ADD_FAILURE() << "read \"" << url << "\" from a registry in use";
  } catch (const FilingError& failure) {
    EXPECT_EQ(failure.number, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(failure.description,
              "the registry is in use by another program; try again when that program has "
              "finished");
  }
}

TEST_F(FilingSettingsTest, FilesAreReadAsUtf8WithTheirReferencesRepaired) {
  const std::string path = scratch_ / "message.xml";
  // The UTF-8 pair C2 A3 becomes the single byte A3, and &amp;#163; becomes the reference &#163;
  // again. &amp;amp; stays as it is, because there the escaped ampersand is meant as text.
  WriteFileBytes(path, "<A>\xC2\xA3 &amp;#163; &amp;amp;</A>");
  EXPECT_EQ(GetXMLFromFile(path), "<A>\xA3 &#163; &amp;amp;</A>");
  EXPECT_TRUE(dialogs_.Shown().empty());

  const std::string missing = scratch_ / "missing.xml";
  // A missing file gives an empty text after its dialog, so the caller gets no exception.
  EXPECT_EQ(GetXMLFromFile(missing), "");
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 53\nSource: Skeiner\nGetXMLFromFile failed to "
                                     "open '" +
                                     missing + "' - File not found"});
}

TEST_F(FilingSettingsTest, TraceFilesAreWrittenOnlyIntoTheTraceFolder) {
  // No trace folder has been set yet, so the call must write nothing and report nothing.
  WriteTraceXML("Tx_TR", "nowhere");
  EXPECT_TRUE(std::filesystem::is_empty(scratch_.Path()));

  // The path names a file, and its folder becomes the trace folder; response.txt itself need not
  // exist.
  SetTraceFolder(scratch_ / "response.txt");
  WriteTraceXML("Tx_TR", "first");
  WriteTraceXML("Tx_TR", "second \xA3");
  // The second text has replaced the first, with a line end added, and the byte A3 is written as
  // it is, not as UTF-8.
  EXPECT_EQ(ReadFileBytes(scratch_ / "Tx_TR.XML"), "second \xA3\r\n");

  SetTraceFolder(scratch_ / "no such folder/response.txt");
  // A folder that does not exist is noticed only on writing, where it is shown with the full path
  // and not thrown.
  WriteTraceFile("Stats.txt", "x");
  EXPECT_EQ(dialogs_.Supports(),
            std::vector<std::string>{"Error number: 75\nSource: Skeiner\nWriteTraceFile failed to "
                                     "open '" +
                                     scratch_ / "no such folder/Stats.txt" +
                                     "' as 1 - Path/File access error"});
}

}  // namespace
