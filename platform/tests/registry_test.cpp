/*
 * Checks the registry calls against a store on disk: value types and sizes, name matching,
 * enumeration, deletion, sub-key paths, stale handles, hive files and their rights, and writers in
 * other threads and processes. Each test starts with its own TempRegistry and builds the keys it
 * needs, so expected name lists can be exact. CreateKey, SetBytes and SetDword put data in; Query,
 * QueryDword and the two name listers read it back through the public calls. Tests that move the
 * store set the environment first, then call RegistryReset so that the next call opens the hives
 * in the new folder.
 */
#include "platform/registry/registry.h"
#include "platform/tests/temp_registry.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Handed to posix_spawn so that the writer inherits this process's environment, including
// variables set with setenv.
extern char** environ;

namespace {

// An open key, closed when the test ends however it ends.
class Key {
 public:
  Key() = default;
  // The source is left null, so exactly one Key closes the handle. Tests rely on this when a Key
  // is returned by value and when a vector of them grows.
  Key(Key&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Key& operator=(Key&&) = delete;
  ~Key() {
    if (handle_ != nullptr) RegCloseKey(handle_);
  }
  // For calls that fill in a handle. It does not close one already held, so it must be used on a
  // Key that is still null, or the earlier handle is lost.
  HKEY* Out() { return &handle_; }
  // Lends the handle to a call without giving up ownership. A temporary Key lives to the end of
  // the full expression, so SetDword(CreateKey(...), ...) still writes through an open handle.
  operator HKEY() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

// Hands the result back unchecked, for tests that expect a failure or want to know whether the key
// was already there.
LONG CreateKey(HKEY parent, const char* path, Key& key, DWORD* disposition = nullptr) {
  return RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, key.Out(), disposition);
}

// For tests that need the key to exist. A failure is recorded but does not stop the test, which
// then goes on with whatever handle the call left.
Key CreateKey(HKEY parent, const char* path) {
  Key key;
  EXPECT_EQ(CreateKey(parent, path, key), ERROR_SUCCESS) << path;
  return key;
}

// The length passed is exactly that of the view, with no terminator added: "abc" goes in as 3
// bytes. A bare literal ends at its first NUL, so callers with NULs inside their data build a
// std::string with an explicit length.
LONG SetBytes(HKEY key, const char* name, DWORD type, std::string_view bytes) {
  return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                        static_cast<DWORD>(bytes.size()));
}

LONG SetDword(HKEY key, const char* name, DWORD number) {
  return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof number);
}

struct Value {
  DWORD type = REG_NONE;
  std::string bytes;
};

// Asks for the size first, then reads into a buffer of exactly that size.
Value Query(HKEY key, const char* name) {
  Value value;
  DWORD size = 0;
  // With a null buffer the call reports only the type and the size in bytes.
  EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size), ERROR_SUCCESS)
      << name;
  value.bytes.assign(size, '\0');
  EXPECT_EQ(RegQueryValueExA(key, name, nullptr, nullptr,
                             reinterpret_cast<LPBYTE>(value.bytes.data()), &size),
            ERROR_SUCCESS)
      << name;
  // The size is written by both calls, so this also checks that the reading call agrees with the
  // asking one.
  EXPECT_EQ(size, value.bytes.size()) << name;
  return value;
}

DWORD QueryDword(HKEY key, const char* name) {
  Value value = Query(key, name);
  EXPECT_EQ(value.type, REG_DWORD) << name;
  DWORD number = 0;
  // Only a value of exactly four bytes is copied; with any other length the result stays 0 and
  // nothing is read past the end of the bytes.
  if (value.bytes.size() == sizeof number) std::memcpy(&number, value.bytes.data(), sizeof number);
  return number;
}

