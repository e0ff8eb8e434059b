// IFormContent by name and DISPID, for late-bound callers.

#include "formcontent/form_content.h"

namespace {

// The downcast is unchecked, so the thunks may be called only with an object that implements
// IFormContent.
IFormContent* Content(IDispatch* self) { return static_cast<IFormContent*>(self); }

using Args = std::span<const VARIANT>;
using P = DispatchParam;

// The thunks that return something write just the value field of the result and leave its type tag
// alone. The field must therefore agree with the result type in the member's table row: bstrVal
// for VT_BSTR, lVal for VT_I4.
HRESULT GetFormsFolderThunk(IDispatch* self, Args, VARIANT* result) {
  return Content(self)->get_FormsFolder(&result->bstrVal);
}
// A property's new value arrives as an ordinary first argument. The thunks read their arguments
// without checking count or type, so the caller must already have matched them to the parameter
// list in the row.
HRESULT PutFormsFolderThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->put_FormsFolder(args[0].bstrVal);
}
HRESULT SetCurrentFormThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SetCurrentForm(args[0].bstrVal);
}
HRESULT GetNumFormInstancesThunk(IDispatch* self, Args args, VARIANT* result) {
  return Content(self)->GetNumFormInstances(args[0].bstrVal, &result->lVal);
}
HRESULT SetCurrentFormInstanceThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SetCurrentFormInstance(args[0].lVal);
}
// Arguments are indexed in declaration order: box, row, column, text. IDispatch::Invoke itself
// passes positional arguments last first, so they must be turned round before they reach a thunk.
HRESULT SetBoxContentThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SetBoxContent(args[0].bstrVal, args[1].lVal, args[2].lVal,
                                      args[3].bstrVal);
}
// The string put in the result is newly made for the caller, who owns it and must free it.
HRESULT GetBoxContentThunk(IDispatch* self, Args args, VARIANT* result) {
  return Content(self)->GetBoxContent(args[0].bstrVal, args[1].lVal, args[2].lVal,
                                      &result->bstrVal);
}
HRESULT OpenThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->Open(args[0].bstrVal);
}
HRESULT SaveThunk(IDispatch* self, Args, VARIANT*) { return Content(self)->Save(); }
HRESULT SaveAsThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SaveAs(args[0].bstrVal);
}
HRESULT GetValFileFolderThunk(IDispatch* self, Args, VARIANT* result) {
  return Content(self)->get_ValFileFolder(&result->bstrVal);
}
HRESULT PutValFileFolderThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->put_ValFileFolder(args[0].bstrVal);
}
// The result is the verdict as a number, 1 or 0, and not a VARIANT_BOOL, whose true value is -1.
HRESULT ValidateThunk(IDispatch* self, Args, VARIANT* result) {
  return Content(self)->Validate(&result->lVal);
}
HRESULT GetValidationResultsThunk(IDispatch* self, Args, VARIANT* result) {
  return Content(self)->get_ValidationResults(&result->bstrVal);
}
HRESULT GetNumBoxInstancesThunk(IDispatch* self, Args args, VARIANT* result) {
  return Content(self)->GetNumBoxInstances(args[0].bstrVal, &result->lVal);
}
HRESULT SetCurrentBoxInstanceThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SetCurrentBoxInstance(args[0].lVal);
}
HRESULT AddAttachmentThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->AddAttachment(args[0].bstrVal, args[1].bstrVal);
}
HRESULT AddFormThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->AddForm(args[0].bstrVal, args[1].bstrVal);
}
HRESULT DeleteFormThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->DeleteForm(args[0].bstrVal, args[1].lVal);
}
// After a failure the result holds a null string, because the member clears it before reading.
HRESULT GetBoxContentDOZThunk(IDispatch* self, Args args, VARIANT* result) {
  return Content(self)->GetBoxContentDOZ(args[0].bstrVal, args[1].lVal, args[2].lVal,
                                         &result->bstrVal);
}
// The count is set to 0 before the work, so the result field has a defined value even when
// counting fails.
HRESULT GetNumFormInstancesDOZThunk(IDispatch* self, Args args, VARIANT* result) {
  return Content(self)->GetNumFormInstancesDOZ(args[0].bstrVal, &result->lVal);
}
HRESULT SetCurrentFormInstanceDOZThunk(IDispatch* self, Args args, VARIANT*) {
  return Content(self)->SetCurrentFormInstanceDOZ(args[0].lVal);
}

