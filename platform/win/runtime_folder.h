#pragma once
// The session folder Qt keeps its sockets and locks in. A session started without one
// (a bare X server, a shell over ssh, a container) makes Qt warn on standard error,
// which reads like a fault of the program; so a program names a private folder of its
// own before it creates its Qt application.

// Sets XDG_RUNTIME_DIR to "lomux-runtime-<user id>" in the temporary folder, made
// owned by the user with mode 0700 as Qt requires, unless the variable is already set.
// A name already taken by another user's folder, a link or a file is not used: the
// variable stays unset and Qt falls back on its own folder.
void UsePrivateRuntimeFolderIfUnset();