// The number of names collected so far is also the next index to ask for. Any failure ends the
// loop, not just running out of items, so a handle to a deleted key gives an empty list too.
std::vector<std::string> SubKeyNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  DWORD size = sizeof name;
  while (RegEnumKeyExA(key, static_cast<DWORD>(names.size()), name, &size, nullptr, nullptr,
                       nullptr, nullptr) == ERROR_SUCCESS) {
    names.emplace_back(name, size);
    // The size is both input and output: the call has replaced the room available with the length
    // of the name. Without this, after "beta" only 4 characters would be offered, and "Alpha",
    // which needs 6 with its NUL, would not fit.
    size = sizeof name;
  }
  return names;
}

// Works as SubKeyNames does, with the same early end on any error, so an empty list alone does not
// prove that the key is there and empty.
std::vector<std::string> ValueNames(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  DWORD size = sizeof name;
  while (RegEnumValueA(key, static_cast<DWORD>(names.size()), name, &size, nullptr, nullptr,
                       nullptr, nullptr) == ERROR_SUCCESS) {
    names.emplace_back(name, size);
    size = sizeof name;
  }
  return names;
}

using Names = std::vector<std::string>;

// Starts the writer program on the registry folder of this process.
pid_t StartWriter(const char* key, const char* prefix, int count) {
  // Kept in a named string because argv holds a pointer into it until the spawn returns.
  std::string countText = std::to_string(count);
  const char* argv[] = {REGISTRY_WRITER, key, prefix, countText.c_str(), nullptr};
  pid_t pid = -1;
  int error = posix_spawn(&pid, REGISTRY_WRITER, nullptr, nullptr, const_cast<char**>(argv),
                          environ);
  // posix_spawn returns the error number itself, so the message comes from that result and not
  // from errno.
  EXPECT_EQ(error, 0) << std::strerror(error);
  return pid;
}

