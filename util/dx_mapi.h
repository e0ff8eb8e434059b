#pragma once
// DXMapi sends one mail message with recipients and file attachments through Simple
// MAPI, loaded at run time only when the user's WIN.INI "Mail" settings say it is
// installed: "Mapi" 1, or "Mapi" 0 or missing and "MapiX" 1. Copies share the library
// and the logon; the last holder logs off and frees the library.

#include "platform/mapi/mapi.h"
#include "platform/win/types.h"

#include <memory>

class DXMapi {
 public:
  DXMapi();
  ~DXMapi() = default;
  DXMapi(const DXMapi&) = default;
  // Lets go of this object's own library and logon first.
  DXMapi& operator=(const DXMapi&) = default;

  BOOL IsMapiLoaded() const;
  // A successful logon replaces and ends an earlier one.
  BOOL Logon(HWND owner, LPCSTR profileName, LPCSTR password, FLAGS flags);
  // Non-zero at once, lastError untouched, when there is no logon.
  BOOL Logoff(HWND owner, FLAGS flags);
  // Recipients and attachments are texts split at ";". Non-zero when the message went
  // or the user cancelled. The current directory is the same afterwards.
  BOOL SendMail(LPCSTR recipients, LPCSTR subject, LPCSTR noteText, LPCSTR attachments,
                BOOL showDialog);

  LPCSTR GetLastErrorString() const { return GetMapiErrorString(lastError_); }
  static LPCSTR GetMapiErrorString(int code);

 private:
  struct Connection;

  // The result of the last call, or -1 when its entry point is missing.
  int lastError_ = 0;
  std::shared_ptr<Connection> connection_;
};
