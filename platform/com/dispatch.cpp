/*
 * Answers IDispatch calls from a table of members. DispatchGetIDsOfNames turns a name into a
 * DISPID; DispatchInvoke finds the member by DISPID and kind, checks and converts the arguments,
 * then calls its thunk. The converted arguments live in an ArgumentList for the length of the
 * call, while by-reference ones still point at the caller's storage. A thunk's failure goes
 * through ReportFailure, which moves the thread's error information into the caller's EXCEPINFO.
 */
#include "platform/com/dispatch.h"

#include "platform/com/com_ptr.h"
#include "platform/com/error_info.h"

#include <vector>

namespace {

OLECHAR LowerAscii(OLECHAR c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

bool NameMatches(const char* name, const OLECHAR* text) {
  std::size_t i = 0;
  for (; name[i] != 0; ++i) {
    // A shorter `text` fails here at its closing 0, so the loop does not read past its end. The
    // cast keeps a char above 127 from turning negative.
    if (LowerAscii(static_cast<unsigned char>(name[i])) != LowerAscii(text[i])) return false;
  }
  return text[i] == 0;
}

// The member of this DISPID answering any of the kinds in `flags` (callers often ask
// for DISPATCH_METHOD | DISPATCH_PROPERTYGET together).
const DispatchMember* FindMember(std::span<const DispatchMember> members, DISPID id,
                                 WORD flags) {
  for (const DispatchMember& member : members) {
    if (member.id == id && (member.kind & flags) != 0) return &member;
  }
  return nullptr;
}

// The converted arguments, cleared when the call is over.
class ArgumentList {
 public:
  explicit ArgumentList(std::size_t count) : values_(count) {
    for (VARIANT& value : values_) VariantInit(&value);
  }
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  ~ArgumentList() {
    // For a by-reference argument VariantClear frees nothing, so the caller's data survives.
    for (VARIANT& value : values_) VariantClear(&value);
  }
  VARIANT& operator[](std::size_t index) { return values_[index]; }
  std::span<const VARIANT> All() const { return values_; }

 private:
  std::vector<VARIANT> values_;
};

// The marker a caller passes for an argument it leaves out.
bool IsMissing(const VARIANT& arg) {
  return arg.vt == VT_ERROR && arg.scode == DISP_E_PARAMNOTFOUND;
}

HRESULT FillMissing(const DispatchParam& param, VARIANT& out) {
  if (param.defaultText && param.pass == DispatchPass::ByValue) {
    // The default goes through the same conversion as a given argument: "2" for a VT_I4 parameter
    // arrives as the number 2.
    VariantHolder text(param.defaultText);
    return VariantChangeType(&out, &text, 0, param.type);
  }
  out.vt = VT_ERROR;
  out.scode = DISP_E_PARAMNOTFOUND;
  return S_OK;
}

HRESULT PassByReference(const DispatchParam& param, const VARIANT& arg, VARIANT& out) {
  if (arg.vt == (VT_VARIANT | VT_BYREF) && arg.pvarVal) {
    VARIANT* target = arg.pvarVal;
    if (param.type == VT_VARIANT) {
      // A plain copy is enough, as a VT_BYREF variant owns nothing.
      out = arg;
      return S_OK;
    }
    if (target->vt != param.type) {
      // Converts the caller's own variant, which keeps the new type after the call, even if a
      // later argument fails.
      const HRESULT result = VariantChangeType(target, target, 0, param.type);
      if (FAILED(result)) return result;
    }
    out.vt = param.type | VT_BYREF;
    // Points at the value inside the caller's variant. For a VT_I4 parameter the thunk gets VT_I4
    // | VT_BYREF and writes straight into it.
    out.byref = &target->llVal;
    return S_OK;
  }
  // A typed reference must match exactly: its storage belongs to the caller and has a fixed size,
  // so it cannot be converted in place.
  if (arg.vt != (param.type | VT_BYREF) || !arg.byref) return DISP_E_TYPEMISMATCH;
  out = arg;
  return S_OK;
}

HRESULT Convert(const DispatchParam& param, const VARIANT& arg, VARIANT& out) {
  if (param.pass == DispatchPass::ByReference) return PassByReference(param, arg, out);
  // Follows a reference and copies what it points to, so the thunk gets a value of its own.
  if (param.type == VT_VARIANT) return VariantCopyInd(&out, &arg);
  return VariantChangeType(&out, &arg, 0, param.type);
}

HRESULT CheckNamedArgs(const DispatchMember& member, const DISPPARAMS& params) {
  // ConvertArguments relies on this: its subtraction of cNamedArgs from cArgs would wrap if there
  // were more named arguments than arguments.
  if (params.cArgs < params.cNamedArgs || (params.cArgs > 0 && !params.rgvarg)) {
    return E_INVALIDARG;
  }
  const bool isPut = member.kind == DISPATCH_PROPERTYPUT;
  // The one named argument accepted is the new value of a property put, marked DISPID_PROPERTYPUT.
  if (params.cNamedArgs > 0 && (!isPut || params.cNamedArgs != 1 || !params.rgdispidNamedArgs ||
                                params.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
    return DISP_E_NONAMEDARGS;
  }
  if (isPut && params.cNamedArgs == 0) return DISP_E_PARAMNOTFOUND;
  return S_OK;
}

// Converts rgvarg (last argument first; a put's value at [0]) into `args` in natural order.
HRESULT ConvertArguments(const DispatchMember& member, const DISPPARAMS& params,
                         ArgumentList& args, UINT* argErr) {
  const bool isPut = member.kind == DISPATCH_PROPERTYPUT;
  const std::size_t paramCount = member.params.size();
  const std::size_t positional = params.cArgs - params.cNamedArgs;
  // The test for no parameters comes first because paramCount - 1 would wrap at 0.
  if ((isPut && paramCount == 0) || positional > paramCount - (isPut ? 1 : 0)) {
    return DISP_E_BADPARAMCOUNT;
  }
  for (std::size_t i = 0; i < paramCount; ++i) {
    const DispatchParam& param = member.params.begin()[i];
    const bool isValue = isPut && i + 1 == paramCount;
    // With two arguments to a method, parameter 0 reads rgvarg[1] and parameter 1 reads rgvarg[0].
    // For a put with one index, the index is at [1] and the value at [0]. When fewer arguments are
    // given than declared, the subtraction can wrap, but `given` is then null and the index goes
    // unused.
    const UINT index = isValue ? 0 : static_cast<UINT>(params.cArgs - 1 - i);
    const VARIANT* given = isValue || i < positional ? &params.rgvarg[index] : nullptr;
    HRESULT result = S_OK;
    if (given && !IsMissing(*given)) {
      result = Convert(param, *given, args[i]);
    } else if (param.need == DispatchNeed::Optional) {
      result = FillMissing(param, args[i]);
    } else {
      // A required argument passed as the missing marker and one not passed at all give different
      // errors.
      result = given ? DISP_E_PARAMNOTOPTIONAL : DISP_E_BADPARAMCOUNT;
    }
    if (FAILED(result)) {
      // An argument that was not passed has no place in rgvarg, so *argErr is left alone.
      if (argErr && given) *argErr = index;
      return result;
    }
  }
  return S_OK;
}

// A failure with error information becomes DISP_E_EXCEPTION when the caller can take it.
HRESULT ReportFailure(HRESULT failure, EXCEPINFO* excepInfo) {
  // Returning before GetErrorInfo leaves the error information in place, as that call takes it off
  // the thread.
  if (!excepInfo) return failure;
  ComPtr<IErrorInfo> errorInfo;
  if (GetErrorInfo(0, errorInfo.Out()) != S_OK) return failure;
  *excepInfo = {};
  // The strings fetched here become the caller's to free.
  errorInfo->GetSource(&excepInfo->bstrSource);
  errorInfo->GetDescription(&excepInfo->bstrDescription);
  errorInfo->GetHelpFile(&excepInfo->bstrHelpFile);
  errorInfo->GetHelpContext(&excepInfo->dwHelpContext);
  // The thunk's own code is kept here, since the return value now only says that an exception was
  // filled in.
  excepInfo->scode = failure;
  return DISP_E_EXCEPTION;
}

}  // namespace

HRESULT DispatchGetIDsOfNames(std::span<const DispatchMember> members, REFIID iid,
                              LPOLESTR* names, UINT nameCount, DISPID* ids) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !ids || nameCount == 0) return E_INVALIDARG;
  // Set before any lookup, so names that are not found read as DISPID_UNKNOWN.
  for (UINT i = 0; i < nameCount; ++i) ids[i] = DISPID_UNKNOWN;
  if (!names[0]) return DISP_E_UNKNOWNNAME;
  for (const DispatchMember& member : members) {
    if (NameMatches(member.name, names[0])) {
      // The first match is enough, because a property's get and put share a DISPID. The member's
      // id is stored even when further names make the call fail.
      ids[0] = member.id;
      // The table names no parameters, so any names after the member's are unknown.
      return nameCount == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchInvoke(std::span<const DispatchMember> members, IDispatch* self, DISPID id,
                       REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* excepInfo, UINT* argErr) {
  if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!params) return E_INVALIDARG;
  const DispatchMember* member = FindMember(members, id, flags);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  HRESULT outcome = CheckNamedArgs(*member, *params);
  if (FAILED(outcome)) return outcome;
  // Must outlive the thunk call, which sees these values through a span.
  ArgumentList args(member->params.size());
  outcome = ConvertArguments(*member, *params, args, argErr);
  if (FAILED(outcome)) return outcome;

  VariantHolder value;
  value.vt = member->result == VT_VARIANT ? VT_EMPTY : member->result;
  // Error information left from an earlier call must not pass for this one's.
  SetErrorInfo(0, nullptr);
  outcome = member->thunk(self, args.All(), &value);
  if (FAILED(outcome)) return ReportFailure(outcome, excepInfo);
  // An out parameter: whatever the caller's variant held is not ours to free.
  if (result) *result = value.Detach();
  // Passes on the thunk's own success code, which may be other than S_OK.
  return outcome;
}
