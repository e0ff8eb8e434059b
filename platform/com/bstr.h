#pragma once
// BSTR: UTF-16 text preceded by its length in bytes (4 bytes) and followed by a 0,
// so that it may hold NULs and still be read as a plain string. A null BSTR is the
// empty string.

#include "platform/win/types.h"

#include <string>
#include <string_view>

using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

// Each returns null when out of memory, and SysAllocString also for a null text.
BSTR SysAllocString(const OLECHAR* text);
// A null text gives `length` zero characters.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// `length` counts bytes and may be odd; a null text gives zero bytes.
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT length);
// Replace *text with a copy of `source` (which may point into *text); FALSE on failure.
int SysReAllocString(BSTR* text, const OLECHAR* source);
int SysReAllocStringLen(BSTR* text, const OLECHAR* source, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// Owns one BSTR and frees it.
class BstrHolder {
 public:
  BstrHolder() = default;
  explicit BstrHolder(std::u16string_view text);
  static BstrHolder Attach(BSTR owned);
  BstrHolder(BstrHolder&& other) noexcept;
  BstrHolder& operator=(BstrHolder&& other) noexcept;
  ~BstrHolder();

  BSTR Get() const { return text_; }
  UINT Length() const { return SysStringLen(text_); }
  std::u16string_view View() const;
  // Frees the text held, for a call that writes a new one.
  BSTR* Out();
  // Hands the text to the caller, who frees it.
  BSTR Detach();

 private:
  BSTR text_ = nullptr;
};

// The whole text of a BSTR, embedded NULs included; a null BSTR gives an empty view.
std::u16string_view BstrView(BSTR text);

BstrHolder BstrFromAnsi(std::string_view ansi);
// `text` must be a BSTR (its stored length is read), not any UTF-16 string.
std::string AnsiFromBstr(BSTR text);
