#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A value to build a VARIANT from: `number` for numeric types, `text` for VT_BSTR.
struct Value {
  VARTYPE vt;
  double number;
  const char* text;
};

Value Int(VARTYPE vt, double number) { return {vt, number, nullptr}; }
Value Real(double number) { return {VT_R8, number, nullptr}; }
Value Bool(bool value) { return {VT_BOOL, value ? -1.0 : 0.0, nullptr}; }
Value Currency(double number) { return {VT_CY, number, nullptr}; }
Value Text(const char* text) { return {VT_BSTR, 0, text}; }
const Value kEmpty = {VT_EMPTY, 0, nullptr};
const Value kNull = {VT_NULL, 0, nullptr};

VariantHolder Make(const Value& value) {
  if (value.vt == VT_BSTR) return VariantHolder(value.text);
  VariantHolder made;
  made.vt = value.vt;
  switch (value.vt) {
    case VT_UI1: made.bVal = static_cast<BYTE>(value.number); break;
    case VT_I2: made.iVal = static_cast<SHORT>(value.number); break;
    case VT_I4: made.lVal = static_cast<LONG>(value.number); break;
    case VT_R8: made.dblVal = value.number; break;
    case VT_BOOL: made.boolVal = value.number != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_CY: made.cyVal.int64 = std::llround(value.number * 10000); break;
  }
  return made;
}

// Type and value as one readable text, so that a failure shows both.
std::string Describe(const VARIANT& value) {
  char number[40] = "";
  switch (value.vt) {
    case VT_BSTR: return "BSTR \"" + AnsiFromBstr(value.bstrVal) + "\"";
    case VT_UI1: std::snprintf(number, sizeof number, "%d", value.bVal); break;
    case VT_I2: std::snprintf(number, sizeof number, "%d", value.iVal); break;
    case VT_I4: std::snprintf(number, sizeof number, "%d", value.lVal); break;
    case VT_R8: std::snprintf(number, sizeof number, "%.17g", value.dblVal); break;
    case VT_BOOL: std::snprintf(number, sizeof number, "%d", value.boolVal); break;
    case VT_CY:
      std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value.cyVal.int64));
      break;
  }
  return "vt " + std::to_string(value.vt) + " " + number;
}

TEST(Variant, ChangeTypeConvertsAsWindowsDoes) {
  struct Case {
    Value source;
    VARTYPE target;
    HRESULT expected;
    Value result;
    unsigned short flags = 0;
  };
  const Case kCases[] = {
      {Int(VT_I4, 42), VT_BSTR, S_OK, Text("42")},
      {Real(2.5), VT_BSTR, S_OK, Text("2.5")},
      {Real(0.1), VT_BSTR, S_OK, Text("0.1")},
      {Real(-1.0 / 3), VT_BSTR, S_OK, Text("-0.333333333333333")},
      {Real(1e20), VT_BSTR, S_OK, Text("1E+20")},
      {Bool(true), VT_BSTR, S_OK, Text("-1")},
      {Bool(false), VT_BSTR, S_OK, Text("False"), VARIANT_ALPHABOOL},
      {kEmpty, VT_BSTR, S_OK, Text("")},
      {Text(" 12.75 "), VT_R8, S_OK, Real(12.75)},
      {Text("-3"), VT_I2, S_OK, Int(VT_I2, -3)},
      {Text("1e3"), VT_I4, S_OK, Int(VT_I4, 1000)},
      {Text("TRUE"), VT_BOOL, S_OK, Bool(true)},
      {Text("0"), VT_BOOL, S_OK, Bool(false)},
      {Text("1,5"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {Text("abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {Text(""), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {Text("inf"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {Text("true"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {Text("4000000000"), VT_I4, DISP_E_OVERFLOW, {}},
      {Text("1e400"), VT_R8, DISP_E_OVERFLOW, {}},
      {Real(2.5), VT_I4, S_OK, Int(VT_I4, 2)},
      {Real(3.5), VT_I4, S_OK, Int(VT_I4, 4)},
      {Real(-2.5), VT_I2, S_OK, Int(VT_I2, -2)},
      {Int(VT_I4, 70000), VT_I2, DISP_E_OVERFLOW, {}},
      {Int(VT_I4, 256), VT_UI1, DISP_E_OVERFLOW, {}},
      {Int(VT_I4, -1), VT_UI1, DISP_E_OVERFLOW, {}},
      {Int(VT_UI1, 200), VT_I2, S_OK, Int(VT_I2, 200)},
      {Bool(true), VT_I4, S_OK, Int(VT_I4, -1)},
      {Int(VT_I2, 7), VT_BOOL, S_OK, Bool(true)},
      {Real(1.23456), VT_CY, S_OK, Currency(1.2346)},
      {Currency(2.5), VT_I4, S_OK, Int(VT_I4, 2)},
      {Currency(2.5), VT_BSTR, DISP_E_TYPEMISMATCH, {}},
      {Text("2.5"), VT_CY, DISP_E_TYPEMISMATCH, {}},
      {kEmpty, VT_I4, S_OK, Int(VT_I4, 0)},
      {kNull, VT_I4, DISP_E_TYPEMISMATCH, {}},
      {kNull, VT_BSTR, DISP_E_TYPEMISMATCH, {}},
  };
  for (const Case& c : kCases) {
    const VariantHolder source = Make(c.source);
    VariantHolder dest("unchanged");
    EXPECT_EQ(VariantChangeType(&dest, &source, c.flags, c.target), c.expected)
        << Describe(source) << " to vt " << c.target;
    const Value expected = SUCCEEDED(c.expected) ? c.result : Text("unchanged");
    EXPECT_EQ(Describe(dest), Describe(Make(expected))) << Describe(source) << " to vt " << c.target;
  }
}

TEST(Variant, ChangeTypeWorksInPlaceAndThroughReferences) {
  VariantHolder value(42);
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(value), "BSTR \"42\"");

  LONG number = 7;
  VARIANT numberRef = {};
  numberRef.vt = VT_I4 | VT_BYREF;
  numberRef.plVal = &number;
  VARIANT variantRef = {};
  variantRef.vt = VT_VARIANT | VT_BYREF;
  variantRef.pvarVal = &value;
  const struct {
    VARIANT* source;
    const char* expected;
  } kCases[] = {{&numberRef, "BSTR \"7\""}, {&variantRef, "BSTR \"42\""}};
  for (const auto& c : kCases) {
    VariantHolder dest;
    ASSERT_EQ(VariantChangeType(&dest, c.source, 0, VT_BSTR), S_OK) << c.expected;
    EXPECT_EQ(Describe(dest), c.expected);
  }
  EXPECT_EQ(Describe(value), "BSTR \"42\"");
}

TEST(Variant, CopyDuplicatesTextWithNuls) {
  VariantHolder source;
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocStringLen(u"a\0b", 3);
  VariantHolder copy(1);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  ASSERT_EQ(copy.vt, VT_BSTR);
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(BstrView(copy.bstrVal), std::u16string_view(u"a\0b", 3));
}

}  // namespace
