#include "platform/files/process_gone.h"

#include <signal.h>

#include <cerrno>

bool ProcessIsGone(pid_t process) {
  // Signal 0 only asks; an id of 0 or below would name a whole group of processes.
  return process > 0 && kill(process, 0) != 0 && errno == ESRCH;
}
