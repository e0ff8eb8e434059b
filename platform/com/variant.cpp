/*
 * Manages what a VARIANT owns: the tag in vt decides whether the payload is a plain value, a BSTR
 * to free, an interface to release or a reference that owns nothing. VariantClear and VariantCopy
 * check the tag before acting on the payload. VariantCopyInd resolves a reference to a plain value
 * and hands it to VariantCopy, and VariantHolder ties VariantClear to a scope.
 */
#include "platform/com/variant.h"

#include "platform/com/unknown.h"

#include <cstring>

namespace {

// Bytes a reference of this base type points to; 0 for types a VARIANT cannot hold.
std::size_t ValueSize(VARTYPE type) {
  switch (type) {
    case VT_UI1: return sizeof(BYTE);
    case VT_I2: return sizeof(SHORT);
    case VT_BOOL: return sizeof(VARIANT_BOOL);
    case VT_I4: return sizeof(LONG);
    case VT_ERROR: return sizeof(SCODE);
    case VT_R4: return sizeof(FLOAT);
    case VT_R8: return sizeof(DOUBLE);
    case VT_CY: return sizeof(CY);
    case VT_DATE: return sizeof(DATE);
    case VT_I8: return sizeof(LONGLONG);
    case VT_BSTR: return sizeof(BSTR);
    case VT_DISPATCH: return sizeof(IDispatch*);
    case VT_UNKNOWN: return sizeof(IUnknown*);
    default: return 0;
  }
}

// VT_VARIANT passes only behind VT_BYREF (0x400C), and VT_EMPTY and VT_NULL only without it. A tag
// with other flag bits finds no size in ValueSize and is refused.
bool IsValidType(VARTYPE type) {
  if (type & VT_BYREF) {
    const VARTYPE base = type & ~VT_BYREF;
    return base == VT_VARIANT || ValueSize(base) != 0;
  }
  return type == VT_EMPTY || type == VT_NULL || ValueSize(type) != 0;
}

}  // namespace

void VariantInit(VARIANTARG* value) {
  std::memset(value, 0, sizeof *value);
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  if (!IsValidType(value->vt)) return DISP_E_BADVARTYPE;
  switch (value->vt) {
    case VT_BSTR: SysFreeString(value->bstrVal); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
      // One member serves both tags, since the pointers share the union's storage and IDispatch
      // derives from IUnknown.
      if (value->punkVal) value->punkVal->Release();
      break;
    default: break;
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* source) {
  if (!dest || !source) return E_INVALIDARG;
  if (dest == source) return S_OK;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  // The new value is complete before `dest` is cleared, so a failed allocation leaves `dest` as it
  // was, and an object that both sides share never drops to zero references in between.
  VARIANT copy = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    // Copying by byte length keeps embedded nulls and an odd last byte.
    copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source->bstrVal),
                                         SysStringByteLen(source->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
    source->punkVal->AddRef();
  }
  const HRESULT cleared = VariantClear(dest);
  // `dest` carried an unknown tag and was not changed, so the duplicated string or added reference
  // is given back.
  if (FAILED(cleared)) {
    VariantClear(&copy);
    return cleared;
  }
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* source) {
  if (!dest || !source) return E_INVALIDARG;
  if (!(source->vt & VT_BYREF)) return VariantCopy(dest, source);
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  if (!source->byref) return E_INVALIDARG;
  const VARTYPE base = source->vt & ~VT_BYREF;
  if (base == VT_VARIANT) {
    // One level only: a reference to a reference is not a value.
    if (source->pvarVal->vt & VT_BYREF) return E_INVALIDARG;
    // A bitwise copy that owns nothing and is never cleared; VariantCopy makes the real duplicate.
    VARIANT value = *source->pvarVal;
    return VariantCopy(dest, &value);
  }
  VARIANT value;
  VariantInit(&value);
  value.vt = base;
  // The union's members all start at the same address, so copying ValueSize bytes to llVal fills
  // whichever member `base` selects.
  std::memcpy(&value.llVal, source->byref, ValueSize(base));
  return VariantCopy(dest, &value);
}

VariantHolder::VariantHolder() { VariantInit(this); }

VariantHolder::VariantHolder(LONG value) : VariantHolder() {
  vt = VT_I4;
  lVal = value;
}

VariantHolder::VariantHolder(DOUBLE value) : VariantHolder() {
  vt = VT_R8;
  dblVal = value;
}

VariantHolder::VariantHolder(std::string_view ansi) : VariantHolder() {
  vt = VT_BSTR;
  bstrVal = BstrFromAnsi(ansi).Detach();
}

VariantHolder::VariantHolder(VariantHolder&& other) noexcept : VARIANT(other.Detach()) {}

VariantHolder& VariantHolder::operator=(VariantHolder&& other) noexcept {
  // Without this test, moving a holder into itself would clear the value before Detach could take
  // it.
  if (this != &other) {
    Clear();
    static_cast<VARIANT&>(*this) = other.Detach();
  }
  return *this;
}

VariantHolder::~VariantHolder() { Clear(); }

void VariantHolder::Clear() { VariantClear(this); }

VARIANT VariantHolder::Detach() {
  VARIANT value = *this;
  VariantInit(this);
  return value;
}
