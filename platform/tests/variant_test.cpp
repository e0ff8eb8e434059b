/*
 * Checks VariantChangeType and VariantCopy, mostly through tables of cases. Make builds a VARIANT
 * from a short Value, and Describe turns a VARIANT into text that names its type and its value, so
 * one string comparison checks both. In the two table tests the destination starts as the text
 * "unchanged", which shows that a failed conversion leaves it alone.
 */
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
// The number mirrors VARIANT_TRUE, which is -1, though Make takes any number but 0 as true.
Value Bool(bool value) { return {VT_BOOL, value ? -1.0 : 0.0, nullptr}; }
// The number is in whole currency units; Make scales it to the ten-thousandths that VT_CY stores.
Value Currency(double number) { return {VT_CY, number, nullptr}; }
Value Text(const char* text) { return {VT_BSTR, 0, text}; }
const Value kEmpty = {VT_EMPTY, 0, nullptr};
const Value kNull = {VT_NULL, 0, nullptr};

// Types without a case, such as VT_EMPTY and VT_NULL, get their vt and no value.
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
    // Rounds because a decimal fraction is seldom exact in a double: 1.2346 times 10000 could fall
    // just short of 12346, and a plain cast would then drop a unit.
    case VT_CY: made.cyVal.int64 = std::llround(value.number * 10000); break;
  }
  return made;
}

// Type and value as one readable text, so that a failure shows both.
std::string Describe(const VARIANT& value) {
  // Stays empty for a type without a case, so VT_EMPTY reads as "vt 0 " and a wrong type still
  // shows.
  char number[40] = "";
  switch (value.vt) {
    case VT_BSTR: return "BSTR \"" + AnsiFromBstr(value.bstrVal) + "\"";
    case VT_UI1: std::snprintf(number, sizeof number, "%d", value.bVal); break;
    case VT_I2: std::snprintf(number, sizeof number, "%d", value.iVal); break;
    case VT_I4: std::snprintf(number, sizeof number, "%d", value.lVal); break;
    // Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
    // numbers.
    case VT_R8: std::snprintf(number, sizeof number, "%.17g", value.dblVal); break;
    case VT_DATE: std::snprintf(number, sizeof number, "%.17g", value.date); break;
    // Prints the stored number, so a true held as 1 instead of -1 would fail the comparison.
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
    // Passed on to VariantChangeType. With VARIANT_ALPHABOOL a boolean becomes a word; without it,
    // true becomes "-1".
    unsigned short flags = 0;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text may have
  // spaces around it and an exponent, so "1e3" gives 1000, but a comma, "inf" or an empty text is
  // a type mismatch. A number that can be read but does not fit, such as 70000 for VT_I2, is an
  // overflow instead. VT_EMPTY converts to 0 or an empty text, while VT_NULL does not convert.
  // Doubles are written with up to 15 significant digits.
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
      {kEmpty, VT_I4, S_OK, Int(VT_I4, 0)},
      {kNull, VT_I4, DISP_E_TYPEMISMATCH, {}},
      {kNull, VT_BSTR, DISP_E_TYPEMISMATCH, {}},
  };
  for (const Case& c : kCases) {
    const VariantHolder source = Make(c.source);
    VariantHolder dest("unchanged");
    EXPECT_EQ(VariantChangeType(&dest, &source, c.flags, c.target), c.expected)
        << Describe(source) << " to vt " << c.target;
    // The result column counts for successful rows only; a failed row must still hold the starting
    // text.
    const Value expected = SUCCEEDED(c.expected) ? c.result : Text("unchanged");
    EXPECT_EQ(Describe(dest), Describe(Make(expected))) << Describe(source) << " to vt " << c.target;
  }
}

