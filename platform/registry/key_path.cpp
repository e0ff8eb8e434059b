/*
 * Turns a sub-key path into names and walks them from a start key, one FindChild per name. The
 * walks run in the caller's session, which decides whether the keys made are kept.
 */
#include "platform/registry/key_path.h"

#include <string_view>

namespace registry {

std::vector<std::string> SplitKeyPath(const char* path) {
  std::vector<std::string> names;
  if (path == nullptr) return names;
  std::string_view rest(path);
  while (!rest.empty()) {
    // For "Software\Demo" the first pass takes 8 characters and drops 9; "Demo" then has no
    // separator and ends the loop.
    std::size_t separator = rest.find('\\');
    std::string_view name = rest.substr(0, separator);
    if (!name.empty()) names.emplace_back(name);
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return names;
}

std::optional<KeyId> FindKeyPath(HiveSession& session, KeyId start,
                                 const std::vector<std::string>& names) {
  KeyId key = start;
  for (const std::string& name : names) {
    std::optional<KeyId> child = session.FindChild(key, name);
    if (!child) return std::nullopt;
    key = *child;
  }
  return key;
}

CreatedKey CreateKeyPath(HiveSession& session, KeyId start, const std::vector<std::string>& names) {
  CreatedKey reached{start, false};
  for (const std::string& name : names) {
    std::optional<KeyId> child = session.FindChild(reached.id, name);
    // Each step overwrites isNew, so the last name decides it.
    reached = child ? CreatedKey{*child, false}
                    : CreatedKey{session.AddChild(reached.id, name), true};
  }
  return reached;
}

}  // namespace registry
