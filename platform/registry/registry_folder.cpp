/*
 * Picks the hive folder from the environment alone: the first usable variable wins, and the folder
 * is neither created nor checked for existence here.
 */
#include "platform/registry/registry_folder.h"

#include <cstdlib>

namespace registry {

namespace {

const char* NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset, so HOME="" ends in nullopt, not in a relative folder.
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::optional<std::filesystem::path> RegistryFolder() {
  if (const char* folder = NonEmptyVariable("LOMUX_REGISTRY_DIR")) return folder;
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  const char* dataHome = NonEmptyVariable("XDG_DATA_HOME");
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "morvex" / "registry";
  }
  if (const char* home = NonEmptyVariable("HOME")) {
    return std::filesystem::path(home) / ".local" / "share" / "morvex" / "registry";
  }
  return std::nullopt;
}

}  // namespace registry
