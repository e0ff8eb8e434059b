#pragma once
// Symbolic links on the way to a file about to be written. In a folder that is sticky and
// that others may write, as the system's temporary folder is, anyone may make a link at
// the name another user is about to write, and a write through it would land wherever the
// link points, with the writer's rights. So a link there is followed only when its owner
// is the writer (the effective user) or the folder's owner: the rule the kernel's
// fs.protected_symlinks applies to an open, kept here whatever that setting says. Every
// link on the way counts, a folder's as much as the file's own.

#include <string>
#include <sys/types.h>

// The file `path` names, every link on the way resolved, in `resolved` (`path` itself when
// it holds no link; a name that is not there, and what follows it, kept as given): 0, or
// EACCES when the rule above refuses a link, ELOOP when links go round.
int ResolveLinksForWriting(const std::string& path, std::string& resolved);

// open(2) of `path` under the same rule, the file itself opened without following a link,
// so that one made after the check is not followed either: a descriptor, or -1 with errno.
int OpenForWriting(const std::string& path, int flags, mode_t mode);
