/*
 * Builds a two-level certificate chain in memory and writes it out as PEM files. The self-signed
 * CA comes first, because the server certificate takes its issuer name, its authority key
 * identifier and its signature from it. A failed OpenSSL step throws through Check, and the owning
 * pointers free what was made up to then. The CA's private key is not written, so nothing more can
 * be signed by this CA once the call returns.
 */
#include "tools/test_gateway/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace test_gateway {
namespace {

struct OpenSslFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(X509* certificate) const { X509_free(certificate); }
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using Key = std::unique_ptr<EVP_PKEY, OpenSslFree>;
using Certificate = std::unique_ptr<X509, OpenSslFree>;

void Check(bool succeeded, const char* step) {
  if (!succeeded) throw std::runtime_error(std::string("test certificates: ") + step + " failed");
}

Key NewKey() {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "key generation");
  return key;
}

struct Extension {
  int nid;
  const char* value;
};

// Signs with issuerKey; a null issuer makes the certificate its own issuer.
Certificate NewCertificate(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                           std::initializer_list<Extension> extensions) {
  Certificate owned(X509_new());
  Check(owned != nullptr, "X509_new");
  X509* certificate = owned.get();
  // A random serial: a client that saw an earlier run's CA must not mistake this one for it.
  std::uint64_t serial = 0;
  Check(RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1, "RAND_bytes");
  // Version 2 means X.509 v3, as versions count from 0; extensions need v3. The shift clears the
  // serial's top bit, leaving 63 random bits. Validity starts an hour ago, so that a clock
  // slightly behind still accepts the certificate, and ends in 7 days.
  Check(X509_set_version(certificate, 2) == 1 &&
            ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), serial >> 1) == 1 &&
            X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) != nullptr &&
            X509_gmtime_adj(X509_getm_notAfter(certificate), 7 * 24 * 3600) != nullptr,
        "certificate fields");
  X509_NAME* subject = X509_get_subject_name(certificate);
  const auto* name = reinterpret_cast<const unsigned char*>(commonName);
  // The order counts: a self-signed certificate copies its own subject as issuer, so the CN must
  // already be in place. The first -1 lets OpenSSL measure the name.
  Check(X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, name, -1, -1, 0) == 1 &&
            X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : subject) == 1 &&
            X509_set_pubkey(certificate, key) == 1,
        "certificate names");
  for (const Extension& extension : extensions) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The "hash" and "keyid" values are computed from the certificates in this context, so the
    // public key must be set before this loop, and the issuer must already carry its own key
    // identifier.
    X509V3_set_ctx(&context, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, extension.nid, extension.value);
    Check(made != nullptr, extension.value);
    int added = X509_add_ext(certificate, made, -1);
    // X509_add_ext stores a copy, so this one is freed in either case, before Check can throw.
    X509_EXTENSION_free(made);
    Check(added == 1, "adding an extension");
  }
  // Signing comes last because the signature covers all the fields above. X509_sign returns the
  // signature's length, or 0 on failure.
  Check(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "signing");
  return owned;
}

std::unique_ptr<std::FILE, OpenSslFree> OpenForWriting(const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, OpenSslFree> opened(std::fopen(file.c_str(), "wb"));
  if (!opened) throw std::runtime_error("test certificates: cannot write " + file.string());
  return opened;
}

void WriteCertificate(X509* certificate, const std::filesystem::path& file) {
  // The temporary stream lives to the end of the statement: it outlasts the write and is closed
  // before the function returns.
  Check(PEM_write_X509(OpenForWriting(file).get(), certificate) == 1, "writing a certificate");
}

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& folder) {
  Key caKey = NewKey();
  Certificate ca = NewCertificate("Lomux loopback test CA", caKey.get(), nullptr, caKey.get(),
                                  {{NID_basic_constraints, "critical,CA:TRUE"},
                                   {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                   {NID_subject_key_identifier, "hash"}});
  Key serverKey = NewKey();
  Certificate server = NewCertificate("127.0.0.1", serverKey.get(), ca.get(), caKey.get(),
                                      {{NID_basic_constraints, "critical,CA:FALSE"},
                                       {NID_key_usage, "critical,digitalSignature"},
                                       {NID_ext_key_usage, "serverAuth"},
                                       {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                       {NID_subject_key_identifier, "hash"},
                                       {NID_authority_key_identifier, "keyid:always"}});

  TestCertificates files{folder / "ca.pem", folder / "server.pem", folder / "server-key.pem"};
  WriteCertificate(ca.get(), files.caFile);
  WriteCertificate(server.get(), files.certificateFile);
  // The null cipher writes the key unencrypted, so the server can load it without a password.
  Check(PEM_write_PrivateKey(OpenForWriting(files.keyFile).get(), serverKey.get(), nullptr, nullptr, 0,
                             nullptr, nullptr) == 1,
        "writing the server key");
  return files;
}

}  // namespace test_gateway
