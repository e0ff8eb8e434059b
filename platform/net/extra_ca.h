#pragma once
// The one extra certificate authority our TLS connections trust beside the system's
// store: the file named by LOMUX_EXTRA_CA_FILE (the tests' loopback CA). It is added
// to, never put in place of, the system store, and verification is never relaxed.

#include <curl/curl.h>

#include <string>

namespace net {

inline constexpr const char* kExtraCaVariable = "LOMUX_EXTRA_CA_FILE";

struct ExtraCa {
  std::string file;     // empty: the system store alone
  std::string failure;  // why the file could not be loaded, for the error message
};

// The file named by the environment now; read for every transfer so that a change of
// the variable takes effect at once.
ExtraCa ExtraCaFromEnvironment();

// A CURLOPT_SSL_CTX_FUNCTION whose data is an ExtraCa: adds every certificate of its
// file to the TLS context's store, the same store libcurl loads the system's into.
CURLcode AddExtraCaToContext(CURL* handle, void* sslContext, void* extraCa);

}  // namespace net
