#pragma once
// CModuleVersionInfo, the version texts a program or library carries. Each of ours
// carries them in an ELF section of its own, put there by the build (the CMake function
// lomux_version_section); the section holds NUL-terminated texts:
//   block name, then name and value pairs, then an empty name; more blocks may follow.
// Only the block "080904b0" (British English, Unicode) is read.

#include "platform/win/types.h"

#include <string>

class CModuleVersionInfo {
 public:
  CModuleVersionInfo() = default;
  // Reads the module's file; a null module is the program.
  explicit CModuleVersionInfo(HMODULE module);

  // Both empty the texts and the flag first. A file without the version texts, or a
  // damaged one, leaves them so.
  void GetVersionInfo(HMODULE module);
  void GetVersionInfo(const char* path);

  const std::string& GetFileVersion() const { return fileVersion; }
  const std::string& GetPrivateBuild() const { return privateBuild; }
  int DoesFileHaveVersioning() const { return hasVersion; }

 private:
  std::string fileVersion;
  std::string privateBuild;
  int hasVersion = 0;
};
