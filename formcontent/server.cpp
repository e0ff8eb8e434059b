// The entry points of the in-process server library Calyx.

#include "formcontent/form_content.h"
#include "platform/com/server.h"
#include "platform/com/server_exports.h"

namespace {

constexpr TypeLibrary kCalyxLibrary = {LIBID_CALYXLib, "CALYXLib", "1.1",
                                       "Calyx 1.1 Type Library"};

// Class creation, registration and unregistration all read this one table, so a row added here
// reaches all three. The row points to kCalyxLibrary instead of holding a copy, so that constant
// has to live as long as the table.
constexpr ServerClass kClasses[] = {
    {CLSID_FormContent, "FormContent Class", kFormContentProgId, "Apartment", &kCalyxLibrary,
     &CreateFormContent, ClassKeyStyle::Programmable},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ServerGetClassObject(kClasses, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }

extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
