#pragma once
// Runs a program for a test and collects what it printed.

#include "platform/text/shell_word.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProcessResult {
  int exitCode;
  std::string output;
};

// Runs a shell command line, with standard error joined to standard output.
inline ProcessResult RunCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A path or value as one word of the command line, whatever it holds.
inline std::string Quoted(const std::string& text) { return ShellWord(text); }