// Amounts are read as every number is, then rounded to four decimals from the digits
// written; dates in the forms of return files and of a United Kingdom system, as the
// date variant holds them (days since 30 December 1899).
TEST(Variant, ChangeTypeReadsAmountsAndDatesFromText) {
  struct Case {
    const char* text;
    VARTYPE target;
    HRESULT expected;
    const char* result;  // as Describe writes it; an amount in ten-thousandths
  };
  // Ties go to the even ten-thousandth: "0.00005" is 0.5 and gives 0, "0.00015" is 1.5 and gives
  // 2. "1.2344500001" lies just above a tie, so it gives 12345, not 12344. At the upper limit,
  // ...806.5 falls to ...806 and fits, but ...807.5 rises to ...808 and overflows. In dates the
  // time is a fraction of a day, so 18:00 adds 0.75. Before day 0 the fraction extends the
  // negative number: 29 December 1899 is day -1, and with 06:00 it is -1.25, not -0.75. Years run
  // from 100 to 9999.
  const Case kCases[] = {
      {"12.50", VT_CY, S_OK, "vt 6 125000"},
      {" -3 ", VT_CY, S_OK, "vt 6 -30000"},
      {"1e3", VT_CY, S_OK, "vt 6 10000000"},
      {".5", VT_CY, S_OK, "vt 6 5000"},
      {"0.00005", VT_CY, S_OK, "vt 6 0"},
      {"0.00015", VT_CY, S_OK, "vt 6 2"},
      {"-1.23455", VT_CY, S_OK, "vt 6 -12346"},
      {"1.2344500001", VT_CY, S_OK, "vt 6 12345"},
      {"922337203685477.5807", VT_CY, S_OK, "vt 6 9223372036854775807"},
      {"-922337203685477.5808", VT_CY, S_OK, "vt 6 -9223372036854775808"},
      {"922337203685477.58065", VT_CY, S_OK, "vt 6 9223372036854775806"},
      {"922337203685477.58075", VT_CY, DISP_E_OVERFLOW, nullptr},
      {"999999999999999.99", VT_CY, DISP_E_OVERFLOW, nullptr},
      {"1e400", VT_CY, DISP_E_OVERFLOW, nullptr},
      {"1,234.56", VT_CY, DISP_E_TYPEMISMATCH, nullptr},
      {"(5)", VT_CY, DISP_E_TYPEMISMATCH, nullptr},
      {".", VT_CY, DISP_E_TYPEMISMATCH, nullptr},
      {"12.50x", VT_CY, DISP_E_TYPEMISMATCH, nullptr},
      {"", VT_CY, DISP_E_TYPEMISMATCH, nullptr},
      {"1936-03-14", VT_DATE, S_OK, "vt 7 13223"},
      {" 14/03/1936 ", VT_DATE, S_OK, "vt 7 13223"},
      {"1936-03-14 18:00:00", VT_DATE, S_OK, "vt 7 13223.75"},
      {"1899-12-29 06:00:00", VT_DATE, S_OK, "vt 7 -1.25"},
      {"0100-01-01", VT_DATE, S_OK, "vt 7 -657434"},
      {"9999-12-31", VT_DATE, S_OK, "vt 7 2958465"},
      {"1936-02-30", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"1936-03-14 24:00:00", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"0099-12-31", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"03/14/1936", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"14/3/1936", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"14 Mar 1936", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"1936-03-14T00:00:00", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"13223", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
      {"", VT_DATE, DISP_E_TYPEMISMATCH, nullptr},
  };
  for (const Case& c : kCases) {
    const VariantHolder source(c.text);
    VariantHolder dest("unchanged");
    EXPECT_EQ(VariantChangeType(&dest, &source, 0, c.target), c.expected)
        << c.text << " to vt " << c.target;
    // A null result marks a row that must fail, where the destination has to keep its starting
    // text.
    EXPECT_EQ(Describe(dest), c.result ? c.result : "BSTR \"unchanged\"")
        << c.text << " to vt " << c.target;
  }
}

TEST(Variant, ChangeTypeWorksInPlaceAndThroughReferences) {
  VariantHolder value(42);
  // Source and destination are the same object, so the number must be read before the destination
  // is overwritten.
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_BSTR), S_OK);
  EXPECT_EQ(Describe(value), "BSTR \"42\"");

  LONG number = 7;
  // A plain VARIANT serves here because it only points at a variable of the test and owns nothing
  // to free.
  VARIANT numberRef = {};
  numberRef.vt = VT_I4 | VT_BYREF;
  numberRef.plVal = &number;
  VARIANT variantRef = {};
  variantRef.vt = VT_VARIANT | VT_BYREF;
  // This reference leads to a whole VARIANT, which by now holds the text "42", so the conversion
  // has to follow the pointer and then copy a string.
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
  // Converting through a reference must not change or take over the text it refers to.
  EXPECT_EQ(Describe(value), "BSTR \"42\"");
}

TEST(Variant, CopyDuplicatesTextWithNuls) {
  VariantHolder source;
  source.vt = VT_BSTR;
  // The explicit length carries the text past its NUL; a copy that stopped there would hold just
  // "a".
  source.bstrVal = SysAllocStringLen(u"a\0b", 3);
  // Starts as a number, so the copy has to replace the type as well as the value.
  VariantHolder copy(1);
  ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
  ASSERT_EQ(copy.vt, VT_BSTR);
  // The pointers must differ, since two variants sharing one BSTR would both free it.
  EXPECT_NE(copy.bstrVal, source.bstrVal);
  EXPECT_EQ(BstrView(copy.bstrVal), std::u16string_view(u"a\0b", 3));
}

}  // namespace
