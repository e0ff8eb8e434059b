#pragma once
// CQSorter sorts any indexed collection ascending with an iterative quicksort; a
// derived class tells it how many elements there are, how to compare two and how
// to exchange two.

class CQSorter {
 public:
  virtual ~CQSorter() = default;
  void Sort();

 protected:
  virtual int GetCount() const = 0;
  virtual void Swap(int i, int j) = 0;
  // Below 0, 0 or above 0 as element i is below, equal to or above element j.
  virtual int Compare(int i, int j) const = 0;
};
