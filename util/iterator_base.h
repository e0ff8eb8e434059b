#pragma once
// CIteratorBase, the walks of the library: the current item, and a step to the next.

#include "platform/win/types.h"

template <typename T>
class CIteratorBase {
 public:
  virtual T CurrentItem() = 0;
  // `reserved` is passed through and ignored by every walk of the library.
  virtual T Next(LONG reserved = 0) = 0;
  virtual ~CIteratorBase() = default;
};
