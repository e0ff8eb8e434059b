// Writes values into the registry from a process of its own, for the tests that share
// one registry folder between processes:
//   registry_writer KEY PREFIX COUNT
// creates HKEY_CURRENT_USER\KEY and sets PREFIX0 .. PREFIX<COUNT-1> as REG_DWORDs whose
// data is their number, each in a call of its own. The folder comes from
// LOMUX_REGISTRY_DIR.

#include "platform/registry/registry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: registry_writer KEY PREFIX COUNT\n");
    return 2;
  }
  const std::string prefix = argv[2];
  const DWORD count = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
  HKEY key = nullptr;
  LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr);
  for (DWORD i = 0; status == ERROR_SUCCESS && i < count; ++i) {
    const std::string name = prefix + std::to_string(i);
    status = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i),
                            sizeof i);
  }
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) {
    std::fprintf(stderr, "registry_writer: error %ld\n", static_cast<long>(status));
    return 1;
  }
  return 0;
}
