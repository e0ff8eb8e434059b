/*
 * Looks up a member's identifier by name, then calls it with the arguments rearranged as IDispatch
 * expects. A failed lookup or a null argument returns before Invoke is reached.
 */
#include "platform/com/invoke_by_name.h"

#include "platform/text/encoding.h"

#include <string>
#include <vector>

HRESULT InvokeByName(IDispatch* object, const char* name, WORD flags,
                     std::span<VARIANT* const> args, VARIANT* result, EXCEPINFO* excepInfo) {
  if (!object || !name) return E_INVALIDARG;
  std::u16string wideName = Utf16FromAnsi(name);
  LPOLESTR names[] = {wideName.data()};
  DISPID id = DISPID_UNKNOWN;
  const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(found)) return found;

  // Invoke reads but never owns its arguments, so shallow copies serve.
  std::vector<VARIANT> reversed;
  reversed.reserve(args.size());
  // rgvarg runs from last to first: {a, b} becomes [b, a].
  for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
    if (!*arg) return E_INVALIDARG;
    reversed.push_back(**arg);
  }
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  // A put must name its value DISPID_PROPERTYPUT; named arguments lead rgvarg, and after the
  // reversal the value is at index 0.
  if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  UINT argErr = 0;
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, excepInfo,
                        &argErr);
}
