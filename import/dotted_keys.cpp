/*
 * Follows a dotted key down through nested collections, making what is missing, and hands back the
 * member at its end. The Ensure functions set a value only on a member just made, so an existing
 * one keeps its own. Parents own what is added.
 */
#include "import/dotted_keys.h"

#include <memory>
#include <new>
#include <string>

namespace {

constexpr char kPlainType[] = "String";

CMember* FindOrCreate(CCollection& top, std::string_view key, int& created) {
  CCollection* current = &top;
  std::size_t dot;
  while ((dot = key.find('.')) != std::string_view::npos) {
    std::string part(key.substr(0, dot));
    key.remove_prefix(dot + 1);
    CMember* found = current->FindMember(part.c_str());
    if (found == nullptr) {
      auto nested = std::make_unique<CCollection>(part.c_str(), Ownership::OwnedByParent,
                                                  NameStorage::Copied);
      found = nested.get();
      current->AddMember(nested.release());
    } else if (!found->IsCollection()) {
      // Nothing has been added by now: below a collection made on this walk everything is new, so
      // a plain member can only be met before that.
      return nullptr;  // a plain member cannot hold others
    }
    current = static_cast<CCollection*>(found);
  }
  std::string last(key);
  // This may be a collection, when the key stops short of a plain member; it too comes back with
  // created at 0.
  if (CMember* found = current->FindMember(last.c_str())) return found;
  auto member = std::make_unique<CMember>(last.c_str(), kPlainType, 0, Ownership::OwnedByParent,
                                          NameStorage::Copied);
  CMember* made = member.get();
  current->AddMember(member.release());
  // Set only once the member is in its collection, so running out of memory earlier leaves 0.
  created = 1;
  return made;
}

}  // namespace

CMember* FindOrCreateMember(CCollection& collection, std::string_view key, int& created) {
  created = 0;
  try {
    return FindOrCreate(collection, key, created);
  } catch (const std::bad_alloc&) {
    // The caller skips a key it cannot set and goes on with the others.
    return nullptr;
  }
}

CMember* EnsureMemberText(CCollection& collection, std::string_view key, std::string_view text) {
  int created = 0;
  CMember* member = FindOrCreateMember(collection, key, created);
  if (member != nullptr && created) member->SetValue(text);
  return member;
}

CMember* EnsureMemberFlag(CCollection& collection, std::string_view key, int flag) {
  return EnsureMemberText(collection, key, flag != 0 ? "1" : "0");
}
