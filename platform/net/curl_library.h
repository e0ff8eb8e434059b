#pragma once
// libcurl, and the TLS library it brings, loaded when the network is first used rather
// than when the program starts: loading them costs a program that never goes online
// (the IRmark run, every dialog-less start) tens of libraries and megabytes.

#include <curl/curl.h>

struct ssl_ctx_st;
struct x509_store_st;

namespace net {

// The functions we call, found in the loaded library.
struct CurlLibrary {
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU*);
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
  const char* (*url_strerror)(CURLUcode);
  void (*free)(void*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  // MIME messages, for mail.
  curl_mime* (*mime_init)(CURL*);
  void (*mime_free)(curl_mime*);
  curl_mimepart* (*mime_addpart)(curl_mime*);
  CURLcode (*mime_data)(curl_mimepart*, const char*, size_t);
  CURLcode (*mime_filedata)(curl_mimepart*, const char*);
  CURLcode (*mime_filename)(curl_mimepart*, const char*);
  CURLcode (*mime_type)(curl_mimepart*, const char*);
  CURLcode (*mime_encoder)(curl_mimepart*, const char*);
  // From the TLS library, for the extra certificate authority.
  x509_store_st* (*SSL_CTX_get_cert_store)(const ssl_ctx_st*);
  int (*X509_STORE_load_file)(x509_store_st*, const char*);
  void (*ERR_clear_error)();
  unsigned long (*ERR_get_error)();
  void (*ERR_error_string_n)(unsigned long, char*, size_t);
};

// Loads and initialises libcurl the first time; throws std::runtime_error, every time,
// when it cannot be loaded or initialised.
const CurlLibrary& Curl();

}  // namespace net
