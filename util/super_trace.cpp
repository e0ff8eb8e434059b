/*
 * Writes scope names and text lines to a trace file, indented by a depth that all objects share.
 * Initialise comes first, as it sets the switch and the path the other calls read. A constructor
 * that writes its scope raises the depth and its destructor lowers it again, so braces pair up
 * when objects end in reverse order of their creation.
 */
#include "util/super_trace.h"

#include "platform/files/followed_links.h"
#include "util/descriptor_io.h"
#include "util/exception.h"
#include "util/file_contents.h"
#include "util/format_text.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdarg>
#include <stdexcept>

using Gantry::internal::Descriptor;
using Gantry::internal::ThrowFileError;

int CSuperTrace::m_bTracing = 0;
std::string CSuperTrace::m_strFilename;
int CSuperTrace::m_nTraceIndent = 0;

namespace {

constexpr int kNewFileMode = 0666;

std::string Indent(int depth) { return std::string(depth > 0 ? depth : 0, '\t'); }

// Appends in place, never through a replacement file: a reader following the trace
// keeps the file it opened.
void Append(const std::string& path, const std::string& lines) {
  Descriptor file(OpenForWriting(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kNewFileMode));
  if (file.Get() < 0) ThrowFileError("open", path, errno);
  // Close is checked as well, since some write errors are reported only then.
  if (!Gantry::internal::WriteAll(file.Get(), lines.data(), lines.size()) || !file.Close()) {
    ThrowFileError("write", path, errno);
  }
}

}  // namespace

void CSuperTrace::Initialise(int tracing, const char* path) {
  m_bTracing = tracing;
  m_strFilename = path != nullptr ? path : "";
  Descriptor file(
      OpenForWriting(m_strFilename, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode));
  if (file.Get() < 0) ThrowFileError("create", m_strFilename, errno);
  if (!file.Close()) ThrowFileError("create", m_strFilename, errno);
}

CSuperTrace::CSuperTrace(const char* scopeName) {
  if (!m_bTracing || scopeName == nullptr) return;
  const std::string indent = Indent(m_nTraceIndent);
  Append(m_strFilename, indent + scopeName + "\r\n" + indent + "{\r\n");
  // Raised only after the write: if Append throws, no destructor runs for this object and nothing
  // would lower the depth again.
  ++m_nTraceIndent;
  openedScope_ = true;
}

CSuperTrace::~CSuperTrace() {
  // Tests the object's own flag, not m_bTracing, so a scope opened before tracing was switched off
  // still lowers the depth.
  if (!openedScope_) return;
  // Lowered before writing, so "}" gets the same number of tabs as its "{".
  --m_nTraceIndent;
  try {
    Append(m_strFilename, Indent(m_nTraceIndent) + "}\r\n");
  } catch (const std::exception&) {
    // A destructor that throws ends the program; the trace loses its closing brace
    // and the depth stays right for the scopes still open.
  }
}

void CSuperTrace::printf(const char* format, ...) {
  if (!m_bTracing) return;
  std::va_list arguments;
  va_start(arguments, format);
  std::string text;
  const bool formatted = Gantry::internal::FormatText(format, arguments, text);
  va_end(arguments);
  if (!formatted) throw std::invalid_argument("text cannot be formatted");
  // Only the start of the text is indented; line breaks inside it get no tabs.
  Append(m_strFilename, Indent(m_nTraceIndent) + text + "\r\n");
}
