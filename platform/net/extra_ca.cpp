#include "platform/net/extra_ca.h"

#include "platform/net/curl_library.h"

#include <cstdlib>

namespace net {

ExtraCa ExtraCaFromEnvironment() {
  const char* file = std::getenv(kExtraCaVariable);
  return ExtraCa{file ? file : "", ""};
}

CURLcode AddExtraCaToContext(CURL*, void* sslContext, void* extraCa) {
  auto* ca = static_cast<ExtraCa*>(extraCa);
  if (ca->file.empty()) return CURLE_OK;
  const CurlLibrary& tls = Curl();
  x509_store_st* store = tls.SSL_CTX_get_cert_store(static_cast<ssl_ctx_st*>(sslContext));
  tls.ERR_clear_error();
  if (tls.X509_STORE_load_file(store, ca->file.c_str()) != 1) {
    char reason[256] = {};
    tls.ERR_error_string_n(tls.ERR_get_error(), reason, sizeof reason);
    ca->failure = std::string("cannot load the CA file named by ") + kExtraCaVariable + " (" +
                  ca->file + "): " + reason;
    // A set but unreadable trust file is a broken setup, not a reason to go on with less.
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

}  // namespace net
