/*
 * Checks that CModuleVersionInfo reads version texts from ELF files, by path or through a loaded
 * module's handle, and ends up empty when a file is damaged or has none. The damage test loads an
 * intact library into a string, uses FindSection to locate the version section, and changes a
 * fresh copy of the bytes for each case. ExpectNoVersion states what empty means for all of them.
 */
#include "util/module_version_info.h"

#include "platform/win/module.h"
#include "util/gantry_strings.h"
#include "util/tests/temp_folder.h"

#include <dlfcn.h>
#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr char kVersion[] = "2.5.1.7";
// The quotes and the backslash check that such characters come through unchanged.
constexpr char kPrivateBuild[] = "Built by \"Q\\A\" for checks";

void ExpectNoVersion(const CModuleVersionInfo& info, const std::string& what) {
  EXPECT_EQ(info.GetFileVersion(), "") << what;
  EXPECT_EQ(info.GetPrivateBuild(), "") << what;
  EXPECT_EQ(info.DoesFileHaveVersioning(), 0) << what;
}

// The header of the section named `name` in the ELF image, and where it lies.
struct SectionAt {
  Elf64_Shdr header;
  std::size_t headerOffset;
};

// Reads the file header, takes the section that e_shstrndx points to as the table of names, and
// compares each section's name with the one wanted. Structures are copied out with memcpy because
// the string's bytes need not be aligned for them. Offsets are followed as they stand, so the
// image must be intact.
SectionAt FindSection(const std::string& image, const char* name) {
  Elf64_Ehdr file;
  std::memcpy(&file, image.data(), sizeof file);
  auto headerAt = [&](std::size_t index) {
    SectionAt at{{}, file.e_shoff + index * sizeof(Elf64_Shdr)};
    std::memcpy(&at.header, image.data() + at.headerOffset, sizeof at.header);
    return at;
  };
  const Elf64_Shdr names = headerAt(file.e_shstrndx).header;
  for (std::size_t index = 0; index < file.e_shnum; ++index) {
    const SectionAt at = headerAt(index);
    if (std::strcmp(image.data() + names.sh_offset + at.header.sh_name, name) == 0) return at;
  }
  ADD_FAILURE() << "no section " << name;
  return {};
}

// Writes as many bytes as the type of the value has, so callers must pass the exact ELF type of
// the field: a plain int would change just half of an Elf64_Xword.
template <typename Field>
void Put(std::string& image, std::size_t offset, Field value) {
  std::memcpy(image.data() + offset, &value, sizeof value);
}

}  // namespace

TEST(CModuleVersionInfo, ReadsTheVersionTextsOfAFileAndOfAModule) {
  CModuleVersionInfo info;
  ExpectNoVersion(info, "new");
  info.GetVersionInfo(VERSION_LIBRARY);
  EXPECT_EQ(info.GetFileVersion(), kVersion);
  EXPECT_EQ(info.GetPrivateBuild(), kPrivateBuild);
  EXPECT_EQ(info.DoesFileHaveVersioning(), 1);

  // A copy carries the texts with it and needs no second read.
  const CModuleVersionInfo copy = info;
  EXPECT_EQ(copy.GetPrivateBuild(), kPrivateBuild);
  EXPECT_EQ(copy.DoesFileHaveVersioning(), 1);

  // The library itself, from the project's version and without a private build.
  const CModuleVersionInfo gantry(Gantry::internal::GantryModule());
  EXPECT_EQ(gantry.GetFileVersion(), PROJECT_VERSION);
  EXPECT_EQ(gantry.GetPrivateBuild(), "");
  EXPECT_EQ(gantry.DoesFileHaveVersioning(), 1);
}

