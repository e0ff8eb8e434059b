#pragma once
// CSymbolTable, the engine's map from names to values. Names match without regard
// to letter case. The bucket order and the chain order are part of the stored
// program, so the hash and the head-first chains are fixed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>

#include "util/char_class.h"

namespace Tolk {

inline std::uint32_t SymbolHash(std::string_view name) {
  std::uint32_t hash = 0;
  for (char c : name) {
    hash = static_cast<unsigned char>(Gantry::internal::UpperCase(c)) ^ (hash << 1);
  }
  return hash;
}

inline bool SymbolNamesMatch(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (Gantry::internal::UpperCase(left[i]) != Gantry::internal::UpperCase(right[i])) {
      return false;
    }
  }
  return true;
}

template <typename T, std::size_t kBucketCount>
class CSymbolTable {
 public:
  const T* Find(std::string_view name) const {
    for (const Node& node : buckets_[BucketOf(name)]) {
      if (SymbolNamesMatch(node.name, name)) return &node.value;
    }
    return nullptr;
  }

  T* Find(std::string_view name) {
    return const_cast<T*>(static_cast<const CSymbolTable&>(*this).Find(name));
  }

  // Puts the name at the head of its chain; the caller has checked it is new.
  T& Add(std::string_view name, T value) {
    ++count_;
    return buckets_[BucketOf(name)].emplace_front(Node{std::string(name), std::move(value)}).value;
  }

  // Removes every name whose value `remove` picks; the others keep their order.
  template <typename Predicate>
  void RemoveIf(Predicate remove) {
    for (auto& chain : buckets_) {
      count_ -= static_cast<std::size_t>(
          chain.remove_if([&](const Node& node) { return remove(node.value); }));
    }
  }

  void Remove(std::string_view name) {
    count_ -= buckets_[BucketOf(name)].remove_if(
        [&](const Node& node) { return SymbolNamesMatch(node.name, name); });
  }

  std::size_t GetCount() const { return count_; }

  // Visits every name and value, bucket by bucket, each chain from its head.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (const auto& chain : buckets_) {
      for (const Node& node : chain) visit(node.name, node.value);
    }
  }

 private:
  struct Node {
    std::string name;
    T value;
  };

  static std::size_t BucketOf(std::string_view name) { return SymbolHash(name) % kBucketCount; }

  std::array<std::forward_list<Node>, kBucketCount> buckets_;
  std::size_t count_ = 0;
};

}  // namespace Tolk
