/*
 * Sends mail through a MAPI provider library loaded at run time. Creating a DXMapi builds a
 * Connection, which looks up the settings, loads the library and finds its three functions; a step
 * that fails leaves the later pointers null. Logon, Logoff and SendMail test the pointer they need
 * and otherwise record the "not initialised" code. The session handle lives in the Connection, so
 * all holders of it see the same logon, while the provider's last result is kept in `lastError_`.
 */
#include "util/dx_mapi.h"

#include "platform/registry/win_ini.h"
#include "util/gantry_strings.h"
#include "util/module_path.h"
#include "util/token_itr.h"

#include <dlfcn.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kMailSection[] = "Mail";
// Matches the first entry of the table below, so this code has a text as well.
constexpr int kNotInitialised = -1;

struct ErrorText {
  int code;
  const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {-1, "MAPI not initialised correctly"},
    {1, "The user canceled one of the dialog boxes. No message was sent."},
    {2, "One or more unspecified errors occurred. No message was sent."},
    {3, "There was no default logon, and the user failed to log on successfully when the logon "
        "dialog box was displayed. No message was sent."},
    {5, "There was insufficient memory to proceed. No message was sent."},
    {9, "There were too many file attachments. No message was sent."},
    {10, "There were too many recipients. No message was sent."},
    {11, "The specified attachment was not found. No message was sent."},
    {12, "The specified attachment could not be opened. No message was sent."},
    {14, "A recipient did not appear in the address list. No message was sent."},
    {15, "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was sent."},
    {18, "The text in the message was too large. No message was sent."},
    {21, "A recipient matched more than one of the recipient descriptor structures and "
         "MAPI_DIALOG was not set. No message was sent."},
    {25, "One or more recipients were invalid or did not resolve to any address."},
};

bool MapiInstalled() {
  // "MapiX" is asked only when "Mapi" is missing or 0. Just the value 1 counts as installed, so a
  // "Mapi" of 2 means no, whatever "MapiX" says.
  UINT installed = GetProfileIntA(kMailSection, "Mapi", 0);
  if (installed == 0) installed = GetProfileIntA(kMailSection, "MapiX", 0);
  return installed == 1;
}

// The loader's path first, so that a provider placed there is the one taken, then the
// folder of our own libraries, where ours lies.
void* LoadProvider() {
  if (void* library = dlopen(kMapiLibraryName, RTLD_NOW | RTLD_LOCAL)) return library;
  std::string folder;
  if (!GetModulePath(Gantry::internal::GantryModule(), folder)) return nullptr;
  return dlopen((folder + kMapiLibraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
}

template <class Function>
Function Find(void* library, const char* name) {
  // dlsym gives null for a name the library lacks; the pointer is stored as it is and tested
  // before use.
  return reinterpret_cast<Function>(dlsym(library, name));
}

// Walks a private copy of a ";"-separated text.
std::vector<char*> Tokens(std::string& text) {
  // The pointers are taken over the caller's string, which must outlive them and stay unchanged
  // while they are in use.
  std::vector<char*> tokens;
  for (CStringTokenItr token(text.data(), ';'); !token.IsDone();) tokens.push_back(token.Next());
  return tokens;
}

}  // namespace

// What copies share: released once, by the last holder.
struct DXMapi::Connection {
  void* mapiLibrary = nullptr;
  // 0 means that no session is open.
  LHANDLE logonHandle = 0;
  LPMAPISENDMAIL sendMail = nullptr;
  LPMAPILOGON logon = nullptr;
  LPMAPILOGOFF logoff = nullptr;

  Connection() {
    if (!MapiInstalled()) return;
    mapiLibrary = LoadProvider();
    if (mapiLibrary == nullptr) return;
    sendMail = Find<LPMAPISENDMAIL>(mapiLibrary, "MAPISendMail");
    logon = Find<LPMAPILOGON>(mapiLibrary, "MAPILogon");
    logoff = Find<LPMAPILOGOFF>(mapiLibrary, "MAPILogoff");
  }
  // A copy would log off the same session and release the same library a second time.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    // The session ends before the library is released, since `logoff` points into that library.
    if (logonHandle != 0 && logoff != nullptr) logoff(logonHandle, 0, 0, 0);
    if (mapiLibrary != nullptr) dlclose(mapiLibrary);
  }
};

DXMapi::DXMapi() : connection_(std::make_shared<Connection>()) {}

BOOL DXMapi::IsMapiLoaded() const { return connection_->mapiLibrary != nullptr; }

