// The machine's handler and collection instructions.

#include <algorithm>
#include <cstring>

#include "script/handler_binding.h"
#include "script/machine.h"
#include "script/value_slot.h"
#include "util/char_class.h"

namespace Tolk {
namespace {

bool IsCollection(const AbsObject& member) {
  return member.typeName && Gantry::internal::CompareNoCase(member.typeName, "Collection") == 0;
}

enum class PathStep { kAnyMember, kCollectionsOnly };

// Follows the names, each NUL-terminated and the list ended by an empty one, from
// `object`; null when a name is missing or, for kCollectionsOnly, names a member
// that is not a collection.
AbsObject* FollowPath(AbsObject* object, const char* names, PathStep step) {
  for (const char* name = names; *name; name += std::strlen(name) + 1) {
    object = object->operations->ChildByName(object, name);
    if (!object || (step == PathStep::kCollectionsOnly && !IsCollection(*object))) return nullptr;
  }
  return object;
}

}  // namespace

std::int64_t CMachine::LoadHandler(std::uint32_t nameOffset) {
  loadedHandlers_.push_back(std::make_unique<CHandlerBinding>(Text(nameOffset)));
  return SlotFromPointer(loadedHandlers_.back().get());
}

// A handler is used only while the machine holds it: a script that kept a second
// copy of a freed handler gets kHandlerNotLoaded, not a dangling binding.
CHandlerBinding& CMachine::LoadedHandler(std::int64_t handler) const {
  const auto* binding = PointerFromSlot<const CHandlerBinding>(handler);
  const auto held = std::find_if(loadedHandlers_.begin(), loadedHandlers_.end(),
                                 [binding](const auto& loaded) { return loaded.get() == binding; });
  if (held == loadedHandlers_.end()) throw kHandlerNotLoaded;
  return **held;
}

void CMachine::FreeHandler(std::int64_t handler) {
  const CHandlerBinding* binding = &LoadedHandler(handler);
  collections_.Release(*binding);
  std::erase_if(loadedHandlers_, [binding](const auto& loaded) { return loaded.get() == binding; });
}

// The top `count` slots, oldest first, as the handler's argument words.
std::vector<AbsArgument> CMachine::TopArguments(std::uint32_t count) const {
  if (count > stackSize_) throw kInternalFailure;
  const std::int64_t* top = stackSlots_.get() + stackSize_;
  return {top - count, top};
}

void CMachine::SendCommand(std::int64_t handler, std::uint32_t count) const {
  const CHandlerBinding& binding = LoadedHandler(handler);
  const std::vector<AbsArgument> arguments = TopArguments(count);
  if (!binding.SendCommand(arguments.data(), static_cast<int>(count))) throw kSendCommandFailed;
}

std::int64_t CMachine::LoadCollection(std::int64_t handler, std::uint32_t count) {
  const CHandlerBinding& binding = LoadedHandler(handler);
  const std::vector<AbsArgument> arguments = TopArguments(count);
  AbsObject* collection = binding.LoadCollection(arguments.data(), static_cast<int>(count));
  if (!collection) throw kCollectionLoadFailed;
  return collections_.Add(binding, collection);
}

// The handler destroys the object, so its entry ends first: a copy of the value
// reads as the null collection and never reaches the object again.
void CMachine::FreeCollection(std::int64_t handler, std::int64_t collection) {
  const CHandlerBinding& binding = LoadedHandler(handler);
  binding.DestroyCollection(&collections_.Free(collection));
}

// A collection further down lives as long as the one it was found below.
std::int64_t CMachine::CollectionPath(std::int64_t collection, std::uint32_t namesOffset) {
  const char* names = Text(namesOffset);
  AbsObject* found =
      FollowPath(&collections_.Object(collection), names, PathStep::kCollectionsOnly);
  if (!found) {
    errorText_ = "Failed to find path:";
    errorText_ += names;
    throw kFormattedText;
  }
  return collections_.AddFound(collection, found);
}

std::int64_t CMachine::MemberValue(std::int64_t collection, std::uint32_t nameOffset) {
  AbsObject& object = collections_.Object(collection);
  const char* name = Text(nameOffset);
  AbsObject* member = object.operations->ChildByName(&object, name);
  if (!member) {
    errorText_ = "Unable to find collection member:";
    errorText_ += name;
    throw kFormattedText;
  }
  return SlotFromPointer(member->operations->Value(member));
}

std::int64_t CMachine::ValidPath(std::int64_t collection, std::uint32_t namesOffset) const {
  AbsObject* object = collections_.ObjectOrNull(collection);
  return object && FollowPath(object, Text(namesOffset), PathStep::kAnyMember);
}

}  // namespace Tolk
