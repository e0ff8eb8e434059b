#pragma once
// How VariantChangeType reads text as a number, an amount or a date: numbers the same
// way in every locale, dates in the forms of return files and of a United Kingdom
// system.

#include "platform/com/variant.h"

// Reads `text`, blanks around it allowed, as a value of the numeric type `target`:
// - a decimal number with an optional sign, "." decimals and exponent, or for VT_BOOL
//   also "true" or "false" in any case;
// - for VT_CY that number in ten-thousandths, read from the text's own digits;
// - for VT_DATE a date serial from "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or "dd/mm/yyyy".
// Other text gives DISP_E_TYPEMISMATCH; a number too large to read, DISP_E_OVERFLOW.
HRESULT NumberFromText(BSTR text, VARTYPE target, long double& number);