BOOL DXMapi::Logon(HWND owner, LPCSTR profileName, LPCSTR password, FLAGS flags) {
  Connection& mapi = *connection_;
  if (mapi.logon == nullptr) {
    lastError_ = kNotInitialised;
    return FALSE;
  }
  // The provider takes writable texts; ours are copies, the password wiped after use.
  std::string profile = profileName ? profileName : "";
  std::string secret = password ? password : "";
  LHANDLE handle = 0;
  // A null profile or password is passed on as null and not as an empty text, so the provider can
  // tell "not given" from "empty".
  lastError_ = static_cast<int>(mapi.logon(reinterpret_cast<ULONG_PTR>(owner),
                                           profileName ? profile.data() : nullptr,
                                           password ? secret.data() : nullptr, flags, 0, &handle));
  // Done before the result is looked at, so a failed logon wipes the copy as well. Unlike a plain
  // memset, this call is not optimised away.
  explicit_bzero(secret.data(), secret.size());
  if (lastError_ != SUCCESS_SUCCESS) return FALSE;
  // The earlier session is closed only once the new one is open; a failed logon returns above and
  // keeps it.
  if (mapi.logonHandle != 0 && mapi.logoff != nullptr) mapi.logoff(mapi.logonHandle, 0, 0, 0);
  mapi.logonHandle = handle;
  return TRUE;
}

BOOL DXMapi::Logoff(HWND owner, FLAGS flags) {
  Connection& mapi = *connection_;
  if (mapi.logoff == nullptr) {
    lastError_ = kNotInitialised;
    return FALSE;
  }
  // With no session open there is nothing to end, and that counts as success.
  if (mapi.logonHandle == 0) return TRUE;
  lastError_ = static_cast<int>(mapi.logoff(mapi.logonHandle, reinterpret_cast<ULONG_PTR>(owner),
                                            flags, 0));
  // Forgotten even if the provider reports an error, so the destructor does not try the same
  // handle again.
  mapi.logonHandle = 0;
  return lastError_ == SUCCESS_SUCCESS;
}

BOOL DXMapi::SendMail(LPCSTR recipients, LPCSTR subject, LPCSTR noteText, LPCSTR attachments,
                      BOOL showDialog) {
  const Connection& mapi = *connection_;
  if (mapi.sendMail == nullptr) {
    lastError_ = kNotInitialised;
    return FALSE;
  }
  // The mail program may change the current directory; it is put back whole.
  std::error_code noDirectory;
  // The error_code form does not throw. When the directory cannot be found out, the restoring step
  // after the send is skipped.
  const std::filesystem::path directory = std::filesystem::current_path(noDirectory);

  std::string recipientText = recipients ? recipients : "";
  std::vector<MapiRecipDesc> recipientList;
  // "Ann;Bob" gives two recipients, both of the kind MAPI_TO. `recipientText` has to live until
  // the send is over, because the entries point to the names.
  for (char* name : Tokens(recipientText)) {
    recipientList.push_back({0, MAPI_TO, name, nullptr, 0, nullptr});
  }
  std::string attachmentText = attachments ? attachments : "";
  std::vector<MapiFileDesc> fileList;
  for (char* path : Tokens(attachmentText)) {
    // A position of -1 tells MAPI that the attachment has no set place in the note. The path
    // serves as the file name shown too.
    fileList.push_back({0, 0, static_cast<ULONG>(-1), path, path, nullptr});
  }
  std::string subjectText = subject ? subject : "";
  std::string note = noteText ? noteText : "";

  MapiMessage message{};
  message.lpszSubject = subjectText.data();
  message.lpszNoteText = note.data();
  message.nRecipCount = static_cast<ULONG>(recipientList.size());
  // Taken only when the list is complete, since a push_back may move the elements and leave an
  // earlier pointer dangling.
  message.lpRecips = recipientList.data();
  message.nFileCount = static_cast<ULONG>(fileList.size());
  message.lpFiles = fileList.data();
  // The provider may ask for a logon in either case; the message dialog appears only on request.
  const FLAGS flags = MAPI_LOGON_UI | (showDialog ? MAPI_DIALOG : 0);
  // Without an earlier Logon the handle is 0, and the provider then has to open a session for this
  // call.
  lastError_ = static_cast<int>(mapi.sendMail(mapi.logonHandle, 0, &message, flags, 0));

  if (!noDirectory) std::filesystem::current_path(directory, noDirectory);
  // A user who cancels counts as success here; `lastError_` still tells the two apart.
  return lastError_ == SUCCESS_SUCCESS || lastError_ == MAPI_USER_ABORT;
}

LPCSTR DXMapi::GetMapiErrorString(int code) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  // Reached for 0 and for any other code that is not in the table.
  return "No Error";
}
