#include "platform/mapi/mail_dialog.h"

#include "platform/text/encoding.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace mapi {
namespace {

std::vector<std::string> Arguments(const MailRequest& request) {
  std::vector<std::string> arguments = {"xdg-email", "--utf8",
                                        "--subject", Utf8FromAnsi(request.subject),
                                        "--body",    Utf8FromAnsi(request.body)};
  // Paths are the file system's bytes already.
  for (const net::MailAttachment& attachment : request.attachments) {
    arguments.insert(arguments.end(), {"--attach", attachment.path});
  }
  for (const net::MailAddress& recipient : request.recipients) {
    arguments.push_back(recipient.address);
  }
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