TEST(CModuleVersionInfo, ReadsAModuleWhosePathIsLongerThanAWindowsPath) {
  TempFolder folder;
  // Goes well past the 260 characters of MAX_PATH while each folder name stays short enough for
  // the file system.
  std::string deep = folder.Path();
  while (deep.size() < 400) deep += "/a-folder-with-a-long-name";
  std::filesystem::create_directories(deep);
  const std::string copy = deep + "/libversion.so";
  std::filesystem::copy_file(VERSION_LIBRARY, copy);

  void* library = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // The address of a symbol inside the copy leads to that copy's handle, not to the library at
  // VERSION_LIBRARY.
  const HMODULE module = ModuleFromAddress(dlsym(library, "VersionLibraryMarker"));
  const CModuleVersionInfo info(module);
  // The library must stay loaded until info is built from its handle. The checks come after the
  // unload to show that info keeps texts of its own.
  dlclose(library);

  EXPECT_EQ(info.GetFileVersion(), kVersion);
  EXPECT_EQ(info.GetPrivateBuild(), kPrivateBuild);
}

TEST(CModuleVersionInfo, FindsNothingInOtherOrDamagedFiles) {
  TempFolder folder;
  const std::string image = ReadBytes(VERSION_LIBRARY);
  const SectionAt version = FindSection(image, ".module_version");
  const std::size_t data = version.header.sh_offset;
  Elf64_Ehdr header;
  std::memcpy(&header, image.data(), sizeof header);

  using Damage = std::function<void(std::string&)>;
  struct Case {
    const char* what;
    Damage damage;
  };
  const std::size_t sectionField = version.headerOffset;
  // Each row breaks one thing a reader depends on. Forty bytes are fewer than the 64 of an ELF64
  // header. Dropping the last byte cuts the section table, which ends the file. A size of all ones
  // makes offset plus size wrap to offset - 1, which would pass a plain comparison with the file
  // size. Section indexes run from 0 to e_shnum - 1, so e_shnum itself is the first one out of
  // range.
  const Case kCases[] = {
      {"another block", [&](std::string& f) { f.replace(data, 4, "0409"); }},
      {"a text file", [](std::string& f) { f = "FileVersion 1.0\n"; }},
      {"an empty file", [](std::string& f) { f.clear(); }},
      {"cut in the header", [](std::string& f) { f.resize(40); }},
      {"cut in the section", [&](std::string& f) { f.resize(data + 12); }},
      {"cut in the section table", [](std::string& f) { f.resize(f.size() - 1); }},
      {"texts unterminated",
       [&](std::string& f) { f[data + version.header.sh_size - 1] = 'x'; }},
      {"block without its end",
       [&](std::string& f) { Put(f, sectionField + offsetof(Elf64_Shdr, sh_size), Elf64_Xword{21}); }},
      {"section past the end",
       [&](std::string& f) { Put(f, sectionField + offsetof(Elf64_Shdr, sh_offset), Elf64_Off{f.size() - 4}); }},
      {"section size wraps",
       [&](std::string& f) { Put(f, sectionField + offsetof(Elf64_Shdr, sh_size), ~Elf64_Xword{0}); }},
      {"name past its table",
       [&](std::string& f) { Put(f, sectionField + offsetof(Elf64_Shdr, sh_name), Elf64_Word{0x7fffffff}); }},
      {"table past the end",
       [](std::string& f) { Put(f, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off{f.size()}); }},
      {"name table index out of range",
       [&](std::string& f) { Put(f, offsetof(Elf64_Ehdr, e_shstrndx), Elf64_Half(header.e_shnum)); }},
      {"32-bit class", [](std::string& f) { f[EI_CLASS] = ELFCLASS32; }},
  };
  for (const Case& c : kCases) {
    // Works on a copy, so the damage of one row does not carry into the next.
    std::string damaged = image;
    c.damage(damaged);
    const std::string path = folder.Write("damaged", damaged);
    CModuleVersionInfo info;
    // The intact library is read first, so the second call must clear the earlier texts and not
    // merely fail to set new ones.
    info.GetVersionInfo(VERSION_LIBRARY);
    info.GetVersionInfo(path.c_str());
    ExpectNoVersion(info, c.what);
  }
  CModuleVersionInfo missing;
  missing.GetVersionInfo((folder / "missing").c_str());
  ExpectNoVersion(missing, "missing");
}
