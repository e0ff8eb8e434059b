#include "platform/mapi/mail_dialog.h"

#include "platform/net/percent_encoding.h"
#include "platform/text/encoding.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace mapi {
namespace {

// The recipients as one mailto: URI, never as arguments of their own: an address may
// begin with "-", where xdg-email reads an option. Each part of an address is
// percent-encoded, so that "&", "=", "?", "/", "%" or "," in it is no delimiter.
std::string MailtoUri(const std::vector<net::MailAddress>& recipients) {
  std::string uri = "mailto:";
  for (const net::MailAddress& recipient : recipients) {
    if (&recipient != &recipients.front()) uri += ',';
    const std::size_t at = recipient.address.find('@');
    uri += net::PercentEncoded(recipient.address.substr(0, at)) + '@' +
           net::PercentEncoded(recipient.address.substr(at + 1));
  }
  return uri;
}

std::vector<std::string> Arguments(const MailRequest& request) {
  std::vector<std::string> arguments = {"xdg-email", "--utf8"};
  // xdg-email refuses an option with an empty text; an empty field is left out.
  if (!request.subject.empty()) {
    arguments.insert(arguments.end(), {"--subject", Utf8FromAnsi(request.subject)});
  }
  if (!request.body.empty()) {
    arguments.insert(arguments.end(), {"--body", Utf8FromAnsi(request.body)});
  }
  // Paths are the file system's bytes already.
  for (const net::MailAttachment& attachment : request.attachments) {
    arguments.insert(arguments.end(), {"--attach", attachment.path});
  }
  arguments.push_back(MailtoUri(request.recipients));
  return arguments;
}

}  // namespace

ULONG ShowMailDialog(const MailRequest& request) {
  std::vector<std::string> arguments = Arguments(request);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return MAPI_E_FAILURE;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return MAPI_E_FAILURE;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

}  // namespace mapi