// Waits for the process to end and reaps it, so it can be asked once per pid. The test for a
// positive pid comes first because waitpid given -1 would wait for whichever child ends first.
// Death by a signal counts as a failure.
bool ExitedCleanly(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

TEST(Registry, StoresEachTypeAsWindowsDoes) {
  TempRegistry registry;
  Key key = CreateKey(HKEY_CURRENT_USER, "Software\\Types");
  struct Case {
    const char* name;
    DWORD type;
    std::string given;
    std::string stored;
  };
  // Single texts are stored with their NUL whether or not the caller passed it: "abc" given as 3
  // or as 4 bytes is 4 bytes stored. An expandable text is kept unexpanded, "%HOME%\x" being 8
  // characters plus the NUL. Numbers, bytes and lists of texts come back as they were given.
  const Case kCases[] = {
      {"text", REG_SZ, "abc", std::string("abc\0", 4)},
      {"text with its NUL", REG_SZ, std::string("abc\0", 4), std::string("abc\0", 4)},
      {"empty text", REG_SZ, "", std::string(1, '\0')},
      {"expandable", REG_EXPAND_SZ, "%HOME%\\x", std::string("%HOME%\\x\0", 9)},
      {"number", REG_DWORD, "\x78\x56\x34\x12", "\x78\x56\x34\x12"},
      {"bytes", REG_BINARY, std::string("\x00\xFF\x01", 3), std::string("\x00\xFF\x01", 3)},
      {"no bytes", REG_BINARY, "", ""},
      {"texts", REG_MULTI_SZ, std::string("a\0bc\0\0", 6), std::string("a\0bc\0\0", 6)},
      {"", REG_SZ, "default", std::string("default\0", 8)},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(SetBytes(key, c.name, c.type, c.given), ERROR_SUCCESS) << c.name;
    Value value = Query(key, c.name);
    EXPECT_EQ(value.type, c.type) << c.name;
    EXPECT_EQ(value.bytes, c.stored) << c.name;
    // A value with no bytes has no shorter buffer to try, and size() - 1 would wrap round to a
    // huge length.
    if (c.stored.empty()) continue;
    // One byte short: nothing is copied, and the size needed comes back.
    std::string buffer(c.stored.size() - 1, '?');
    DWORD size = static_cast<DWORD>(buffer.size());
    EXPECT_EQ(RegQueryValueExA(key, c.name, nullptr, nullptr,
                               reinterpret_cast<LPBYTE>(buffer.data()), &size),
              ERROR_MORE_DATA)
        << c.name;
    EXPECT_EQ(size, c.stored.size()) << c.name;
  }
  // The bytes 78 56 34 12 are the number with its low byte first.
  EXPECT_EQ(QueryDword(key, "number"), 0x12345678u);
  // A null value name is the default value too.
  EXPECT_EQ(Query(key, nullptr).bytes, std::string("default\0", 8));
}

TEST(Registry, RejectsBadValueArgumentsAndMissingValues) {
  TempRegistry registry;
  Key key = CreateKey(HKEY_CURRENT_USER, "Software\\Values");
  BYTE buffer[8] = {};
  EXPECT_EQ(SetBytes(key, "short number", REG_DWORD, "\x01\x02"), ERROR_INVALID_PARAMETER);
  // A null pointer is refused when the size says that there are bytes to read.
  EXPECT_EQ(RegSetValueExA(key, "no data", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
  // A default value that was never set is reported missing here, whereas RegQueryValueA reads it
  // as an empty text.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, nullptr),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(SetDword(key, "present", 7), ERROR_SUCCESS);
  // A buffer without a size gives the call no limit to copy within. The value has to exist, so
  // that the result is about the argument and not about a missing name.
  EXPECT_EQ(RegQueryValueExA(key, "present", nullptr, nullptr, buffer, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValueA(key, "present"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "present"), ERROR_FILE_NOT_FOUND);
  // Besides the deletion, this shows that the two refused writes left no value behind.
  EXPECT_EQ(ValueNames(key), Names{});
}

TEST(Registry, NamesIgnoreAsciiCase) {
  TempRegistry registry;
  Key created = CreateKey(HKEY_CURRENT_USER, "Software\\Morvex");
  ASSERT_EQ(SetDword(created, "Count", 1), ERROR_SUCCESS);

  Key again;
  DWORD disposition = 0;
  ASSERT_EQ(CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\morvex", again, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(QueryDword(again, "COUNT"), 1u);
  // Writing under another case replaces the value and keeps the first spelling.
  ASSERT_EQ(SetDword(again, "count", 2), ERROR_SUCCESS);
  EXPECT_EQ(QueryDword(created, "Count"), 2u);
  EXPECT_EQ(ValueNames(created), Names{"Count"});
  // A second key would show up here if the other spelling had created one instead of opening the
  // first.
  EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER), Names{"Software"});

  // Only ASCII letters fold: E acute in its two cases names two keys.
  Key upper = CreateKey(created, "\xC9t\xE9");
  // C9 and E9 differ by 0x20, just as the two cases of an ASCII letter do, so a fold that shifted
  // bytes without checking for A to Z would merge these names.
  Key lower = CreateKey(created, "\xE9t\xE9");
  EXPECT_EQ(SubKeyNames(created), (Names{"\xC9t\xE9", "\xE9t\xE9"}));
}

// The change counter in a hive file's header, which every committed change moves.
std::uint32_t ChangeCounter(const std::filesystem::path& hive) {
  std::ifstream file(hive, std::ios::binary);
  file.seekg(24);
  // Starts as zeros, so a file that is missing or too short reads as counter 0.
  unsigned char bytes[4] = {};
  file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  // The most significant byte comes first: 00 00 01 02 gives 258. Each byte is widened to 32
  // unsigned bits before its shift, so the top one cannot run into the sign of an int.
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// Storing what is stored already writes nothing to the hive's file (nothing to sync);
// the same bytes under another type are a change.
TEST(Registry, AnEqualValueIsNotWrittenAgain) {
  TempRegistry registry;
  const std::filesystem::path hive = std::filesystem::path(registry.Folder()) / "current_user.db";
  Key key = CreateKey(HKEY_CURRENT_USER, "Software\\Equal");
  ASSERT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
  // Taken after the key and the first value are in, so that only the writes that follow can move
  // the counter.
  const std::uint32_t written = ChangeCounter(hive);
  ASSERT_EQ(SetDword(key, "n", 1), ERROR_SUCCESS);
  EXPECT_EQ(ChangeCounter(hive), written);
  // These are the bytes that the number 1 already has in the store, so the type is the only
  // difference.
  ASSERT_EQ(SetBytes(key, "n", REG_BINARY, std::string("\x01\0\0\0", 4)), ERROR_SUCCESS);
  EXPECT_GT(ChangeCounter(hive), written);
  EXPECT_EQ(Query(key, "n").type, static_cast<DWORD>(REG_BINARY));
}

TEST(Registry, EnumeratesInCreationOrder) {
  TempRegistry registry;
  Key key = CreateKey(HKEY_CURRENT_USER, "Software\\Order");
  // The returned Key is closed at once, but the sub-key stays in the store.
  for (const char* name : {"beta", "Alpha", "gamma"}) CreateKey(key, name);
  for (const char* name : {"z", "y", "x"}) ASSERT_EQ(SetDword(key, name, 1), ERROR_SUCCESS);
  ASSERT_EQ(SetBytes(key, "z", REG_SZ, "now a text"), ERROR_SUCCESS);  // keeps its place

  EXPECT_EQ(SubKeyNames(key), (Names{"beta", "Alpha", "gamma"}));
  EXPECT_EQ(ValueNames(key), (Names{"z", "y", "x"}));

  char name[8];
  DWORD nameSize = 5;  // "Alpha" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExA(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  // The size going in counts room for the NUL and the size coming out does not: 6 is just enough
  // for "Alpha", and 5 comes back.
  nameSize = 6;
  EXPECT_EQ(RegEnumKeyExA(key, 1, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(nameSize, 5u);
  EXPECT_STREQ(name, "Alpha");
  nameSize = sizeof name;
  // There are three sub-keys, at indexes 0 to 2, so index 3 is the first one past the end.
  EXPECT_EQ(RegEnumKeyExA(key, 3, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);

  DWORD type = 0;
  BYTE data[16];
  DWORD dataSize = sizeof data;
  nameSize = sizeof name;
  ASSERT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), dataSize), std::string("now a text\0", 11));
  // The name fits and only the data is too long. The size needed still comes back: 10 characters
  // and a NUL make 11.
  dataSize = 4;
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &nameSize, nullptr, nullptr, data, &dataSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 11u);
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 3, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
}

TEST(Registry, DeleteKeyRefusesKeysWithSubKeys) {
  TempRegistry registry;
  Key parent = CreateKey(HKEY_CURRENT_USER, "Software\\Parent");
  Key child = CreateKey(parent, "Child");
  // The child gets a value to show that values do not stand in the way of a deletion; only
  // sub-keys do.
  ASSERT_EQ(SetDword(child, "v", 1), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Parent"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(QueryDword(child, "v"), 1u);
  EXPECT_EQ(RegDeleteKeyA(parent, "child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(parent, "Child"), ERROR_FILE_NOT_FOUND);
  // A null name is refused here, while RegDeleteTreeA takes it to mean the contents of the key
  // itself.
  EXPECT_EQ(RegDeleteKeyA(parent, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Parent"), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER), Names{"Software"});

  // The handles still open now name deleted keys.
  Key below;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(child, "v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(SetDword(parent, "v", 1), ERROR_KEY_DELETED);
  EXPECT_EQ(CreateKey(parent, "Again", below), ERROR_KEY_DELETED);
  // Empty because enumerating through a deleted key's handle fails at the first index.
  EXPECT_EQ(SubKeyNames(parent), Names{});
  // Creating the key anew does not bring the old handle back.
  CreateKey(HKEY_CURRENT_USER, "Software\\Parent");
  // A handle stands for the key it was opened on and not for its path, so a new key of the same
  // name is a different key.
  EXPECT_EQ(SetDword(parent, "v", 1), ERROR_KEY_DELETED);
}

TEST(Registry, DeleteTreeRemovesEverythingBelow) {
  TempRegistry registry;
  Key software = CreateKey(HKEY_CURRENT_USER, "Software");
  // Parents come before their children, and the order matters: the list Tree, Keep expected below
  // is the order of creation.
  for (const char* path : {"Tree", "Tree\\A", "Tree\\A\\B", "Tree\\C", "Keep"}) {
    ASSERT_EQ(SetDword(CreateKey(software, path), "v", 1), ERROR_SUCCESS);
  }
  Key tree;
  ASSERT_EQ(RegOpenKeyA(software, "Tree", tree.Out()), ERROR_SUCCESS);

  // Without a sub-key the key itself stays, empty.
  EXPECT_EQ(RegDeleteTreeA(tree, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(SubKeyNames(tree), Names{});
  EXPECT_EQ(ValueNames(tree), Names{});
  EXPECT_EQ(SubKeyNames(software), (Names{"Tree", "Keep"}));

  // Gives the emptied key two new levels, so that the deletion by name has something to go down
  // through as well.
  ASSERT_EQ(SetDword(CreateKey(tree, "D\\E"), "v", 1), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeA(software, "tree"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeA(software, "tree"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SubKeyNames(software), Names{"Keep"});
  Key keep;
  ASSERT_EQ(RegOpenKeyA(software, "Keep", keep.Out()), ERROR_SUCCESS);
  EXPECT_EQ(QueryDword(keep, "v"), 1u);
  EXPECT_EQ(SubKeyNames(tree), Names{});
  EXPECT_EQ(SetDword(tree, "v", 1), ERROR_KEY_DELETED);
}

// A path is split at backslashes only, and empty pieces are dropped: "x/y\\z\" walks through "x/y"
// and then "z". The names ".." and "." and the forward slash have no special meaning, so a path
// can only lead downwards from the key it is given with.
TEST(Registry, SubKeyPathsNeverLeaveTheirKey) {
  TempRegistry registry;
  Key base = CreateKey(HKEY_CURRENT_USER, "Base");
  Key target = CreateKey(base, "Target");
  Key sibling = CreateKey(base, "Sibling");
  ASSERT_EQ(SetDword(sibling, "mark", 1), ERROR_SUCCESS);

  struct Case {
    const char* path;
    Names names;  // the keys the path walks down through, from Target
  };
  const Case kCases[] = {
      {"..\\..\\x", {"..", "..", "x"}},
      {"..\\Sibling", {"..", "Sibling"}},
      {"a/../b", {"a/../b"}},
      {"../Sibling", {"../Sibling"}},
      {"\\Software", {"Software"}},
      {"..", {".."}},
      {".", {"."}},
      {"x/y\\\\z\\", {"x/y", "z"}},
  };
  for (const Case& c : kCases) {
    Key missing;
    // Nothing exists below Target yet, so all three calls must miss. If ".." climbed, "..\Sibling"
    // would find the real Sibling, and the deletions would take it away.
    EXPECT_EQ(RegOpenKeyExA(target, c.path, 0, KEY_READ, missing.Out()), ERROR_FILE_NOT_FOUND)
        << c.path;
    EXPECT_EQ(RegDeleteTreeA(target, c.path), ERROR_FILE_NOT_FOUND) << c.path;
    EXPECT_EQ(RegDeleteKeyA(target, c.path), ERROR_FILE_NOT_FOUND) << c.path;

    ASSERT_EQ(SetDword(CreateKey(target, c.path), "here", 1), ERROR_SUCCESS) << c.path;
    // Walk down from Target one literal name at a time: the value is at the end.
    std::vector<Key> walk;
    HKEY reached = target;
    for (const std::string& name : c.names) {
      // Growing the vector moves the Keys but not the handles they hold, so the copy in reached
      // stays usable.
      walk.emplace_back();
      ASSERT_EQ(RegOpenKeyA(reached, name.c_str(), walk.back().Out()), ERROR_SUCCESS) << c.path;
      reached = walk.back();
    }
    EXPECT_EQ(QueryDword(reached, "here"), 1u) << c.path;
    // Only the first name of the path may appear directly below Target; the checks after it show
    // that nothing was added or lost higher up or beside it.
    EXPECT_EQ(SubKeyNames(target), Names{c.names.front()}) << c.path;
    EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER), Names{"Base"}) << c.path;
    EXPECT_EQ(SubKeyNames(base), (Names{"Target", "Sibling"})) << c.path;
    EXPECT_EQ(SubKeyNames(sibling), Names{}) << c.path;
    EXPECT_EQ(ValueNames(sibling), Names{"mark"}) << c.path;

    EXPECT_EQ(RegDeleteTreeA(target, c.path), ERROR_SUCCESS) << c.path;
    // The first deletion removes just the key at the end of the path. This one clears the keys
    // left along the way, such as the outer "..", so that the next case starts with an empty
    // Target.
    EXPECT_EQ(RegDeleteTreeA(target, nullptr), ERROR_SUCCESS) << c.path;
  }
  EXPECT_EQ(SubKeyNames(base), (Names{"Target", "Sibling"}));
  EXPECT_EQ(ValueNames(sibling), Names{"mark"});
}

TEST(Registry, DefaultValueThroughSubKeyFunctions) {
  TempRegistry registry;
  Key root = CreateKey(HKEY_CLASSES_ROOT, "CLSID");
  // Creates both levels of the path, which is why "{1}" can be read further down. The size given
  // is 0, yet the whole text is stored, so the length is taken from the text itself.
  ASSERT_EQ(RegSetValueA(root, "{1}\\InprocServer32", REG_SZ, "libx.so", 0), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueA(root, "{1}", REG_DWORD, "x", 0), ERROR_INVALID_PARAMETER);

  LONG size = 0;
  ASSERT_EQ(RegQueryValueA(root, "{1}\\InprocServer32", nullptr, &size), ERROR_SUCCESS);
  // Seven characters and the NUL. A buffer of 7 is therefore one byte short, and the failed call
  // reports 8 again.
  EXPECT_EQ(size, 8);
  char text[16];
  size = 7;
  EXPECT_EQ(RegQueryValueA(root, "{1}\\InprocServer32", text, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 8);
  size = sizeof text;
  ASSERT_EQ(RegQueryValueA(root, "{1}\\InprocServer32", text, &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "libx.so");
  // A key whose default value was never set reads as an empty text.
  size = sizeof text;
  ASSERT_EQ(RegQueryValueA(root, "{1}", text, &size), ERROR_SUCCESS);
  // The one byte is the NUL of the empty text.
  EXPECT_EQ(size, 1);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(RegQueryValueA(root, "{2}", text, &size), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, HandlesThatAreNotOpenAreRefused) {
  TempRegistry registry;
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(nullptr, "v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);

  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Closing frees the handle, so a second close and later use are both refused.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(SetDword(key, "v", 1), ERROR_INVALID_HANDLE);

  // Roots are never freed.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
  EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "v", 1), ERROR_SUCCESS);

  // A reset leaves the handles opened before it unusable, but they can still be closed.
  ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
  RegistryReset();
  EXPECT_EQ(SetDword(key, "v", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The reset dropped the open handles but not the data: the value written before it is read back
  // from the hive.
  EXPECT_EQ(QueryDword(HKEY_LOCAL_MACHINE, "v"), 1u);
}

TEST(Registry, EachHiveIsOneFileInTheChosenFolder) {
  TempRegistry registry;
  const std::filesystem::path folder = registry.Folder();
  struct Case {
    const char* registryDir;
    const char* dataHome;
    const char* home;
    std::filesystem::path expected;
  };
  // These strings must outlive the table, which keeps only pointers into them. The folders do not
  // exist yet, so the store has to create every level.
  const std::string nested = (folder / "made" / "here").string();
  const std::string data = (folder / "data").string();
  const std::string home = (folder / "home").string();
  // The registry's own variable comes first and names the folder itself. Next is XDG_DATA_HOME,
  // with morvex/registry added below it. In the last case that path is relative, so it is passed
  // over and the folder goes under .local/share in HOME.
  const Case kCases[] = {
      {nested.c_str(), data.c_str(), home.c_str(), folder / "made" / "here"},
      {nullptr, data.c_str(), home.c_str(), folder / "data" / "morvex" / "registry"},
      {"", "relative/ignored", home.c_str(),
       folder / "home" / ".local" / "share" / "morvex" / "registry"},
  };
  const char* savedHome = std::getenv("HOME");
  // Copied, because the pointer from getenv may no longer be good once setenv changes the
  // variable.
  const std::string restoreHome = savedHome != nullptr ? savedHome : "";
  for (const Case& c : kCases) {
    auto setOrClear = [](const char* name, const char* value) {
      value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    };
    setOrClear("LOMUX_REGISTRY_DIR", c.registryDir);
    setOrClear("XDG_DATA_HOME", c.dataHome);
    setOrClear("HOME", c.home);
    // Without the reset, the calls below could go on using the hives opened for the previous case.
    RegistryReset();
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_SUCCESS) << c.expected;
    EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "v", 2), ERROR_SUCCESS) << c.expected;
    EXPECT_EQ(SetDword(HKEY_USERS, "v", 3), ERROR_SUCCESS) << c.expected;
    DWORD size = 0;  // a read opens the hive too
    EXPECT_EQ(RegQueryValueExA(HKEY_CLASSES_ROOT, nullptr, nullptr, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND)
        << c.expected;
    for (const char* file :
         {"current_user.db", "local_machine.db", "classes_root.db", "users.db"}) {
      EXPECT_TRUE(std::filesystem::is_regular_file(c.expected / file)) << c.expected << file;
    }
    // The roots hold different numbers under the same name, so this would fail if two of them
    // shared a store.
    EXPECT_EQ(QueryDword(HKEY_CURRENT_USER, "v"), 1u);
    EXPECT_EQ(QueryDword(HKEY_USERS, "v"), 3u);
  }
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", restoreHome.c_str(), 1);
  setenv("LOMUX_REGISTRY_DIR", registry.Folder().c_str(), 1);
}

// Other users of the machine cannot read the hives, whatever the umask; a folder and a
// hive made earlier with wider rights are narrowed at the next open.
TEST(Registry, FolderAndHiveFilesArePrivate) {
  TempRegistry registry;
  // With this mask new files would usually get 0644 and new folders 0755, so the narrow rights
  // expected below must be set by the store itself. The mask belongs to the whole process and is
  // put back at the end.
  const mode_t savedUmask = umask(022);
  const std::filesystem::path fresh = std::filesystem::path(registry.Folder()) / "fresh";
  const std::filesystem::path earlier = std::filesystem::path(registry.Folder()) / "earlier";
  std::filesystem::create_directory(earlier);
  std::filesystem::permissions(earlier, std::filesystem::perms(0755));
  std::ofstream(earlier / "current_user.db").close();  // an empty file is an empty hive
  std::filesystem::permissions(earlier / "current_user.db", std::filesystem::perms(0644));
  using std::filesystem::perms;
  // One folder is made by the store and the other is already there with wide rights; both must end
  // up the same.
  for (const std::filesystem::path& folder : {fresh, earlier}) {
    setenv("LOMUX_REGISTRY_DIR", folder.c_str(), 1);
    RegistryReset();
    EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_SUCCESS) << folder;
    EXPECT_EQ(std::filesystem::status(folder).permissions(), perms(0700)) << folder;
    // The journal a write left is kept, with the hive's rights.
    for (const char* file : {"current_user.db", "current_user.db-journal"}) {
      ASSERT_TRUE(std::filesystem::exists(folder / file)) << folder << file;
      EXPECT_EQ(std::filesystem::status(folder / file).permissions(), perms(0600))
          << folder << file;
    }
  }
  umask(savedUmask);
  RegistryReset();
  setenv("LOMUX_REGISTRY_DIR", registry.Folder().c_str(), 1);
}

TEST(Registry, SeesWritesOfAnotherProcessAtOnce) {
  TempRegistry registry;
  Key key = CreateKey(HKEY_CURRENT_USER, "Shared");
  DWORD size = 0;
  // Reading before the writer starts makes this process open the hive and look for the name, so an
  // answer remembered from here would show up as a failure below.
  ASSERT_EQ(RegQueryValueExA(key, "seen0", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

  ASSERT_TRUE(ExitedCleanly(StartWriter("Shared", "seen", 3)));
  for (DWORD i = 0; i < 3; ++i) {
    // Under the prefix and an index the writer stores that index, so "seen2" holds 2.
    EXPECT_EQ(QueryDword(key, ("seen" + std::to_string(i)).c_str()), i);
  }
}

TEST(Registry, TwoProcessesWritingAtOnceLoseNothing) {
  TempRegistry registry;
  constexpr int kEach = 300;
  // Both writers are started before either is waited for, so that their writes, and the creation
  // of the key they share, can overlap.
  pid_t first = StartWriter("Shared\\Busy", "first", kEach);
  pid_t second = StartWriter("Shared\\Busy", "second", kEach);
  ASSERT_TRUE(ExitedCleanly(first));
  ASSERT_TRUE(ExitedCleanly(second));

  Key key;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Shared\\Busy", key.Out()), ERROR_SUCCESS);
  // The prefixes keep the names apart, so 300 from each process make 600; fewer would mean a lost
  // write.
  EXPECT_EQ(ValueNames(key).size(), 2u * kEach);
  for (DWORD i = 0; i < kEach; ++i) {
    EXPECT_EQ(QueryDword(key, ("first" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(QueryDword(key, ("second" + std::to_string(i)).c_str()), i);
  }
}

TEST(Registry, ThreadsWritingAtOnceLoseNothing) {
  TempRegistry registry;
  constexpr int kThreads = 4;
  constexpr DWORD kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value because the loop goes on changing it. Each thread
    // opens its own handle to the one shared key.
    threads.emplace_back([t] {
      Key key = CreateKey(HKEY_CURRENT_USER, "Threads");
      for (DWORD i = 0; i < kEach; ++i) {
        // Names run from "0-0" to "3-49", so no thread overwrites another's value and 4 times 50
        // must be left.
        std::string name = std::to_string(t) + "-" + std::to_string(i);
        EXPECT_EQ(SetDword(key, name.c_str(), i), ERROR_SUCCESS);
      }
    });
  }
  // All the writers have to be finished before the values are counted.
  for (std::thread& thread : threads) thread.join();
  Key key = CreateKey(HKEY_CURRENT_USER, "Threads");
  EXPECT_EQ(ValueNames(key).size(), kThreads * kEach);
}

TEST(Registry, UnusableStoreGivesAnErrorNotACrash) {
  TempRegistry registry;
  const std::filesystem::path folder = registry.Folder();
  // A hive file that is not a database.
  std::ofstream(folder / "current_user.db") << std::string(4096, 'x');
  Key key;
  DWORD size = 0;
  // On a broken hive the error tells the kind of call: opening and reading give ERROR_CANTREAD,
  // creating and writing give ERROR_CANTWRITE.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", key.Out()), ERROR_CANTREAD);
  // The failed open leaves the handle null, so the same Key can be used again for the create
  // below.
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, "v", nullptr, nullptr, nullptr, &size),
            ERROR_CANTREAD);
  EXPECT_EQ(CreateKey(HKEY_CURRENT_USER, "Software", key), ERROR_CANTWRITE);
  EXPECT_EQ(SetDword(HKEY_CURRENT_USER, "v", 1), ERROR_CANTWRITE);
  // The other hives of the folder are not harmed by the broken one.
  EXPECT_EQ(SetDword(HKEY_LOCAL_MACHINE, "v", 1), ERROR_SUCCESS);
}

}  // namespace
