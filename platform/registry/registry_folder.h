#pragma once
// Where the hive files live: $LOMUX_REGISTRY_DIR, else $XDG_DATA_HOME/morvex/registry,
// else ~/.local/share/morvex/registry. Read afresh on each call.

#include <filesystem>
#include <optional>

namespace registry {

// Empty when no variable names a folder (not even HOME).
std::optional<std::filesystem::path> RegistryFolder();

}  // namespace registry
