/*
 * Hands out file numbers from a bit set kept per thread: the constructor takes the lowest clear
 * bit from 1 up, and the destructor clears it again.
 */
#include "filing/converter/file_number.h"

#include "filing/converter/filing_error.h"

#include <bitset>

namespace {

constexpr int kHighestFileNumber = 255;

std::bitset<kHighestFileNumber + 1>& NumbersTaken() {
  thread_local std::bitset<kHighestFileNumber + 1> taken;
  return taken;
}

}  // namespace

FileNumber::FileNumber() : value_(1) {
  while (value_ <= kHighestFileNumber && NumbersTaken()[value_]) ++value_;
  if (value_ > kHighestFileNumber) Raise(Failure::TooManyFiles);
  NumbersTaken()[value_] = true;
}

FileNumber::~FileNumber() { NumbersTaken()[value_] = false; }
