#pragma once
// A server-side IDispatch driven by a table of members, so that a dual interface is
// callable by name without hand-written argument handling:
//
//   constexpr DispatchMember kMembers[] = {
//       {"Repeat", 1, DISPATCH_METHOD,
//        {DispatchParam::ByValue(VT_BSTR), DispatchParam::Optional(VT_I4, "2")},
//        VT_BSTR, &RepeatThunk},
//   };
//
// Invoke matches a member by DISPID and kind, converts the arguments to the declared
// types and calls the member's thunk with them in natural order.

#include "platform/com/hresult.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

#include <initializer_list>
#include <span>

enum class DispatchPass { ByValue, ByReference };
enum class DispatchNeed { Required, Optional };

struct DispatchParam {
  VARTYPE type;
  DispatchPass pass;
  DispatchNeed need;
  // Single-byte text converted to `type` when an optional argument is missing; null
  // passes VT_ERROR with DISP_E_PARAMNOTFOUND instead.
  const char* defaultText;

  static constexpr DispatchParam ByValue(VARTYPE type) {
    return {type, DispatchPass::ByValue, DispatchNeed::Required, nullptr};
  }
  // The thunk gets `type | VT_BYREF` pointing into the caller's storage, so what it
  // writes there reaches the caller. The caller passes that type by reference, or a
  // VT_VARIANT reference, whose variant is converted to `type` in place first.
  static constexpr DispatchParam ByReference(VARTYPE type) {
    return {type, DispatchPass::ByReference, DispatchNeed::Required, nullptr};
  }
  // Optional parameters follow the required ones.
  static constexpr DispatchParam Optional(VARTYPE type, const char* defaultText = nullptr) {
    return {type, DispatchPass::ByValue, DispatchNeed::Optional, defaultText};
  }
};

// Receives the converted arguments in natural order and `result` already typed as the
// member's result type (VT_EMPTY when it has none, or for VT_VARIANT, where the thunk
// sets the type itself), holding zero; the thunk writes the value. Failures are
// returned as an HRESULT, with error information set when there is more to say.
using DispatchThunk = HRESULT (*)(IDispatch* self, std::span<const VARIANT> args,
                                  VARIANT* result);

struct DispatchMember {
  // Matched without regard to ASCII case.
  const char* name;
  DISPID id;
  // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT. A property's get
  // and put are two members with the same name and DISPID; a put's value is its last
  // parameter.
  WORD kind;
  std::initializer_list<DispatchParam> params;
  VARTYPE result;
  DispatchThunk thunk;
};

// The two IDispatch calls a table answers. Unknown names give DISP_E_UNKNOWNNAME,
// unknown DISPIDs DISP_E_MEMBERNOTFOUND; argument faults DISP_E_BADPARAMCOUNT,
// DISP_E_PARAMNOTOPTIONAL or the conversion's error, with *argErr the index in rgvarg.
// A thunk failing with error information gives DISP_E_EXCEPTION and fills *excepInfo
// from it when the caller passed one.
HRESULT DispatchGetIDsOfNames(std::span<const DispatchMember> members, REFIID iid,
                              LPOLESTR* names, UINT nameCount, DISPID* ids);
HRESULT DispatchInvoke(std::span<const DispatchMember> members, IDispatch* self, DISPID id,
                       REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result,
                       EXCEPINFO* excepInfo, UINT* argErr);
