// regsvr [-u] <library>: loads an in-process COM server and calls its
// DllRegisterServer, or DllUnregisterServer with -u, printing one line on the outcome.

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"
#include "platform/com/runtime.h"
#include "platform/com/server_exports.h"
#include "platform/files/standard_output.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The description the server left as error information, or an empty text.
std::string TakeErrorDescription() {
  ComPtr<IErrorInfo> errorInfo;
  if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return {};
  BstrHolder description;
  if (FAILED(errorInfo->GetDescription(description.Out()))) return {};
  return AnsiFromBstr(description.Get());
}

int Run(const std::string& library, const char* entryName) {
  std::error_code error;
  if (!std::filesystem::exists(library, error)) {
    std::fprintf(stderr, "regsvr: %s: no such file\n", library.c_str());
    return kExitFailure;
  }
  // Absolute, so that the loader opens this file rather than searching for the name.
  const std::string path = std::filesystem::absolute(library, error).string();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "regsvr: cannot load %s: %s\n", library.c_str(), dlerror());
    return kExitFailure;
  }
  auto entry = reinterpret_cast<LPFNREGISTERSERVER>(dlsym(handle, entryName));
  if (!entry) {
    std::fprintf(stderr, "regsvr: %s does not export %s\n", library.c_str(), entryName);
    return kExitFailure;
  }
  OleInitialize(nullptr);
  const HRESULT result = entry();
  const std::string description = FAILED(result) ? TakeErrorDescription() : std::string();
  OleUninitialize();
  if (FAILED(result)) {
    std::fprintf(stderr, "regsvr: %s in %s failed: 0x%08X%s%s\n", entryName, library.c_str(),
                 static_cast<unsigned>(result), description.empty() ? "" : ": ",
                 description.c_str());
    return kExitFailure;
  }
  std::printf("regsvr: %s in %s succeeded\n", entryName, library.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  TakeOverStandardOutput();
  const bool unregister = argc == 3 && std::string_view(argv[1]) == "-u";
  if (argc != 2 + (unregister ? 1 : 0) || std::string_view(argv[argc - 1]).starts_with("-")) {
    std::fprintf(stderr, "usage: regsvr [-u] <library>\n");
    return kExitUsage;
  }
  const int status = Run(argv[argc - 1], unregister ? "DllUnregisterServer" : "DllRegisterServer");
  return CloseStandardOutput("regsvr", status);
}
