#pragma once
// Container::CArray, the form engine's growable array. Its room grows in steps
// that widen as the array keeps growing, so building a large page costs few moves.

#include <cstddef>
#include <utility>
#include <vector>

namespace Container {

template <class T>
class CArray {
 public:
  static constexpr std::size_t kLargestStep = 262144;

  explicit CArray(std::size_t growStep = 1) : growStep_(growStep ? growStep : 1) {}

  std::size_t GetSize() const { return items_.size(); }
  std::size_t GetCapacity() const { return items_.capacity(); }
  std::size_t GetGrowStep() const { return growStep_; }
  bool IsEmpty() const { return items_.empty(); }
  // The capacity SetSize(size) leaves, known before it allocates.
  std::size_t CapacityAfterSetSize(std::size_t size) const {
    if (size < items_.size()) return size;
    if (size <= items_.capacity()) return items_.capacity();
    return items_.capacity() + StepFor(size);
  }

  T& operator[](std::size_t index) { return items_[index]; }
  const T& operator[](std::size_t index) const { return items_[index]; }
  T* GetData() { return items_.data(); }
  const T* GetData() const { return items_.data(); }
  T* begin() { return items_.data(); }
  T* end() { return items_.data() + items_.size(); }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + items_.size(); }

  // New elements are value-initialised (zero-filled); a smaller size gives the
  // room back at once.
  void SetSize(std::size_t size) {
    if (size < items_.size()) {
      Shrink(size);
      return;
    }
    MakeRoom(size);
    items_.resize(size);
  }

  std::size_t Add(T item) {
    MakeRoom(items_.size() + 1);
    items_.push_back(std::move(item));
    return items_.size() - 1;
  }

  void InsertAt(std::size_t index, T item) {
    MakeRoom(items_.size() + 1);
    items_.insert(items_.begin() + index, std::move(item));
  }

  void RemoveAt(std::size_t index, std::size_t count = 1) {
    items_.erase(items_.begin() + index, items_.begin() + index + count);
  }

  void RemoveAll() { Shrink(0); }

 private:
  // The step by which the room grows to hold `needed` elements.
  std::size_t StepFor(std::size_t needed) const {
    const std::size_t capacity = items_.capacity();
    const std::size_t step = growStep_ < kLargestStep ? growStep_ * 4 : kLargestStep;
    return capacity + step < needed ? needed - capacity : step;
  }

  void MakeRoom(std::size_t needed) {
    if (needed <= items_.capacity()) return;
    growStep_ = StepFor(needed);
    items_.reserve(items_.capacity() + growStep_);
  }

  void Shrink(std::size_t size) {
    growStep_ = 1;
    std::vector<T> exact;
    exact.reserve(size);
    for (std::size_t i = 0; i < size; ++i) exact.push_back(std::move(items_[i]));
    items_.swap(exact);
  }

  std::vector<T> items_;
  std::size_t growStep_;
};

}  // namespace Container
