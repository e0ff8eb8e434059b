// Writes the words it was started with, each followed by a NUL, to the file named by
// ARGUMENT_ECHO_FILE, for the tests of starting programs.

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const char* path = std::getenv("ARGUMENT_ECHO_FILE");
  if (path == nullptr) return 2;
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return 2;
  for (int i = 1; i < argc; ++i) std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, file);
  return std::fclose(file) == 0 ? 0 : 2;
}
