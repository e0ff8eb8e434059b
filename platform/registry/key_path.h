#pragma once
// Sub-key paths. A path is a list of key names separated by "\"; any other character,
// "/" and ".." included, is part of a name. A path is only ever walked downwards, one
// child of the key reached so far at a time, so it cannot lead out of the key it is
// given under.

#include "platform/registry/hive.h"

#include <optional>
#include <string>
#include <vector>

namespace registry {

// Empty parts (from "\\", or a leading or trailing "\") are skipped; a null path has
// no parts and so names the key itself.
std::vector<std::string> SplitKeyPath(const char* path);

std::optional<KeyId> FindKeyPath(HiveSession& session, KeyId start,
                                 const std::vector<std::string>& names);

struct CreatedKey {
  KeyId id;
  bool isNew;  // the last key of the path did not exist before
};
// Creates whatever part of the path is missing.
CreatedKey CreateKeyPath(HiveSession& session, KeyId start, const std::vector<std::string>& names);

}  // namespace registry
