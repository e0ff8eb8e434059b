/*
 * Opens libcurl at run time and fills one process-wide table with the addresses of its functions
 * and a few of the TLS library's. Callers go through Curl(), which runs Load() under a once flag;
 * Load() opens the library, resolves each name with Find() and runs the global initialisation
 * last. The table is handed out only when all of that succeeded, so its users need no null checks.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace net {
namespace {

// The name the library has had since libcurl 7.16; the TLS functions are found through
// it, in the OpenSSL it was built with.
constexpr const char* kCurlLibraryName = "libcurl.so.4";

template <class Function>
void Find(void* library, const char* name, Function*& function) {
  // The target type comes from the field passed in, so the cast is only as right as that field's
  // declaration: a wrong signature there still compiles and goes wrong at the call.
  function = reinterpret_cast<Function*>(dlsym(library, name));
  if (function == nullptr) throw std::runtime_error(std::string("libcurl lacks ") + name);
}

CurlLibrary Load() {
  // Never closed: transfers and callbacks may run until the process ends.
  void* library = dlopen(kCurlLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    throw std::runtime_error(std::string("libcurl could not be loaded: ") +
                             (reason ? reason : kCurlLibraryName));
  }
  CurlLibrary curl{};
  Find(library, "curl_easy_init", curl.easy_init);
  Find(library, "curl_easy_cleanup", curl.easy_cleanup);
  Find(library, "curl_easy_setopt", curl.easy_setopt);
  Find(library, "curl_easy_perform", curl.easy_perform);
  Find(library, "curl_easy_getinfo", curl.easy_getinfo);
  Find(library, "curl_easy_strerror", curl.easy_strerror);
  Find(library, "curl_url", curl.url);
  Find(library, "curl_url_cleanup", curl.url_cleanup);
  Find(library, "curl_url_set", curl.url_set);
  Find(library, "curl_url_get", curl.url_get);
  Find(library, "curl_url_strerror", curl.url_strerror);
  Find(library, "curl_free", curl.free);
  Find(library, "curl_slist_append", curl.slist_append);
  Find(library, "curl_slist_free_all", curl.slist_free_all);
  Find(library, "curl_mime_init", curl.mime_init);
  Find(library, "curl_mime_free", curl.mime_free);
  Find(library, "curl_mime_addpart", curl.mime_addpart);
  Find(library, "curl_mime_data", curl.mime_data);
  Find(library, "curl_mime_filedata", curl.mime_filedata);
  Find(library, "curl_mime_filename", curl.mime_filename);
  Find(library, "curl_mime_type", curl.mime_type);
  Find(library, "curl_mime_encoder", curl.mime_encoder);
  // dlsym on a handle also searches the libraries it depends on, which is how these names resolve
  // without opening the TLS library by name.
  Find(library, "SSL_CTX_get_cert_store", curl.SSL_CTX_get_cert_store);
  Find(library, "X509_STORE_load_file", curl.X509_STORE_load_file);
  Find(library, "ERR_clear_error", curl.ERR_clear_error);
  Find(library, "ERR_get_error", curl.ERR_get_error);
  Find(library, "ERR_error_string_n", curl.ERR_error_string_n);
  // Kept out of the table because it is needed just once, here, before any transfer handle is
  // made.
  CURLcode (*globalInit)(long) = nullptr;
  Find(library, "curl_global_init", globalInit);
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw std::runtime_error("libcurl could not be initialised");
  }
  return curl;
}

}  // namespace

const CurlLibrary& Curl() {
  static std::once_flag once;
  // Assigned only after Load() returns, so an exception leaves no half-filled table behind.
  static CurlLibrary curl{};
  // A failed load leaves the flag unset, so the next use tries again and fails alike.
  std::call_once(once, [] { curl = Load(); });
  return curl;
}

}  // namespace net
