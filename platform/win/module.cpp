/*
 * Finds modules by address and names their files, using the dynamic loader for libraries and /proc
 * for the program. A handle is a module's base address, which is what lets dladdr check it again
 * later.
 */
#include "platform/win/module.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

std::optional<std::string> ModuleFileName(HMODULE module) {
  if (module == nullptr || module == ProgramModule()) {
    // The loader knows the program only by the name it was started with.
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return program.string();
  }
  Dl_info info;
  // dladdr also succeeds for an address in the middle of a module, so the base must equal the
  // handle for it to count as one.
  if (dladdr(module, &info) == 0 || info.dli_fbase != static_cast<void*>(module) ||
      info.dli_fname == nullptr || *info.dli_fname == '\0') {
    return std::nullopt;
  }
  return info.dli_fname;
}

}  // namespace

HMODULE ModuleFromAddress(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE ProgramModule() {
  // The program's own headers lie at the start of its first mapping.
  static const HMODULE program =
      ModuleFromAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return program;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR fileName, DWORD size) {
  const std::optional<std::string> name = ModuleFileName(module);
  if (!name || fileName == nullptr || size == 0) return 0;
  // The NUL needs room too: "/a/bc" with size 5 is cut to "/a/b" and gives 5, while size 6 holds
  // it all and also gives 5. Compare the result with size to tell.
  const bool cut = name->size() >= size;
  const std::size_t copied = cut ? size - 1 : name->size();
  std::memcpy(fileName, name->data(), copied);
  fileName[copied] = '\0';
  return cut ? size : static_cast<DWORD>(copied);
}
