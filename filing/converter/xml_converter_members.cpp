// _XMLConverter by name: each member's parameters, as callers may pass them, and the
// call of the interface's method.

#include "filing/converter/xml_converter.h"

namespace {

// Carries calls made by name on a _XMLConverter through to the interface's C++ methods. Each thunk
// casts the IDispatch pointer, unpacks the argument VARIANTs into the method's own types, hands
// over a place in result if there is one, and returns the method's HRESULT unchanged. The table at
// the end ties each thunk to a name, an id and its parameter and result types, and
// kXMLConverterMembers exposes it. The thunks check neither count nor types, so args must already
// match the table, in declared order, with an element for an optional argument left out.
_XMLConverter* Converter(IDispatch* self) { return static_cast<_XMLConverter*>(self); }

// A by-reference argument the caller may leave out: the platform passes VT_ERROR then,
// and the method gets `fallback`, which holds the default.
template <class Value>
Value* ReferenceOr(const VARIANT& argument, Value* fallback) {
  // Any vt but VT_ERROR is taken to carry a pointer to Value, unchecked, so the table entry must
  // name the type the thunk asks for: VT_I4 in the table goes with a LONG fallback, VT_BOOL with a
  // VARIANT_BOOL.
  return argument.vt == VT_ERROR ? fallback : static_cast<Value*>(argument.byref);
}

// The default stays null because a by-reference argument needs storage to point at; a local of the
// thunk supplies it through ReferenceOr.
constexpr DispatchParam OptionalReference(VARTYPE type) {
  return {type, DispatchPass::ByReference, DispatchNeed::Optional, nullptr};
}

using Args = std::span<const VARIANT>;

HRESULT ConvertFFToXMLThunk(IDispatch* self, Args args, VARIANT* result) {
  // Lives only for this call, so what the method may write through the pointer is dropped if the
  // caller gave no fifth argument.
  VARIANT_BOOL dummy = VARIANT_FALSE;
  return Converter(self)->ConvertFFToXML(args[0], args[1], args[2].pbstrVal, args[3].pboolVal,
                                         ReferenceOr(args[4], &dummy), &result->iVal);
}

HRESULT LoadIRMarkBoxesThunk(IDispatch* self, Args, VARIANT*) {
  return Converter(self)->LoadIRMarkBoxes();
}

HRESULT ConvertQxToXMLDebugThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->ConvertQxToXMLDebug(args[0], &result->iVal);
}

HRESULT ConvertQxToXMLDebugExThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->ConvertQxToXMLDebugEx(args[0], &result->iVal);
}

HRESULT ConvertQxToXMLThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->ConvertQxToXML(args[0], &result->iVal);
}

HRESULT ConvertFFToXMLExThunk(IDispatch* self, Args args, VARIANT* result) {
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  // The sixth parameter refers to a whole VARIANT, so the fallback has to be one too. Naming
  // VARIANT in the ReferenceOr call fixes the type the caller's pointer is cast to, whatever type
  // the address of a VariantHolder has.
  VariantHolder noDebugFile("");
  return Converter(self)->ConvertFFToXMLEx(
      args[0], args[1], args[2].pbstrVal, args[3].pboolVal, ReferenceOr(args[4], &forInterim),
      ReferenceOr<VARIANT>(args[5], &noDebugFile), &result->iVal);
}

HRESULT CalculateFFIRMarkValueThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->CalculateFFIRMarkValue(args[0], args[1].pbstrVal, args[2].pboolVal,
                                                 &result->bstrVal);
}

HRESULT CalculateQxIRMarkValueThunk(IDispatch* self, Args args, VARIANT* result) {
  LONG findWindow = 0;
  return Converter(self)->CalculateQxIRMarkValue(ReferenceOr(args[0], &findWindow),
                                                 &result->bstrVal);
}

HRESULT ConvertQxToXMLExThunk(IDispatch* self, Args args, VARIANT* result) {
  LONG findWindow = 0;
  VARIANT_BOOL forInterim = VARIANT_TRUE;
  // This argument is a bare BSTR, not a VARIANT as in ConvertFFToXMLEx, and by convention a null
  // BSTR is an empty string.
  BSTR noDebugFile = nullptr;
  return Converter(self)->ConvertQxToXMLEx(args[0], ReferenceOr(args[1], &findWindow),
                                           ReferenceOr(args[2], &forInterim),
                                           ReferenceOr(args[3], &noDebugFile), &result->iVal);
}

HRESULT SubmitReturnThunk(IDispatch* self, Args args, VARIANT*) {
  // args[2].lVal is read without ReferenceOr because this optional parameter goes by value and the
  // table gives its default, "0". The two optional VARIANTs have no default there and are passed
  // on as they arrive.
  return Converter(self)->SubmitReturn(args[0], args[1], args[2].lVal, args[3]);
}

HRESULT SubmitDirectThunk(IDispatch* self, Args args, VARIANT* result) {
  // The method gets result itself, not one member of it, so the type tag is the method's to set
  // along with the value.
  return Converter(self)->SubmitDirect(args[0], args[1], args[2], args[3].pvarVal, args[4].pvarVal,
                                       args[5].plVal, args[6], result);
}

