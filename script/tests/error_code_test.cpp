// The error table: every code's message, and "Unknown Error" for the rest.

#include <gtest/gtest.h>

#include "script/error_code.h"

namespace Tolk {
namespace {

// Rows are looked up one by one by code, so their order is free; they do not run in numeric order,
// with 5015 ahead of 5011 and 5022 after 5046. The messages are compared character by character,
// including the quotes in 5003 and the space that ends 5079, so any change of wording in the error
// table has to be made here as well.
TEST(ErrorCodeTest, EveryCodeInTheTableHasItsMessage) {
  struct Row {
    int code;
    const char* message;
  };
  const Row kRows[] = {
      {5000, "Internal failure"},
      {5001, "Run out of memory"},
      {5002, "Unknown symbol"},
      {5003, "Type expected 'CURRENCY', 'INTEGER', 'BOOLEAN', 'STRING', 'DOUBLE', 'VOID'"},
      {5005, "Function name expected"},
      {5006, "Need a open bracket"},
      {5007, "Need a close bracket"},
      {5008, "No function body defined use '{' AND '}' to define body"},
      {5009, "Syntax Error"},
      {5010, "Divide by zero"},
      {5015, "Not implemented yet"},
      {5011, "Function already defined"},
      {5012, "Variable already defined"},
      {5013, "Missing end brace"},
      {5014, "Symbol already used for function name"},
      {5016, "Expecting variable"},
      {5017, "Expecting string"},
      {5018, "Maximum allowable arguments reached"},
      {5019, "Comma expected"},
      {5020, "Expression only support integers or implicit string variable and collection conversions"},
      {5021, "Cannot return voids"},
      {5023, "Function must return a string"},
      {5024, "Right hand side must be a string"},
      {5025, "Need return statement"},
      {5027, "Function must return a collection"},
      {5029, "Expecting compound statement"},
      {5030, "Failed to load collection handler DLL"},
      {5031, "Handler to be loaded supports wrong version of collections See AbsLayer.cpp"},
      {5032, "Specified file is not a handler"},
      {5033, "Handler cannot be loaded twice"},
      {5034, "Handler not loaded"},
      {5035, "Collection load failed"},
      {5037, "Illegal collection path"},
      {5038, "Ilegal member value"},
      {5039, "Expecting handler value"},
      {5040, "Expecting collection"},
      {5041, "Expecting collection path"},
      {5042, "Missing end single quote"},
      {5043, "Invalid conversion"},
      {5044, "Expecting assignnment"},
      {5045, "Expecting function definition"},
      {5046, "Collection send command failed"},
      {5022, "Void variable declarations not allowed"},
      {5028, "Function not found"},
      {5048, "Can only take string literal or collection member"},
      {5049, "Expecting ';'"},
      {5051, "Invalid Date Entered"},
      {5052, "Trying to overide Reserved word"},
      {5053, "Cyclic defines not allowed"},
      {5054, "A define cannot be made up of more than one symbol"},
      {5055, "Replacement symbol must not be empty"},
      {5056, "Replacement symbol cannot be made up of more than one symbol"},
      {5057, "A define must only be of type name symbol"},
      {5058, "Symbol is aleady used in a define"},
      {5059, "Missing end comment delimiter (*/)"},
      {5060, "Can't nest C-Style block comments (/*...*/)"},
      {5061, "String allocation failed"},
      {5062, "Strings returned by functions must be used"},
      {5063, "Break statements are only allowed in While and ForCollection statements"},
      {5064, "Cannot load file"},
      {5036, "Null Collection being used"},
      {5066, "Switch expression type must be string or integer"},
      {5067, "Switch body expected; use '{' AND '}' to define body"},
      {5068, "'case' or 'default' expected"},
      {5069, "Switch 'default' must follow any 'case's"},
      {5070, "Switch 'default' missing"},
      {5071, "Invalid 'case' token; type must match switch expression type"},
      {5072, "':' expected"},
      {5073, "Case(s) previously specified"},
      {5074, "'default' previously specified"},
      {5075, "Case range is invalid; 1'st limit must be lowest"},
      {5076, "Operation stopped by user"},
      {5077, "This compound assigment operator not supported for variable type"},
      {5078, "Increment/Decrement assignment operator not supported for variable type"},
      {5079, "Date Expression only "},
      {5080, "Invalid Date literal"},
  };
  // The codes from 5000 to 5080 are 81 numbers, and five of them have no message, which leaves 76.
  // This counts the rows above, not those of the error table, so it catches a row lost from this
  // list. A new code needs a new row and a higher count.
  ASSERT_EQ(std::size(kRows), 76u);
  // EXPECT_STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
  // The code is added to the failure text because the message alone may not show which row failed.
  for (const Row& row : kRows) EXPECT_STREQ(GetErrorMessage(row.code), row.message) << row.code;
}

// Takes the five gaps inside the range, the numbers just outside both ends, and 0 and -1. Together
// with the rows above, this covers each code from 4999 to 5081. Giving one of these codes a
// message makes this test fail until the code is moved from this list to the rows.
TEST(ErrorCodeTest, CodesWithoutARowAreUnknown) {
  for (int code : {5004, 5026, 5047, 5050, 5065, 4999, 5081, 0, -1}) {
    // An unknown code still gives a printable text and not a null pointer, which EXPECT_STREQ
    // would report as a mismatch.
    EXPECT_STREQ(GetErrorMessage(code), "Unknown Error") << code;
  }
}

}  // namespace
}  // namespace Tolk
