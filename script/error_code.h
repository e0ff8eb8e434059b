#pragma once
// Every failure of the script engine, at compile time and at run time, is one of
// these codes, thrown by value.

#include <cstdint>

namespace Tolk {

enum ErrorCode : std::int32_t {
  kInternalFailure = 5000,
  kOutOfMemory = 5001,
  kUnknownSymbol = 5002,
  kTypeExpected = 5003,
  kVoidValue = 5004,  // a Void value used where a value is needed; no message of its own
  kFunctionNameExpected = 5005,
  kOpenBracketExpected = 5006,
  kCloseBracketExpected = 5007,
  kFunctionBodyExpected = 5008,
  kSyntaxError = 5009,
  kDivideByZero = 5010,
  kFunctionAlreadyDefined = 5011,
  kVariableAlreadyDefined = 5012,
  kMissingEndBrace = 5013,
  kSymbolIsFunctionName = 5014,
  kNotImplemented = 5015,
  kVariableExpected = 5016,
  kStringExpected = 5017,
  kTooManyArguments = 5018,
  kCommaExpected = 5019,
  kUnsupportedOperand = 5020,
  kCannotReturnVoid = 5021,
  kVoidVariable = 5022,
  kFunctionMustReturnString = 5023,
  kRightHandSideNotString = 5024,
  kReturnStatementNeeded = 5025,
  kFunctionMustReturnCollection = 5027,
  kFunctionNotFound = 5028,
  kCompoundStatementExpected = 5029,
  kHandlerLoadFailed = 5030,
  kHandlerWrongVersion = 5031,
  kNotAHandler = 5032,
  kHandlerLoadedTwice = 5033,
  kHandlerNotLoaded = 5034,
  kCollectionLoadFailed = 5035,
  kNullCollection = 5036,
  kIllegalCollectionPath = 5037,
  kIllegalMemberValue = 5038,
  kHandlerValueExpected = 5039,
  kCollectionExpected = 5040,
  kCollectionPathExpected = 5041,
  kMissingEndQuote = 5042,
  kInvalidConversion = 5043,
  kAssignmentExpected = 5044,
  kFunctionDefinitionExpected = 5045,
  kSendCommandFailed = 5046,
  kStoredText = 5047,  // the raiser stores its own text before throwing
  kLiteralOrMemberExpected = 5048,
  kSemicolonExpected = 5049,
  kFormattedText = 5050,  // the same, for messages built at the failure
  kInvalidDate = 5051,
  kReservedWordOverride = 5052,
  kCyclicDefine = 5053,
  kDefineTooLong = 5054,
  kEmptyReplacement = 5055,
  kReplacementTooLong = 5056,
  kDefineNotName = 5057,
  kAlreadyDefined = 5058,
  kMissingCommentEnd = 5059,
  kNestedComment = 5060,
  kStringAllocationFailed = 5061,
  kStringResultUnused = 5062,
  kBreakOutsideLoop = 5063,
  kCannotLoadFile = 5064,
  kSwitchTypeInvalid = 5066,
  kSwitchBodyExpected = 5067,
  kCaseOrDefaultExpected = 5068,
  kDefaultNotLast = 5069,
  kDefaultMissing = 5070,
  kCaseTypeMismatch = 5071,
  kColonExpected = 5072,
  kCaseRepeated = 5073,
  kDefaultRepeated = 5074,
  kCaseRangeInvalid = 5075,
  kStoppedByUser = 5076,
  kCompoundAssignmentUnsupported = 5077,
  kIncrementUnsupported = 5078,
  kDateExpressionOnly = 5079,
  kInvalidDateLiteral = 5080,
};

// The message of `code`, or "Unknown Error" for a code without one. The codes
// kStoredText and kFormattedText have none: their raiser stores its own text.
const char* GetErrorMessage(int code);

}  // namespace Tolk
