// The entry points of the in-process server library Skeiner.

#include "filing/converter/xml_converter.h"
#include "platform/com/server.h"
#include "platform/com/server_exports.h"

namespace {

constexpr TypeLibrary kSkeinerLibrary = {LIBID_Skeiner, "Skeiner", "29.0"};

// DllGetClassObject, DllRegisterServer and DllUnregisterServer all pass this table on, so a class
// added here is served, registered and unregistered alike. "Apartment" ties an object to its
// creating thread's apartment, which matters because the converter's methods keep state per
// thread.
constexpr ServerClass kClasses[] = {
    {CLSID_XMLConverter, "XMLConverter", kXMLConverterProgId, "Apartment", &kSkeinerLibrary,
     &CreateXMLConverter},
};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  return ServerGetClassObject(kClasses, clsid, iid, object);
}

extern "C" HRESULT DllCanUnloadNow() { return ServerCanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() { return ServerRegister(kClasses); }

extern "C" HRESULT DllUnregisterServer() { return ServerUnregister(kClasses); }
