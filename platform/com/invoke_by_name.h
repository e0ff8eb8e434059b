#pragma once
// Late-bound calls in one line: a member looked up by name and invoked with its
// arguments in natural order, e.g.
//   InvokeByName(object, "Convert", DISPATCH_METHOD, {&source, &target}, &result, &excepInfo);
// A by-reference argument is a VARIANT of type VT_xxx | VT_BYREF, or VT_VARIANT | VT_BYREF
// pointing at a VARIANT that receives the value.

#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

#include <initializer_list>
#include <span>

// DISP_E_UNKNOWNNAME when the object has no such member; otherwise what Invoke gives.
// A property put passes its last argument as the value. `result` and `excepInfo` may
// be null; on DISP_E_EXCEPTION the caller frees the texts in *excepInfo.
HRESULT InvokeByName(IDispatch* object, const char* name, WORD flags,
                     std::span<VARIANT* const> args, VARIANT* result, EXCEPINFO* excepInfo);
inline HRESULT InvokeByName(IDispatch* object, const char* name, WORD flags,
                            std::initializer_list<VARIANT*> args, VARIANT* result,
                            EXCEPINFO* excepInfo) {
  return InvokeByName(object, name, flags, std::span(args.begin(), args.size()), result,
                      excepInfo);
}
