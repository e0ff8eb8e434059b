/*
 * Checks how addresses map to module handles, how handles map to file names, and how strings and
 * bitmaps are found by module and number. The program's own tables are built at namespace scope,
 * so they are registered before a test runs and stay so throughout. A library loaded at run time
 * supplies the second module, whose table must come and go with it.
 */
#include "platform/win/bitmap_table.h"
#include "platform/win/module.h"
#include "platform/win/string_table.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr StringResource kProgramStrings[] = {{1, "program one"}, {2, "Twelve chars"}};
const StringTable kProgramTable(kProgramStrings);

constexpr BYTE kPicture[] = {'B', 'M', 1, 2, 3};
constexpr BitmapResource kProgramBitmaps[] = {{101, kPicture}};
const BitmapTable kProgramBitmapTable(kProgramBitmaps);

std::string ModuleFileName(HMODULE module) {
  char name[PATH_MAX];
  return GetModuleFileNameA(module, name, sizeof name) ? name : "";
}

}  // namespace

TEST(Module, TheProgramIsNamedByItsFile) {
  // Names are compared as text, so the path is first made absolute and free of symbolic links.
  const std::string program = std::filesystem::canonical(MODULE_TESTS_PROGRAM).string();
  EXPECT_EQ(ModuleFromAddress(&kProgramStrings), ProgramModule());
  EXPECT_EQ(kProgramTable.Module(), ProgramModule());
  EXPECT_EQ(ModuleFileName(nullptr), program);
  EXPECT_EQ(ModuleFileName(ProgramModule()), program);

  // Five bytes hold four characters and the terminator; a return equal to the size tells the
  // caller that the name was cut.
  char cut[5];
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, sizeof cut), sizeof cut);
  EXPECT_EQ(std::string(cut), program.substr(0, 4));
}

TEST(Module, OnlyAModulesOwnHandleIsOne) {
  const auto onHeap = std::make_unique<int>(0);
  EXPECT_EQ(ModuleFromAddress(onHeap.get()), nullptr);
  EXPECT_EQ(ModuleFromAddress(nullptr), nullptr);

  char name[PATH_MAX] = "unchanged";
  // This address lies inside the program, yet only the exact handle is accepted, and a refusal
  // leaves the buffer alone.
  const auto insideProgram =
      reinterpret_cast<HMODULE>(const_cast<StringResource*>(kProgramStrings));
  EXPECT_EQ(GetModuleFileNameA(insideProgram, name, sizeof name), 0u);
  EXPECT_EQ(GetModuleFileNameA(reinterpret_cast<HMODULE>(onHeap.get()), name, sizeof name), 0u);
  EXPECT_STREQ(name, "unchanged");
}

TEST(StringTable, LoadStringCopiesAndCutsLikeWindows) {
  struct Case {
    UINT id;
    int size;
    const char* text;
    int copied;
  };
  // The text has 12 characters, so 13 bytes just hold it with its terminator, and 5 bytes leave
  // room for "Twel". The count returned leaves out the terminator.
  const Case kCases[] = {
      {2, 64, "Twelve chars", 12},
      {2, 13, "Twelve chars", 12},
      {2, 5, "Twel", 4},
      {2, 1, "", 0},
      {9, 64, "", 0},
  };
  for (const Case& c : kCases) {
    // Filled with x, so an empty result must have been written by the call.
    std::vector<char> buffer(static_cast<std::size_t>(c.size), 'x');
    EXPECT_EQ(LoadStringA(nullptr, c.id, buffer.data(), c.size), c.copied) << c.id << " " << c.size;
    EXPECT_STREQ(buffer.data(), c.text) << c.id << " " << c.size;
  }
  char untouched[4] = "abc";
  EXPECT_EQ(LoadStringA(nullptr, 2, untouched, 0), 0);
  EXPECT_STREQ(untouched, "abc");
}

TEST(StringTable, EachModuleHasOneTableWhileItIsLoaded) {
  void* library = dlopen(STRING_TABLE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // The address of any symbol in the library leads to its handle.
  const HMODULE module = ModuleFromAddress(dlsym(library, "StringTableLibraryMarker"));
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, ProgramModule());
  EXPECT_EQ(ModuleFileName(module), STRING_TABLE_LIBRARY);
  EXPECT_STREQ(FindStringResource(module, 1), "library one");
  EXPECT_STREQ(FindStringResource(nullptr, 1), "program one");
  EXPECT_EQ(FindStringResource(module, 2), nullptr);

  ASSERT_EQ(dlclose(library), 0);
  // RTLD_NOLOAD loads nothing and gives null only if the library has really gone; were it still
  // resident, the lookup below would prove nothing.
  ASSERT_EQ(dlopen(STRING_TABLE_LIBRARY, RTLD_NOW | RTLD_NOLOAD), nullptr);
  // Its table went with it, never to be read again.
  EXPECT_EQ(FindStringResource(module, 1), nullptr);
}

TEST(StringTable, RefusesASecondTableAndOneOutsideEveryModule) {
  // The program already has its table, and heap memory belongs to no module; neither refusal may
  // disturb the first table.
  EXPECT_THROW(StringTable{kProgramStrings}, std::logic_error);
  const std::vector<StringResource> onHeap = {{1, "heap"}};
  EXPECT_THROW(StringTable{onHeap}, std::logic_error);
  EXPECT_STREQ(FindStringResource(nullptr, 1), "program one");
}

// A module may have one table of each kind. The span found points at the registered bytes
// themselves, not at a copy.
TEST(BitmapTable, IsFoundBesideTheStringTable) {
  EXPECT_EQ(kProgramBitmapTable.Module(), ProgramModule());
  const std::span<const BYTE> found = FindBitmapResource(nullptr, 101);
  EXPECT_EQ(found.data(), kPicture);
  EXPECT_EQ(found.size(), sizeof kPicture);
  EXPECT_TRUE(FindBitmapResource(ProgramModule(), 102).empty());
  EXPECT_THROW(BitmapTable{kProgramBitmaps}, std::logic_error);
}