HRESULT SetVersionThunk(IDispatch* self, Args args, VARIANT*) {
  return Converter(self)->SetVersion(args[0]);
}

HRESULT SetYearOfAssessmentThunk(IDispatch* self, Args, VARIANT*) {
  return Converter(self)->SetYearOfAssessment();
}

HRESULT GetCurrentUTRThunk(IDispatch* self, Args, VARIANT* result) {
  return Converter(self)->GetCurrentUTR(&result->bstrVal);
}

HRESULT DoGatewayPollingThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->DoGatewayPolling(args[0].pvarVal, args[1].pvarVal, args[2].plVal,
                                           args[3].pvarVal, result);
}

HRESULT ParentHandlesErrorsThunk(IDispatch* self, Args args, VARIANT*) {
  return Converter(self)->ParentHandlesErrors(args[0]);
}

HRESULT GetListThunk(IDispatch* self, Args args, VARIANT* result) {
  return Converter(self)->GetList(args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                                  args[7].pvarVal, result);
}

using P = DispatchParam;

// A row and its thunk must change together: the n-th parameter here is args[n - 1] there. In
// SubmitDirect the sixth is ByReference(VT_I4), and the thunk reads args[5].plVal. The ids run
// from 1 to 17; a client may look an id up once and go on calling by number, so an existing member
// has to keep its own.
constexpr DispatchMember kMembers[] = {
    {"ConvertFFToXML",
     1,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT), P::ByReference(VT_BSTR),
      P::ByReference(VT_BOOL), OptionalReference(VT_BOOL)},
     VT_I2,
     &ConvertFFToXMLThunk},
    {"LoadIRMarkBoxes", 2, DISPATCH_METHOD, {}, VT_EMPTY, &LoadIRMarkBoxesThunk},
    {"ConvertQxToXMLDebug",
     3,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT)},
     VT_I2,
     &ConvertQxToXMLDebugThunk},
    {"ConvertQxToXMLDebugEx",
     4,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT)},
     VT_I2,
     &ConvertQxToXMLDebugExThunk},
    {"ConvertQxToXML", 5, DISPATCH_METHOD, {P::ByValue(VT_VARIANT)}, VT_I2, &ConvertQxToXMLThunk},
    {"ConvertFFToXMLEx",
     6,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT), P::ByReference(VT_BSTR),
      P::ByReference(VT_BOOL), OptionalReference(VT_BOOL), OptionalReference(VT_VARIANT)},
     VT_I2,
     &ConvertFFToXMLExThunk},
    {"CalculateFFIRMarkValue",
     7,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::ByReference(VT_BSTR), P::ByReference(VT_BOOL)},
     VT_BSTR,
     &CalculateFFIRMarkValueThunk},
    {"CalculateQxIRMarkValue",
     8,
     DISPATCH_METHOD,
     {OptionalReference(VT_I4)},
     VT_BSTR,
     &CalculateQxIRMarkValueThunk},
    {"ConvertQxToXMLEx",
     9,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), OptionalReference(VT_I4), OptionalReference(VT_BOOL),
      OptionalReference(VT_BSTR)},
     VT_I2,
     &ConvertQxToXMLExThunk},
    {"SubmitReturn",
     10,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::Optional(VT_VARIANT), P::Optional(VT_I4, "0"),
      P::Optional(VT_VARIANT)},
     VT_EMPTY,
     &SubmitReturnThunk},
    {"SubmitDirect",
     11,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT),
      P::ByReference(VT_VARIANT), P::ByReference(VT_VARIANT), P::ByReference(VT_I4),
      P::ByValue(VT_VARIANT)},
     VT_VARIANT,
     &SubmitDirectThunk},
    {"SetVersion", 12, DISPATCH_METHOD, {P::ByValue(VT_VARIANT)}, VT_EMPTY, &SetVersionThunk},
    {"SetYearOfAssessment", 13, DISPATCH_METHOD, {}, VT_EMPTY, &SetYearOfAssessmentThunk},
    {"GetCurrentUTR", 14, DISPATCH_METHOD, {}, VT_BSTR, &GetCurrentUTRThunk},
    {"DoGatewayPolling",
     15,
     DISPATCH_METHOD,
     {P::ByReference(VT_VARIANT), P::ByReference(VT_VARIANT), P::ByReference(VT_I4),
      P::ByReference(VT_VARIANT)},
     VT_VARIANT,
     &DoGatewayPollingThunk},
    {"ParentHandlesErrors",
     16,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT)},
     VT_EMPTY,
     &ParentHandlesErrorsThunk},
    {"GetList",
     17,
     DISPATCH_METHOD,
     {P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT),
      P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT), P::ByValue(VT_VARIANT),
      P::ByValue(VT_VARIANT), P::ByReference(VT_VARIANT)},
     VT_VARIANT,
     &GetListThunk},
};

}  // namespace

// A view of the static array, not a copy, so it stays valid for the life of the program.
const std::span<const DispatchMember> kXMLConverterMembers = kMembers;
