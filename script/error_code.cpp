/*
 * Turns the numeric codes that the compiler throws into the text a person reads. The codes and
 * messages sit side by side in one constant table, and a single lookup function walks it from the
 * top until a code matches. Nothing here changes at run time, so lookups share no mutable state
 * and may come in any order. The include code in directives.cpp uses the lookup to build its
 * "path(line) : error message" report, except for kFormattedText, whose words are in the
 * scriptor's errorText_ instead.
 */
#include "script/error_code.h"

namespace Tolk {
namespace {

// Pairs one code with its fixed text. Rows are built at compile time, so both members have to be
// constant expressions.
struct ErrorRow {
  // The search key. Should two rows carry the same code, the earlier one would answer and the
  // later one would never be reached.
  ErrorCode code;
  // Points at a string literal, which lives as long as the program, so no row owns or frees
  // memory.
  const char* message;
};

// Searched in this order; a few rows stand out of numeric order.
constexpr ErrorRow kErrorTable[] = {
    {kInternalFailure, "Internal failure"},
    {kOutOfMemory, "Run out of memory"},
    {kUnknownSymbol, "Unknown symbol"},
    {kTypeExpected, "Type expected 'CURRENCY', 'INTEGER', 'BOOLEAN', 'STRING', 'DOUBLE', 'VOID'"},
    {kFunctionNameExpected, "Function name expected"},
    {kOpenBracketExpected, "Need a open bracket"},
    {kCloseBracketExpected, "Need a close bracket"},
    {kFunctionBodyExpected, "No function body defined use '{' AND '}' to define body"},
    {kSyntaxError, "Syntax Error"},
    {kDivideByZero, "Divide by zero"},
    {kNotImplemented, "Not implemented yet"},
    {kFunctionAlreadyDefined, "Function already defined"},
    {kVariableAlreadyDefined, "Variable already defined"},
    {kMissingEndBrace, "Missing end brace"},
    {kSymbolIsFunctionName, "Symbol already used for function name"},
    {kVariableExpected, "Expecting variable"},
    {kStringExpected, "Expecting string"},
    {kTooManyArguments, "Maximum allowable arguments reached"},
    {kCommaExpected, "Comma expected"},
    {kUnsupportedOperand, "Expression only support integers or implicit string variable and collection conversions"},
    {kCannotReturnVoid, "Cannot return voids"},
    {kFunctionMustReturnString, "Function must return a string"},
    {kRightHandSideNotString, "Right hand side must be a string"},
    {kReturnStatementNeeded, "Need return statement"},
    {kFunctionMustReturnCollection, "Function must return a collection"},
    {kCompoundStatementExpected, "Expecting compound statement"},
    {kHandlerLoadFailed, "Failed to load collection handler DLL"},
    {kHandlerWrongVersion, "Handler to be loaded supports wrong version of collections See AbsLayer.cpp"},
    {kNotAHandler, "Specified file is not a handler"},
    {kHandlerLoadedTwice, "Handler cannot be loaded twice"},
    {kHandlerNotLoaded, "Handler not loaded"},
    {kCollectionLoadFailed, "Collection load failed"},
    {kIllegalCollectionPath, "Illegal collection path"},
    {kIllegalMemberValue, "Ilegal member value"},
    {kHandlerValueExpected, "Expecting handler value"},
    {kCollectionExpected, "Expecting collection"},
    {kCollectionPathExpected, "Expecting collection path"},
    {kMissingEndQuote, "Missing end single quote"},
    {kInvalidConversion, "Invalid conversion"},
    {kAssignmentExpected, "Expecting assignnment"},
    {kFunctionDefinitionExpected, "Expecting function definition"},
    {kSendCommandFailed, "Collection send command failed"},
    {kVoidVariable, "Void variable declarations not allowed"},
    {kFunctionNotFound, "Function not found"},
    {kLiteralOrMemberExpected, "Can only take string literal or collection member"},
    {kSemicolonExpected, "Expecting ';'"},
    {kInvalidDate, "Invalid Date Entered"},
    {kReservedWordOverride, "Trying to overide Reserved word"},
    {kCyclicDefine, "Cyclic defines not allowed"},
    {kDefineTooLong, "A define cannot be made up of more than one symbol"},
    {kEmptyReplacement, "Replacement symbol must not be empty"},
    {kReplacementTooLong, "Replacement symbol cannot be made up of more than one symbol"},
    {kDefineNotName, "A define must only be of type name symbol"},
    {kAlreadyDefined, "Symbol is aleady used in a define"},
    {kMissingCommentEnd, "Missing end comment delimiter (*/)"},
    {kNestedComment, "Can't nest C-Style block comments (/*...*/)"},
    {kStringAllocationFailed, "String allocation failed"},
    {kStringResultUnused, "Strings returned by functions must be used"},
    {kBreakOutsideLoop, "Break statements are only allowed in While and ForCollection statements"},
    {kCannotLoadFile, "Cannot load file"},
    {kNullCollection, "Null Collection being used"},
    {kSwitchTypeInvalid, "Switch expression type must be string or integer"},
    {kSwitchBodyExpected, "Switch body expected; use '{' AND '}' to define body"},
    {kCaseOrDefaultExpected, "'case' or 'default' expected"},
    {kDefaultNotLast, "Switch 'default' must follow any 'case's"},
    {kDefaultMissing, "Switch 'default' missing"},
    {kCaseTypeMismatch, "Invalid 'case' token; type must match switch expression type"},
    {kColonExpected, "':' expected"},
    {kCaseRepeated, "Case(s) previously specified"},
    {kDefaultRepeated, "'default' previously specified"},
    {kCaseRangeInvalid, "Case range is invalid; 1'st limit must be lowest"},
    {kStoppedByUser, "Operation stopped by user"},
    {kCompoundAssignmentUnsupported, "This compound assigment operator not supported for variable type"},
    {kIncrementUnsupported, "Increment/Decrement assignment operator not supported for variable type"},
    {kDateExpressionOnly, "Date Expression only "},
    {kInvalidDateLiteral, "Invalid Date literal"},
};

}  // namespace

const char* GetErrorMessage(int code) {
  // A linear scan, because the rows are not fully sorted and a binary search could miss some.
  // kDivideByZero, the tenth row, is found on the tenth comparison.
  for (const ErrorRow& row : kErrorTable) {
    if (row.code == code) return row.message;
  }
  // Reached for any code without a row. kFormattedText is one of these, so a caller has to test
  // for it first, as CompileIncludedText does, or the specific text is lost.
  return "Unknown Error";
}

}  // namespace Tolk
