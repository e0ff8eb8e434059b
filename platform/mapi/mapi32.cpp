// The provider's entry points, looked up by name by Simple MAPI clients. A session is
// the login its logon gave, kept in memory only and wiped when the session ends.

#include "platform/mapi/mail_dialog.h"
#include "platform/mapi/mail_request.h"
#include "platform/mapi/mapi.h"
#include "platform/mapi/smtp_road.h"

#include <string.h>

#include <map>
#include <new>
#include <optional>

namespace {

struct Session {
  std::optional<net::MailLogin> login;  // none: libcurl's .netrc

  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    if (login) explicit_bzero(login->password.data(), login->password.size());
  }
};

std::map<LHANDLE, Session>& Sessions() {
  static std::map<LHANDLE, Session> sessions;
  return sessions;
}

LHANDLE NewSessionHandle() {
  static LHANDLE last = 0;
  return ++last;
}

ULONG SendMail(LHANDLE sessionHandle, const MapiMessage& message, FLAGS flags) {
  const net::MailLogin* login = nullptr;
  if (sessionHandle != 0) {
    const auto session = Sessions().find(sessionHandle);
    if (session == Sessions().end()) return MAPI_E_FAILURE;
    if (session->second.login) login = &*session->second.login;
  }
  mapi::MailRequest request;
  if (const ULONG result = mapi::ReadMailRequest(message, request); result != SUCCESS_SUCCESS) {
    return result;
  }
  return (flags & MAPI_DIALOG) ? mapi::ShowMailDialog(request) : mapi::SendBySmtp(request, login);
}

}  // namespace

// Nothing may leave through the C interface: every failure becomes a result code.
extern "C" {

ULONG MAPILogon(ULONG_PTR, LPSTR profileName, LPSTR password, FLAGS, ULONG, LPLHANDLE session) {
  if (session == nullptr) return MAPI_E_FAILURE;
  try {
    const LHANDLE handle = NewSessionHandle();
    Session& created = Sessions()[handle];
    // A logon without a profile name leaves the login to .netrc.
    if (profileName != nullptr && *profileName != '\0') {
      // Filled in place, so that no temporary copy of the password is left behind.
      created.login.emplace();
      created.login->user = profileName;
      created.login->password = password ? password : "";
    }
    *session = handle;
    return SUCCESS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return MAPI_E_INSUFFICIENT_MEMORY;
  }
}

ULONG MAPILogoff(LHANDLE session, ULONG_PTR, FLAGS, ULONG) {
  return Sessions().erase(session) == 1 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

ULONG MAPISendMail(LHANDLE session, ULONG_PTR, lpMapiMessage message, FLAGS flags, ULONG) {
  if (message == nullptr) return MAPI_E_FAILURE;
  try {
    return SendMail(session, *message, flags);
  } catch (const std::bad_alloc&) {
    return MAPI_E_INSUFFICIENT_MEMORY;
  } catch (...) {
    // libcurl that cannot be loaded, among others.
    return MAPI_E_FAILURE;
  }
}

}
