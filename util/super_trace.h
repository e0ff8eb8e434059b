#pragma once
// CSuperTrace, an indented trace of nested scopes in one file for the whole process.
// An object made at the start of a scope writes the scope's name and "{", its
// destruction writes "}", and printf writes lines in between, one tab per depth, each
// line ending "\r\n". Every write opens the file, appends and closes it, so the file is
// whole after each call and others may read it meanwhile.
//
// A file that cannot be written raises Exception, except from the destructor, which
// loses its line instead. Nothing is guarded: tracing from several threads at once
// mixes their lines and depths.

#include <string>

class CSuperTrace {
 public:
  // Switches tracing on or off and empties (or creates) the file either way.
  static void Initialise(int tracing, const char* path);

  // With tracing on and a name: writes the scope's start and goes one level deeper.
  explicit CSuperTrace(const char* scopeName = nullptr);
  ~CSuperTrace();
  CSuperTrace(const CSuperTrace&) = delete;
  CSuperTrace& operator=(const CSuperTrace&) = delete;

  // With tracing on: one line of any length at the current depth.
  static void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  static int m_bTracing;
  static std::string m_strFilename;
  static int m_nTraceIndent;

  bool openedScope_ = false;
};
