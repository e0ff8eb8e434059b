// VariantChangeType: every conversion goes through one number (long double, which
// holds any 64-bit integer and currency value exactly) or through text. The number is
// in the target's units: currency in ten-thousandths, so that an amount read from text
// is rounded once, from its own digits.

#include "platform/com/variant.h"
#include "platform/com/variant_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// OLE dates from 1 January 100 to 31 December 9999.
constexpr long double kMinDate = -657434.0L;
// An exclusive bound, so that times on the last day still fit: 2958465.75 is accepted, 2958466 is
// not.
constexpr long double kMaxDate = 2958466.0L;
constexpr long double kCurrencyScale = 10000.0L;
// 2^63, the first value past the signed 64-bit range.
constexpr long double kTwoToThe63 = 9223372036854775808.0L;

// The same types as the cases of StoreNumber, and the two must stay in step: StoreNumber would tag
// a type it has no case for without storing a value.
bool IsNumericTarget(VARTYPE type) {
  switch (type) {
    case VT_I2: case VT_I4: case VT_UI1: case VT_I8: case VT_R4: case VT_R8:
    case VT_CY: case VT_DATE: case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// Separates known types that nothing else converts to, which give DISP_E_TYPEMISMATCH, from
// unknown codes and VT_BYREF types, which give DISP_E_BADVARTYPE.
bool IsConvertibleTarget(VARTYPE type) {
  return IsNumericTarget(type) || type == VT_BSTR || type == VT_EMPTY || type == VT_NULL ||
         type == VT_ERROR || type == VT_DISPATCH || type == VT_UNKNOWN;
}

// The value of a number variant in whole units.
HRESULT UnitsOf(const VARIANT& value, VARTYPE target, long double& units) {
  switch (value.vt) {
    case VT_EMPTY: units = 0; return S_OK;
    // A true byte is all ones, as a cast of VARIANT_TRUE gives.
    case VT_BOOL: units = value.boolVal ? (target == VT_UI1 ? 255 : -1) : 0; return S_OK;
    case VT_UI1: units = value.bVal; return S_OK;
    case VT_I2: units = value.iVal; return S_OK;
    case VT_I4: units = value.lVal; return S_OK;
    case VT_I8: units = value.llVal; return S_OK;
    case VT_R4: units = value.fltVal; return S_OK;
    case VT_R8: units = value.dblVal; return S_OK;
    case VT_DATE: units = value.date; return S_OK;
    // A stored 12345 becomes 1.2345 here. Currency to currency never takes this path, because
    // Convert copies a value whose type already matches.
    case VT_CY: units = value.cyVal.int64 / kCurrencyScale; return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT NumberFromVariant(const VARIANT& value, VARTYPE target, long double& number) {
  // NumberFromText returns currency already in ten-thousandths, so text must leave before the
  // scaling below; a double of 1.5 is scaled there to 15000.
  if (value.vt == VT_BSTR) return NumberFromText(value.bstrVal, target, number);
  const HRESULT result = UnitsOf(value, target, number);
  if (target == VT_CY) number *= kCurrencyScale;
  return result;
}

// Rounds half to even and checks the range [low, high]; NaN fails the check too.
HRESULT RoundInto(long double number, long double low, long double high, long double& rounded) {
  // Rounding comes before the range check, so for a byte 255.4 becomes 255 and fits, while 255.5
  // becomes 256 and overflows. In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  rounded = std::nearbyint(number);
  if (!(rounded >= low && rounded <= high)) return DISP_E_OVERFLOW;
  return S_OK;
}

HRESULT StoreNumber(long double number, VARTYPE target, VARIANT& out) {
  long double rounded = 0;
  HRESULT result = S_OK;
  switch (target) {
    case VT_BOOL:
      // Not rounded first: 0.25 is true, although it would become 0 as an integer.
      out.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_UI1:
      result = RoundInto(number, 0, 255, rounded);
      out.bVal = static_cast<BYTE>(rounded);
      break;
    case VT_I2:
      result = RoundInto(number, -32768, 32767, rounded);
      out.iVal = static_cast<SHORT>(rounded);
      break;
    case VT_I4:
      result = RoundInto(number, -2147483648.0L, 2147483647.0L, rounded);
      out.lVal = static_cast<LONG>(rounded);
      break;
    case VT_I8:
      result = RoundInto(number, -kTwoToThe63, kTwoToThe63 - 1, rounded);
      out.llVal = static_cast<LONGLONG>(rounded);
      break;
    case VT_CY:
      // The number is in ten-thousandths, so rounding to a whole keeps four decimals: 0.03125
      // arrives as 312.5 and is stored as 312, which is 0.0312.
      result = RoundInto(number, -kTwoToThe63, kTwoToThe63 - 1, rounded);
      out.cyVal.int64 = static_cast<LONGLONG>(rounded);
      break;
    case VT_R4:
      // A number such as 1e39 is refused rather than stored as infinity.
      if (std::fabs(number) > FLT_MAX) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<FLOAT>(number);
      break;
    case VT_R8:
      if (std::fabs(number) > DBL_MAX) return DISP_E_OVERFLOW;
      out.dblVal = static_cast<DOUBLE>(number);
      break;
    case VT_DATE:
      if (!(number >= kMinDate && number < kMaxDate)) return DISP_E_OVERFLOW;
      out.date = static_cast<DATE>(number);
      break;
  }
  if (FAILED(result)) return result;
  // The tag is set last, so after an overflow `out` is still the empty variant it was on entry and
  // has nothing to free.
  out.vt = target;
  return S_OK;
}

// Shortest form that keeps `digits` significant digits, exponent as "E+20".
std::string RealText(double value, int digits) {
  if (value == 0) return "0";  // also for -0
  char buffer[32];
  // to_chars ignores the locale and drops trailing zeros. The longest result, with sign, point, 15
  // digits and an exponent such as e-308, takes 22 characters and fits the buffer.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, digits);
  std::string text(buffer, error == std::errc() ? end : buffer);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

HRESULT TextFromVariant(const VARIANT& value, unsigned short flags, std::string& text) {
  switch (value.vt) {
    case VT_EMPTY: text.clear(); return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) {
        text = value.boolVal ? "True" : "False";
      } else {
        text = value.boolVal ? "-1" : "0";
      }
      return S_OK;
    case VT_UI1: text = std::to_string(value.bVal); return S_OK;
    case VT_I2: text = std::to_string(value.iVal); return S_OK;
    case VT_I4: text = std::to_string(value.lVal); return S_OK;
    case VT_I8: text = std::to_string(value.llVal); return S_OK;
    // Seven digits hide the noise of widening to double: 0.1f is 0.100000001490116 as a double but
    // reads "0.1". Fifteen do the same for sums such as 0.1 + 0.2, which reads "0.3".
    case VT_R4: text = RealText(value.fltVal, 7); return S_OK;
    case VT_R8: text = RealText(value.dblVal, 15); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT Convert(const VARIANT& value, unsigned short flags, VARTYPE target, VariantHolder& out) {
  // Comes first so that types with no conversion, such as VT_ERROR, VT_DISPATCH or VT_NULL, can
  // still be changed to themselves.
  if (value.vt == target) return VariantCopy(&out, &value);
  // `out` is passed in empty, so there is nothing to store, whatever the source type.
  if (target == VT_EMPTY) return S_OK;
  if (target == VT_BSTR) {
    std::string text;
    const HRESULT result = TextFromVariant(value, flags, text);
    if (FAILED(result)) return result;
    out = VariantHolder(text);
    // The holder's constructor cannot return an error, so a null BSTR is what shows that the
    // string was not made.
    return out.bstrVal ? S_OK : E_OUTOFMEMORY;
  }
  if (!IsNumericTarget(target)) {
    return IsConvertibleTarget(target) ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
  }
  long double number = 0;
  const HRESULT result = NumberFromVariant(value, target, number);
  if (FAILED(result)) return result;
  return StoreNumber(number, target, out);
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* source, unsigned short flags,
                          VARTYPE type) {
  if (!dest || !source) return E_INVALIDARG;
  // A private copy with any reference resolved, so the conversion sees plain values only and
  // `dest` may be `source`.
  VariantHolder value;
  HRESULT result = VariantCopyInd(&value, source);
  if (FAILED(result)) return result;
  VariantHolder converted;
  result = Convert(value, flags, type, converted);
  if (FAILED(result)) return result;
  // `dest` is touched only now that the conversion has succeeded. If it holds an unknown tag, the
  // call fails and `converted` frees its own value; otherwise Detach passes ownership to `dest`,
  // so the value is not freed twice.
  result = VariantClear(dest);
  if (FAILED(result)) return result;
  *dest = converted.Detach();
  return S_OK;
}