// These two types cover every parameter in the table. Both are passed by value, so no member hands
// anything back through an argument.
constexpr P kText = P::ByValue(VT_BSTR);
constexpr P kLong = P::ByValue(VT_I4);

// Each row ties a name and DISPID to its call kind, parameter types, result type and thunk.
// Late-bound callers may store the numbers, so existing ones must not change. A readable and
// writable property has two rows with the same DISPID, told apart by the get or put flag, as
// FormsFolder has with 2. When a member's signature changes, its row and its thunk must change
// together.
constexpr DispatchMember kMembers[] = {
    {"FormsFolder", 2, DISPATCH_PROPERTYGET, {}, VT_BSTR, &GetFormsFolderThunk},
    {"FormsFolder", 2, DISPATCH_PROPERTYPUT, {kText}, VT_EMPTY, &PutFormsFolderThunk},
    {"SetCurrentForm", 3, DISPATCH_METHOD, {kText}, VT_EMPTY, &SetCurrentFormThunk},
    {"GetNumFormInstances", 4, DISPATCH_METHOD, {kText}, VT_I4, &GetNumFormInstancesThunk},
    {"SetCurrentFormInstance", 5, DISPATCH_METHOD, {kLong}, VT_EMPTY,
     &SetCurrentFormInstanceThunk},
    {"SetBoxContent", 6, DISPATCH_METHOD, {kText, kLong, kLong, kText}, VT_EMPTY,
     &SetBoxContentThunk},
    {"GetBoxContent", 7, DISPATCH_METHOD, {kText, kLong, kLong}, VT_BSTR, &GetBoxContentThunk},
    {"Open", 8, DISPATCH_METHOD, {kText}, VT_EMPTY, &OpenThunk},
    {"Save", 9, DISPATCH_METHOD, {}, VT_EMPTY, &SaveThunk},
    {"SaveAs", 10, DISPATCH_METHOD, {kText}, VT_EMPTY, &SaveAsThunk},
    {"ValFileFolder", 0x32, DISPATCH_PROPERTYGET, {}, VT_BSTR, &GetValFileFolderThunk},
    {"ValFileFolder", 0x32, DISPATCH_PROPERTYPUT, {kText}, VT_EMPTY, &PutValFileFolderThunk},
    {"Validate", 0x33, DISPATCH_METHOD, {}, VT_I4, &ValidateThunk},
    {"ValidationResults", 0x34, DISPATCH_PROPERTYGET, {}, VT_BSTR, &GetValidationResultsThunk},
    {"GetNumBoxInstances", 0x35, DISPATCH_METHOD, {kText}, VT_I4, &GetNumBoxInstancesThunk},
    {"SetCurrentBoxInstance", 0x36, DISPATCH_METHOD, {kLong}, VT_EMPTY,
     &SetCurrentBoxInstanceThunk},
    {"AddAttachment", 0x37, DISPATCH_METHOD, {kText, kText}, VT_EMPTY, &AddAttachmentThunk},
    {"AddForm", 0x38, DISPATCH_METHOD, {kText, kText}, VT_EMPTY, &AddFormThunk},
    {"DeleteForm", 0x39, DISPATCH_METHOD, {kText, kLong}, VT_EMPTY, &DeleteFormThunk},
    {"GetBoxContentDOZ", 0x64, DISPATCH_METHOD, {kText, kLong, kLong}, VT_BSTR,
     &GetBoxContentDOZThunk},
    {"GetNumFormInstancesDOZ", 0x65, DISPATCH_METHOD, {kText}, VT_I4,
     &GetNumFormInstancesDOZThunk},
    {"SetCurrentFormInstanceDOZ", 0x66, DISPATCH_METHOD, {kLong}, VT_EMPTY,
     &SetCurrentFormInstanceDOZThunk},
};

}  // namespace

// A const object at namespace scope is normally private to its source file; the extern declaration
// in the included header makes this one visible to the FormContent constructor. The span only
// refers to the array, which lives as long as the program.
const std::span<const DispatchMember> kFormContentMembers = kMembers;
