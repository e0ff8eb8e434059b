#pragma once
// VARIANT: a tagged value as late-bound calls pass it, with the Windows type codes.

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/win/types.h"

#include <string_view>

struct IUnknown;
struct IDispatch;

using FLOAT = float;
using DOUBLE = double;
using VARTYPE = unsigned short;
using VARIANT_BOOL = short;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_CY = 6;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_I8 = 20;
constexpr VARTYPE VT_BYREF = 0x4000;
constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    CY* pcyVal;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    VARIANT* pvarVal;
    void* byref;
  };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

void VariantInit(VARIANTARG* value);
// Frees what the value owns (a BSTR, an interface reference) and leaves it VT_EMPTY;
// references (VT_BYREF) own nothing.
HRESULT VariantClear(VARIANTARG* value);
// Clears `dest`, then copies `source`, duplicating a BSTR and adding an interface reference.
HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* source);
// As VariantCopy, but copies the value a reference points to rather than the reference.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* source);

// Flags of VariantChangeType. Objects are never asked for their value property.
constexpr unsigned short VARIANT_NOVALUEPROP = 0x01;
// A boolean becomes "True"/"False" as text, not "-1"/"0".
constexpr unsigned short VARIANT_ALPHABOOL = 0x02;

// Converts among the numeric types, VT_BOOL, VT_BSTR and VT_EMPTY; `dest` may be
// `source`. Numbers become text and text numbers the same way in every locale, with
// "." for decimals. Fractions round half to even when they become integers, and
// amounts when they keep four decimals. Text becomes a date from "yyyy-mm-dd",
// "yyyy-mm-dd hh:mm:ss" or the United Kingdom's "dd/mm/yyyy". A value out of the
// target's range gives DISP_E_OVERFLOW, text that is not a number or date and types
// that do not convert DISP_E_TYPEMISMATCH; `dest` is then left as it was. Currency
// and dates do not become text yet (DISP_E_TYPEMISMATCH).
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* source, unsigned short flags,
                          VARTYPE type);

// Owns one VARIANT and clears it; usable wherever a VARIANT* is wanted.
class VariantHolder : public VARIANT {
 public:
  VariantHolder();
  explicit VariantHolder(LONG value);
  explicit VariantHolder(DOUBLE value);
  // Single-byte text, held as a BSTR.
  explicit VariantHolder(std::string_view ansi);
  VariantHolder(VariantHolder&& other) noexcept;
  VariantHolder& operator=(VariantHolder&& other) noexcept;
  ~VariantHolder();

  void Clear();
  // Hands the value to the caller, who clears it; the holder is left empty.
  VARIANT Detach();
};
