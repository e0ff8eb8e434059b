#include "platform/com/classes_root.h"
#include "platform/com/error_info.h"
#include "platform/com/server.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_transaction.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

constexpr std::string_view kSource = "DllRegisterServer";

// "Vendor.Component" for "Vendor.Component.1"; empty when the ProgID has no version.
std::string VersionIndependent(std::string_view progId) {
  const std::size_t dot = progId.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == progId.size()) return {};
  for (char c : progId.substr(dot + 1)) {
    if (c < '0' || c > '9') return {};
  }
  return std::string(progId.substr(0, dot));
}

// The library's path, from an address inside it.
bool LibraryPath(const void* address, std::string& path) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname) return false;
  std::error_code error;
  path = std::filesystem::absolute(info.dli_fname, error).lexically_normal().string();
  return !error;
}

// Writes values until the first failure, then only remembers that failure.
class Writer {
 public:
  void Write(const std::string& key, LPCSTR valueName, std::string_view text) {
    if (status_ != ERROR_SUCCESS) return;
    status_ = WriteClassesRootText(key, valueName, text);
    if (status_ != ERROR_SUCCESS) failedKey_ = key;
  }
  void CreateKey(const std::string& key) {
    if (status_ != ERROR_SUCCESS) return;
    status_ = CreateClassesRootKey(key);
    if (status_ != ERROR_SUCCESS) failedKey_ = key;
  }
  // The values written so far reach the registry's file here, or none of them do.
  void Commit(RegistryTransaction& registration) {
    if (status_ == ERROR_SUCCESS) status_ = registration.Commit();
  }
  HRESULT Result() const {
    if (status_ == ERROR_SUCCESS) return S_OK;
    // A registry that cannot be opened refuses every key alike: its reason names the folder.
    const std::string what = failedKey_.empty() || status_ == ERROR_CANTOPEN
                                 ? "store the registration in HKEY_CLASSES_ROOT"
                                 : "write HKEY_CLASSES_ROOT\\" + failedKey_;
    return ReportError(SELFREG_E_CLASS, kSource,
                       "cannot " + what + " (" + RegistryErrorTextForRetry(status_) + ")");
  }

 private:
  LONG status_ = ERROR_SUCCESS;
  std::string failedKey_;
};

// An empty ProgID would name HKEY_CLASSES_ROOT itself.
bool HasProgId(const ServerClass& serverClass) {
  return serverClass.progId && *serverClass.progId;
}

void WriteProgId(Writer& writer, const ServerClass& serverClass, const std::string& progId) {
  writer.Write(progId, nullptr, serverClass.description);
  writer.Write(progId + "\\CLSID", nullptr, TextFromGuid(serverClass.clsid));
}

// "TypeLib\{...}", which holds one key per registered version.
std::string TypeLibraryKey(const TypeLibrary& typeLibrary) {
  return "TypeLib\\" + TextFromGuid(typeLibrary.libid);
}

// The library carries its own type information, for locale 0, on this platform.
void WriteTypeLibrary(Writer& writer, const TypeLibrary& typeLibrary, const std::string& library) {
  constexpr const char* kPlatform = sizeof(void*) == 8 ? "win64" : "win32";
  const std::string versionKey = TypeLibraryKey(typeLibrary) + "\\" + typeLibrary.version;
  writer.Write(versionKey, nullptr,
               typeLibrary.helpString ? typeLibrary.helpString : typeLibrary.name);
  writer.Write(versionKey + "\\0\\" + kPlatform, nullptr, library);
}

void WriteClass(Writer& writer, const ServerClass& serverClass, const std::string& library) {
  REFCLSID clsid = serverClass.clsid;
  writer.Write(ClassKey(clsid), nullptr, serverClass.description);
  writer.Write(ClassKey(clsid, "InprocServer32"), nullptr, library);
  writer.Write(ClassKey(clsid, "InprocServer32"), "ThreadingModel", serverClass.threadingModel);
  if (serverClass.typeLib) {
    const TypeLibrary& typeLibrary = *serverClass.typeLib;
    writer.Write(ClassKey(clsid, "TypeLib"), nullptr, TextFromGuid(typeLibrary.libid));
    if (serverClass.keyStyle == ClassKeyStyle::WithVersion) {
      writer.Write(ClassKey(clsid, "Version"), nullptr, typeLibrary.version);
    }
    WriteTypeLibrary(writer, typeLibrary, library);
  }
  if (serverClass.keyStyle == ClassKeyStyle::Programmable) {
    writer.CreateKey(ClassKey(clsid, "Programmable"));
  }
  if (!HasProgId(serverClass)) return;
  const std::string progId = serverClass.progId;
  writer.Write(ClassKey(clsid, "ProgID"), nullptr, progId);
  WriteProgId(writer, serverClass, progId);
  const std::string independent = VersionIndependent(progId);
  if (independent.empty()) return;
  writer.Write(ClassKey(clsid, "VersionIndependentProgID"), nullptr, independent);
  WriteProgId(writer, serverClass, independent);
  writer.Write(independent + "\\CurVer", nullptr, progId);
}

// The outcome of deleting `key`; one that is already gone is fine.
HRESULT Deleted(const std::string& key, LONG status) {
  if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return S_OK;
  return ReportError(SELFREG_E_CLASS, "DllUnregisterServer",
                     "cannot delete HKEY_CLASSES_ROOT\\" + key + " (" +
                         RegistryErrorTextForRetry(status) + ")");
}

HRESULT DeleteTree(const std::string& key) {
  return Deleted(key, RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str()));
}

// Another version of the library may still be registered: it keeps the library's key.
HRESULT DeleteTypeLibrary(const TypeLibrary& typeLibrary) {
  const std::string key = TypeLibraryKey(typeLibrary);
  const HRESULT result = DeleteTree(key + "\\" + typeLibrary.version);
  if (FAILED(result)) return result;
  bool otherVersionsLeft = false;
  LONG status = ClassesRootHasSubKeys(key, otherVersionsLeft);
  if (status == ERROR_SUCCESS && !otherVersionsLeft) {
    status = RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
  }
  return Deleted(key, status);
}

}  // namespace

HRESULT ServerRegister(std::span<const ServerClass> classes) {
  std::string library;
  if (classes.empty() || !LibraryPath(classes.data(), library)) {
    return ReportError(SELFREG_E_CLASS, kSource, "cannot find the library of the server");
  }
  // One commit for the lot: a program creating a class meanwhile finds all of it or none.
  RegistryTransaction registration;
  Writer writer;
  for (const ServerClass& serverClass : classes) WriteClass(writer, serverClass, library);
  writer.Commit(registration);
  return writer.Result();
}

HRESULT ServerUnregister(std::span<const ServerClass> classes) {
  for (const ServerClass& serverClass : classes) {
    HRESULT result = DeleteTree(ClassKey(serverClass.clsid));
    if (SUCCEEDED(result) && serverClass.typeLib) result = DeleteTypeLibrary(*serverClass.typeLib);
    if (SUCCEEDED(result) && HasProgId(serverClass)) {
      result = DeleteTree(serverClass.progId);
      const std::string independent = VersionIndependent(serverClass.progId);
      if (SUCCEEDED(result) && !independent.empty()) result = DeleteTree(independent);
    }
    if (FAILED(result)) return result;
  }
  return S_OK;
}
