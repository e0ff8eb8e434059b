#pragma once
// Gantry::CStr, the library's single-byte text: one pointer to a shared,
// reference-counted block, copied by sharing and duplicated only before a change.

#include <atomic>
#include <cstdint>

namespace Gantry {

struct StrData {
  char* data;                  // always followed by a zero byte at `length`
  std::uint32_t alloc;         // bytes allocated for `data`, terminator included
  std::uint32_t length;        // characters, terminator not counted
  std::atomic<std::int32_t> refs;
};

class CStr {
 public:
  CStr();
  CStr(const char* text);  // a null text gives an empty string
  CStr(const CStr& other);
  ~CStr();

  CStr& operator=(const CStr& other);
  CStr& operator=(const char* text);
  void Free();
  void ZeroString();

  std::uint32_t GetLength() const { return block_->length; }
  int IsEmpty() const { return block_->length == 0; }
  operator const char*() const { return block_ ? block_->data : nullptr; }
  char operator[](int position) const;

  CStr& operator+=(const char* text);
  CStr& operator+=(const CStr& other);
  CStr& operator+=(char c);
  void Add(const char* text, std::uint32_t count);
  void InsertAt(std::uint32_t position, const char* text);
  void RemoveAt(std::uint32_t position, std::uint32_t count);
  void AllocateSpace(std::uint32_t n);
  char* GetBuffer(int n);
  void ReleaseBuffer(int n = -1);
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // The stored form on an open file descriptor: a 4-byte little-endian length,
  // then the bytes. Both return non-zero on success.
  int Save(int fileDescriptor) const;
  int Load(int fileDescriptor);

  static CStr GetLastErrorString(int errorCode);

 private:
  static StrData* AllocStrDataStruct(std::uint32_t size);
  static void Release(StrData* block);
  void CopyBeforeWrite();
  void ConcatString(const char* text, std::uint32_t count);
  void AppendBytes(const char* bytes, std::uint32_t count, std::uint32_t copied);
  bool PointsIntoBlock(const char* text) const;
  static std::uint32_t strLength(const char* text);

  StrData* block_;
};

CStr operator+(const CStr& left, const CStr& right);
CStr operator+(const CStr& left, const char* right);
CStr operator+(const char* left, const CStr& right);

// All comparisons ignore letter case.
bool operator==(const CStr& left, const CStr& right);
bool operator==(const CStr& left, const char* right);
bool operator==(const char* left, const CStr& right);
bool operator!=(const CStr& left, const CStr& right);
bool operator!=(const CStr& left, const char* right);
bool operator!=(const char* left, const CStr& right);
bool operator<(const CStr& left, const CStr& right);
bool operator<(const CStr& left, const char* right);
bool operator<(const char* left, const CStr& right);
bool operator>(const CStr& left, const CStr& right);
bool operator>(const CStr& left, const char* right);
bool operator>(const char* left, const CStr& right);
bool operator<=(const CStr& left, const CStr& right);
bool operator<=(const CStr& left, const char* right);
bool operator<=(const char* left, const CStr& right);
bool operator>=(const CStr& left, const CStr& right);
bool operator>=(const CStr& left, const char* right);
bool operator>=(const char* left, const CStr& right);

}  // namespace Gantry
