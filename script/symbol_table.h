#pragma once
// CSymbolTable, the engine's map from names to values. Names match without regard
// to letter case. The bucket order and the chain order are part of the stored
// program, so the hash and the head-first chains are fixed.

#include <array>
#include <bit>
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
  const T* Find(std::string_view name) const { return Find(name, SymbolHash(name)); }

  // The same with the name's SymbolHash at hand.
  const T* Find(std::string_view name, std::uint32_t hash) const {
    if (count_ == 0) return nullptr;
    for (const Node& node : buckets_[hash % kBucketCount]) {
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
    const std::size_t bucket = BucketOf(name);
    occupied_[bucket / 64] |= std::uint64_t{1} << bucket % 64;
    return buckets_[bucket].emplace_front(Node{std::string(name), std::move(value)}).value;
  }

  // Removes every name whose value `remove` picks; the others keep their order.
  template <typename Predicate>
  void RemoveIf(Predicate remove) {
    ForEachOccupied([&](std::size_t bucket) {
      count_ -= static_cast<std::size_t>(
          buckets_[bucket].remove_if([&](const Node& node) { return remove(node.value); }));
      if (buckets_[bucket].empty()) occupied_[bucket / 64] &= ~(std::uint64_t{1} << bucket % 64);
    });
  }

  void Remove(std::string_view name) {
    const std::size_t bucket = BucketOf(name);
    count_ -= buckets_[bucket].remove_if(
        [&](const Node& node) { return SymbolNamesMatch(node.name, name); });
    if (buckets_[bucket].empty()) occupied_[bucket / 64] &= ~(std::uint64_t{1} << bucket % 64);
  }

  std::size_t GetCount() const { return count_; }

  // Visits every name and value, bucket by bucket, each chain from its head.
  template <typename Visit>
  void ForEach(Visit visit) const {
    ForEachOccupied([&](std::size_t bucket) {
      for (const Node& node : buckets_[bucket]) visit(node.name, node.value);
    });
  }

 private:
  struct Node {
    std::string name;
    T value;
  };

  static std::size_t BucketOf(std::string_view name) { return SymbolHash(name) % kBucketCount; }

  // Visits the buckets that hold names, in order; a walk over a table of few names
  // then skips its many empty buckets.
  template <typename Visit>
  void ForEachOccupied(Visit visit) const {
    for (std::size_t word = 0; word < occupied_.size(); ++word) {
      for (std::uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1) {
        visit(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      }
    }
  }

  std::array<std::forward_list<Node>, kBucketCount> buckets_;
  // Bit b is set while bucket b holds a name.
  std::array<std::uint64_t, (kBucketCount + 63) / 64> occupied_{};
  std::size_t count_ = 0;
};

}  // namespace Tolk
