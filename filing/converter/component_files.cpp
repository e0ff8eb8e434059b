#include "filing/converter/component_files.h"

#include "filing/converter/text_rules.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

namespace {

bool EqualIgnoringCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && FindIgnoringCase(left, right) == 0;
}

}  // namespace

std::string ComponentFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&ComponentFolder), &info) == 0 || !info.dli_fname) {
    return ".";
  }
  std::error_code error;
  const auto library = std::filesystem::absolute(info.dli_fname, error);
  return library.parent_path().string();
}

std::string ComponentFilePath(std::string_view name) {
  const std::string folder = ComponentFolder();
  std::string exact = folder + "/" + std::string(name);
  std::error_code error;
  if (std::filesystem::is_regular_file(exact, error)) return exact;
  for (const std::string& candidate : ComponentFileNames()) {
    if (EqualIgnoringCase(candidate, name)) return folder + "/" + candidate;
  }
  return exact;
}

std::vector<std::string> ComponentFileNames() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(ComponentFolder(), error)) {
    std::error_code typeError;
    if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& left, const std::string& right) {
    return UpperCase(left) < UpperCase(right);
  });
  return names;
}
