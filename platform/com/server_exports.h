#pragma once
// The entry points every in-process server library exports, declared once so that
// servers, the runtime that loads them and the registration tool agree on their types.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

extern "C" {
HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
HRESULT DllCanUnloadNow();
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}

using LPFNGETCLASSOBJECT = HRESULT (*)(REFCLSID, REFIID, void**);
using LPFNCANUNLOADNOW = HRESULT (*)();
// DllRegisterServer and DllUnregisterServer.
using LPFNREGISTERSERVER = HRESULT (*)();
