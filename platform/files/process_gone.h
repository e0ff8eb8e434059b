#pragma once
// Whether the process that left files behind has ended, for the removal of what a killed
// process leaves: its id is in the names of its temporary files and folders.

#include <sys/types.h>

// True only when no process of this id runs. One this process may not signal (another
// user's) counts as running; so does a process that was later given the same id: what
// the ended one left waits until that one ends too.
bool ProcessIsGone(pid_t process);
