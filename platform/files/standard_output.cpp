#include "platform/files/standard_output.h"

#include <ext/stdio_sync_filebuf.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// The reason of the first write to standard output that failed; 0 while none has.
int firstFailure = 0;

void NoteFailure(int error) {
  if (firstFailure == 0) firstFailure = error;
}

// All of the bytes, or as many as went before a failure, which is noted; the C library
// takes a short count as a failed write.
ssize_t WriteOut(void*, const char* bytes, size_t size) {
  size_t written = 0;
  while (written < size) {
    const ssize_t done = write(STDOUT_FILENO, bytes + written, size - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      NoteFailure(done < 0 ? errno : EIO);
      break;
    }
    written += static_cast<size_t>(done);
  }
  return static_cast<ssize_t>(written);
}

bool AllWritten() { return firstFailure == 0 && !std::ferror(stdout) && !std::cout.bad(); }

}  // namespace

void TakeOverStandardOutput() {
  if (isatty(STDOUT_FILENO)) return;
  std::fflush(stdout);
  const cookie_io_functions_t writing{nullptr, WriteOut, nullptr, nullptr};
  FILE* checked = fopencookie(nullptr, "w", writing);
  // Without it the C library's stream stays, and only a failure still pending is told why.
  if (checked == nullptr) return;
  stdout = checked;
  // Never destroyed: std::cout is flushed through it while the program exits.
  static auto* const coutBuffer = new __gnu_cxx::stdio_sync_filebuf<char>(stdout);
  std::cout.rdbuf(coutBuffer);
}

bool FlushStandardOutput() {
  std::cout.flush();
  if (std::fflush(stdout) != 0) NoteFailure(errno);
  return AllWritten();
}

int CloseStandardOutput(const char* program, int status) {
  FlushStandardOutput();
  // Some file systems report a lost write only when the file closes. A program started
  // with no standard output that printed nothing has lost nothing.
  if (close(STDOUT_FILENO) != 0 && errno != EBADF) NoteFailure(errno);
  if (AllWritten()) return status;
  std::fprintf(stderr, "%s: cannot write the output: %s\n", program,
               std::strerror(firstFailure != 0 ? firstFailure : EIO));
  return status != 0 ? status : 1;
}
