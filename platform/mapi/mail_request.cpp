/*
 * Copies a client's message into a MailRequest that owns its strings. Attachments are checked
 * first, then recipients, then the texts are taken; the first result other than SUCCESS_SUCCESS
 * ends the reading and may leave the request partly filled.
 */
#include "platform/mapi/mail_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace mapi {
namespace {

// Without a slash, npos + 1 wraps to 0 and the whole path is kept.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

ULONG CheckReadable(const char* path) {
  struct stat status {};
  if (path == nullptr || stat(path, &status) != 0) {
    return path == nullptr || errno == ENOENT || errno == ENOTDIR ? MAPI_E_ATTACHMENT_NOT_FOUND
                                                                  : MAPI_E_ATTACHMENT_OPEN_FAILURE;
  }
  // Tested before opening, as opening a pipe could wait for a writer.
  if (!S_ISREG(status.st_mode)) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
  // Opened just to learn whether reading is permitted; the contents are not read here.
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
  close(file);
  return SUCCESS_SUCCESS;
}

ULONG ReadAttachments(const MapiMessage& message, MailRequest& request) {
  if (message.nFileCount > 0 && message.lpFiles == nullptr) return MAPI_E_FAILURE;
  for (ULONG i = 0; i < message.nFileCount; ++i) {
    const MapiFileDesc& file = message.lpFiles[i];
    if (const ULONG result = CheckReadable(file.lpszPathName); result != SUCCESS_SUCCESS) {
      return result;
    }
    // CheckReadable has already turned a null path away.
    const std::string path = file.lpszPathName;
    const bool named = file.lpszFileName != nullptr && *file.lpszFileName != '\0';
    // A client's name loses any folders: "docs/a.txt" becomes "a.txt". Without a name, the path's
    // last part serves.
    request.attachments.push_back({path, BaseName(named ? file.lpszFileName : path)});
  }
  return SUCCESS_SUCCESS;
}

ULONG ReadRecipients(const MapiMessage& message, MailRequest& request) {
  if (message.nRecipCount > 0 && message.lpRecips == nullptr) return MAPI_E_FAILURE;
  for (ULONG i = 0; i < message.nRecipCount; ++i) {
    const MapiRecipDesc& recipient = message.lpRecips[i];
    if (recipient.ulRecipClass != MAPI_TO) return MAPI_E_BAD_RECIPTYPE;
    // The address is taken from lpszName, with null read as empty text; lpszAddress is not
    // consulted.
    std::optional<net::MailAddress> address =
        net::ParseMailAddress(recipient.lpszName ? recipient.lpszName : "");
    if (!address) return MAPI_E_UNKNOWN_RECIPIENT;
    request.recipients.push_back(std::move(*address));
  }
  return SUCCESS_SUCCESS;
}

}  // namespace

ULONG ReadMailRequest(const MapiMessage& message, MailRequest& request) {
  if (const ULONG result = ReadAttachments(message, request); result != SUCCESS_SUCCESS) {
    return result;
  }
  if (const ULONG result = ReadRecipients(message, request); result != SUCCESS_SUCCESS) {
    return result;
  }
  request.subject = message.lpszSubject ? message.lpszSubject : "";
  request.body = message.lpszNoteText ? message.lpszNoteText : "";
  return SUCCESS_SUCCESS;
}

}  // namespace mapi
