/*
 * Implements BSTR allocation on malloc, with the byte count stored just in front of the text. The
 * allocating functions end in AllocateBytes, and PrefixOf finds the way back from a text pointer
 * to its block for the length and for freeing. BstrHolder adds ownership on top: one holder owns a
 * text until it is freed, moved or detached.
 */
#include "platform/com/bstr.h"

#include "platform/text/encoding.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPrefixBytes = sizeof(DWORD);
// Room for the terminating 0 even after an odd byte count, so that reading the
// last whole character plus the 0 stays inside the block.
constexpr std::size_t kTerminatorBytes = 3;

// Valid only for a non-null pointer that AllocateBytes returned; the callers test for null first.
DWORD* PrefixOf(BSTR text) {
  return reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(text) - kPrefixBytes);
}

// Copies `bytes` (or zeros when null) into a new BSTR of `byteLength` bytes.
BSTR AllocateBytes(const void* bytes, std::size_t byteLength) {
  // Keeps the count within the DWORD prefix and the sum below from wrapping where size_t is 32
  // bits wide.
  if (byteLength > std::numeric_limits<DWORD>::max() - kPrefixBytes - kTerminatorBytes) {
    return nullptr;
  }
  // Three characters take 4 + 6 + 3 = 13 bytes.
  auto* block = static_cast<BYTE*>(std::malloc(kPrefixBytes + byteLength + kTerminatorBytes));
  if (!block) return nullptr;
  const DWORD prefix = static_cast<DWORD>(byteLength);
  std::memcpy(block, &prefix, kPrefixBytes);
  BYTE* data = block + kPrefixBytes;
  if (bytes) {
    std::memcpy(data, bytes, byteLength);
  } else {
    std::memset(data, 0, byteLength);
  }
  std::memset(data + byteLength, 0, kTerminatorBytes);
  return reinterpret_cast<BSTR>(data);
}

std::size_t LengthOf(const OLECHAR* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return AllocateBytes(text, LengthOf(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  return AllocateBytes(text, std::size_t{length} * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length) { return AllocateBytes(bytes, length); }

int SysReAllocString(BSTR* text, const OLECHAR* source) {
  if (!text) return FALSE;
  // A null source leaves an empty, non-null text in *text.
  return SysReAllocStringLen(text, source, source ? static_cast<UINT>(LengthOf(source)) : 0);
}

int SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length) {
  if (!text) return FALSE;
  // Allocate before freeing: `source` may lie inside the old text.
  BSTR copy = SysAllocStringLen(source, length);
  // On failure the old text is still in place and still the caller's.
  if (!copy) return FALSE;
  SysFreeString(*text);
  *text = copy;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(PrefixOf(text));
}

UINT SysStringByteLen(BSTR text) { return text ? *PrefixOf(text) : 0; }

// An odd last byte is not counted: 5 bytes give a length of 2.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

BstrHolder::BstrHolder(std::u16string_view text)
    : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}

BstrHolder BstrHolder::Attach(BSTR owned) {
  BstrHolder holder;
  holder.text_ = owned;
  return holder;
}

BstrHolder::BstrHolder(BstrHolder&& other) noexcept : text_(other.Detach()) {}

BstrHolder& BstrHolder::operator=(BstrHolder&& other) noexcept {
  // Without this test, moving a holder into itself would free the text and then keep the dangling
  // pointer.
  if (this != &other) {
    SysFreeString(text_);
    text_ = other.Detach();
  }
  return *this;
}

BstrHolder::~BstrHolder() { SysFreeString(text_); }

std::u16string_view BstrHolder::View() const { return BstrView(text_); }

BSTR* BstrHolder::Out() {
  // Clearing the pointer as well keeps the destructor from freeing the old text again if the call
  // writes nothing.
  SysFreeString(text_);
  text_ = nullptr;
  return &text_;
}

BSTR BstrHolder::Detach() {
  BSTR text = text_;
  text_ = nullptr;
  return text;
}

std::u16string_view BstrView(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

BstrHolder BstrFromAnsi(std::string_view ansi) { return BstrHolder(Utf16FromAnsi(ansi)); }

std::string AnsiFromBstr(BSTR text) {
  return AnsiFromUtf16(BstrView(text));
}
