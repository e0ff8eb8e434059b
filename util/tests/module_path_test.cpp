/*
 * Checks that a module's folder is found from its handle, and that a manifest is looked for beside
 * the library.
 */
#include "platform/win/module.h"
#include "util/module_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Resolves symbolic links, so the file must exist.
std::string FolderOf(const char* file) {
  return fs::canonical(file).parent_path().string() + "/";
}

}  // namespace

TEST(GetModulePath, GivesTheModulesFolderWithItsSlash) {
  std::string folder = "unchanged";
  // A null handle stands for the running program.
  EXPECT_TRUE(GetModulePath(nullptr, folder));
  EXPECT_EQ(folder, FolderOf(GANTRY_TESTS_PROGRAM));
  const HMODULE gantry = ModuleFromAddress(reinterpret_cast<const void*>(&GetModulePath));
  EXPECT_TRUE(GetModulePath(gantry, folder));
  EXPECT_EQ(folder, FolderOf(GANTRY_LIBRARY));

  folder = "unchanged";
  // A local variable's address lies in no loaded module, so the call fails and leaves the folder
  // as it was.
  const int notAModule = 0;
  EXPECT_FALSE(GetModulePath(reinterpret_cast<HMODULE>(const_cast<int*>(&notAModule)), folder));
  EXPECT_EQ(folder, "unchanged");
}

TEST(DoesManifestFileExist, LooksBesideTheLibrary) {
  const std::string manifest = std::string(GANTRY_LIBRARY) + ".manifest";
  // Stops the test if a manifest is already there, since the test would overwrite and then remove
  // it.
  ASSERT_FALSE(fs::exists(manifest));
  EXPECT_FALSE(DoesManifestFileExist());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next check.
  std::ofstream(manifest) << "<assembly/>";
  EXPECT_TRUE(DoesManifestFileExist());
  fs::remove(manifest);
}
