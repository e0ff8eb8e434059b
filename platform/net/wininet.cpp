/*
 * Keeps sessions and finished downloads behind opaque handles in one process-wide table under a
 * mutex. Opening a URL copies the session out, runs the whole transfer without the lock and stores
 * the body as a new object, which later reads use up piece by piece. A download keeps no link to
 * its session, so either can be closed first.
 */
#include "platform/net/wininet.h"

#include "platform/net/curl_library.h"
#include "platform/net/curl_transfer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <variant>

namespace {

struct Session {
  std::string agent;
  bool direct = false;
};

struct Download {
  std::string body;
  // Bytes already handed out; it never passes body.size(), which keeps the subtraction in
  // InternetReadFile from wrapping.
  size_t position = 0;
};

using InternetObject = std::variant<Session, Download>;

// Every live handle, so that a stale or made-up handle is refused instead of followed.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HINTERNET, std::unique_ptr<InternetObject>> objects;
};

HandleTable& Handles() {
  static HandleTable table;
  return table;
}

HINTERNET AddHandle(InternetObject object) {
  auto owned = std::make_unique<InternetObject>(std::move(object));
  // The object's own address is its handle: moving the unique_ptr into the table does not change
  // it.
  HINTERNET handle = owned.get();
  HandleTable& table = Handles();
  std::lock_guard lock(table.mutex);
  table.objects.emplace(handle, std::move(owned));
  return handle;
}

// Call with the table locked.
template <typename Kind>
Kind* Find(HandleTable& table, HINTERNET handle) {
  // Null for an unknown handle and also for one of the other kind, so a session given to
  // InternetReadFile fails. The pointer holds only while the lock does, since a close frees the
  // object.
  auto found = table.objects.find(handle);
  return found == table.objects.end() ? nullptr : std::get_if<Kind>(found->second.get());
}

}  // namespace

namespace net {

HINTERNET InternetOpenA(LPCSTR agent, DWORD accessType, LPCSTR, LPCSTR, DWORD flags) {
  if (flags & INTERNET_FLAG_ASYNC) return nullptr;
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT) {
    return nullptr;
  }
  return AddHandle(Session{agent ? agent : "", accessType == INTERNET_OPEN_TYPE_DIRECT});
}

HINTERNET InternetOpenUrlA(HINTERNET internet, LPCSTR url, LPCSTR headers, DWORD headersLength,
                           DWORD flags, DWORD_PTR) {
  // No caller sends extra request headers.
  if (headers && headersLength != 0 && headers[0] != '\0') return nullptr;
  NetResult failure;
  return InternetOpenUrlOfAtMost(internet, url, flags, kMaxAnswerBytes, failure);
}

HINTERNET InternetOpenUrlOfAtMost(HINTERNET internet, LPCSTR url, DWORD, std::uint64_t maxBytes,
                                  NetResult& failure) {
  // Set first, so that both early returns report it; the transfer's own result replaces it.
  failure = {NetError::InvalidRequest, "invalid request: no URL or no session"};
  if (!url) return nullptr;
  Session session;
  {
    HandleTable& table = Handles();
    std::lock_guard lock(table.mutex);
    const Session* found = Find<Session>(table, internet);
    if (!found) return nullptr;
    // A copy, so that another thread may close the session, or use other handles, while the
    // transfer runs.
    session = *found;
  }
  CurlTransfer transfer(url, Timeouts{});
  transfer.SetMaxBodySize(maxBytes);
  CURL* handle = transfer.Handle();
  const CurlLibrary& curl = Curl();
  curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  if (!session.agent.empty()) curl.easy_setopt(handle, CURLOPT_USERAGENT, session.agent.c_str());
  // To libcurl an empty proxy string means no proxy at all, even when the environment names one.
  if (session.direct) curl.easy_setopt(handle, CURLOPT_PROXY, "");
  failure = transfer.Perform();
  if (!failure.Succeeded()) return nullptr;
  return AddHandle(Download{transfer.TakeBody(), 0});
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead) {
  if (!bytesRead || (!buffer && bytesToRead != 0)) return FALSE;
  HandleTable& table = Handles();
  std::lock_guard lock(table.mutex);
  Download* download = Find<Download>(table, file);
  if (!download) return FALSE;
  // With 10 bytes left and 4 asked for each time, the reads give 4, 4, 2 and then 0, still with
  // TRUE.
  size_t count = std::min<size_t>(bytesToRead, download->body.size() - download->position);
  if (count != 0) std::memcpy(buffer, download->body.data() + download->position, count);
  download->position += count;
  *bytesRead = static_cast<DWORD>(count);
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET internet) {
  HandleTable& table = Handles();
  std::lock_guard lock(table.mutex);
  return table.objects.erase(internet) == 1 ? TRUE : FALSE;
}

}  // namespace net
