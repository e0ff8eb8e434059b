#pragma once
// The online filing component laid out in a folder as it is installed, and as the demo
// lays it out: the files that "Skeiner.files" in the build's folder names, copied from
// there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The names "Skeiner.files" holds: the component's library first, then what lies beside it.
inline std::vector<std::string> ComponentFileList() {
  const std::filesystem::path list =
      std::filesystem::path(SKEINER_LIBRARY).parent_path() / "Skeiner.files";
  std::ifstream in(list);
  std::vector<std::string> names;
  for (std::string name; std::getline(in, name);) {
    if (!name.empty()) names.push_back(name);
  }
  EXPECT_FALSE(names.empty()) << "no component files listed in " << list;
  return names;
}

// Copies the listed files into `folder`, over what is there; the library's copy must not
// be loaded yet. Gives the copy of the library.
inline std::string LayOutComponent(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(SKEINER_LIBRARY).parent_path();
  const std::vector<std::string> names = ComponentFileList();
  for (const std::string& name : names) {
    std::error_code error;
    fs::copy_file(built / name, fs::path(folder) / name, fs::copy_options::overwrite_existing,
                  error);
    EXPECT_FALSE(error) << "copying " << name << ": " << error.message();
  }
  return names.empty() ? std::string() : (fs::path(folder) / names.front()).string();
}
