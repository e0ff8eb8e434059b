#pragma once
// A value slot holds a signed 64-bit integer or a pointer (a text, a handler
// binding, a collection); the null pointer is 0.

#include <cstdint>

namespace Tolk {

inline std::int64_t SlotFromPointer(const void* pointer) {
  return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer));
}

template <typename T>
T* PointerFromSlot(std::int64_t value) {
  return reinterpret_cast<T*>(static_cast<std::intptr_t>(value));
}

}  // namespace Tolk
