// A file's version texts, read through its ELF section table: any file may be named.
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "util/module_version_info.h"

int FuzzModuleVersion(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  CModuleVersionInfo info;
  info.GetVersionInfo(file.Path().c_str());
  return 0;
}
