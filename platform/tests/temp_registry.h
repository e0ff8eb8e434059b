#pragma once
// Points the registry at a fresh temporary folder for the life of a test,
// and removes the folder afterwards.

#include "platform/registry/registry.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class TempRegistry {
 public:
  TempRegistry() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lomux-registry-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    setenv("LOMUX_REGISTRY_DIR", folder_.c_str(), 1);
    RegistryReset();
  }
  ~TempRegistry() {
    RegistryReset();
    unsetenv("LOMUX_REGISTRY_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempRegistry(const TempRegistry&) = delete;
  TempRegistry& operator=(const TempRegistry&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
};
