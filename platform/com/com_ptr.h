#pragma once
// Holds one reference to an interface and releases it, so that ordinary code never
// pairs AddRef and Release by hand.

#include <cstddef>
#include <utility>

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference of its own; the caller keeps theirs.
  explicit ComPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  // Takes over a reference the caller already holds.
  static ComPtr Attach(T* object) {
    ComPtr holder;
    holder.object_ = object;
    return holder;
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(other.Detach()) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void Reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
  }
  // Releases what is held, for a call that writes a new reference.
  T** Out() {
    Reset();
    return &object_;
  }
  // The same, for calls that take a void** (QueryInterface, CoCreateInstance).
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  // Hands the reference to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }

 private:
  T* object_ = nullptr;
};
