#pragma once
// The trace files of a filing session: what was sent to the Gateway and what came
// back, one file each, written into the trace folder of this thread while it is set.
// Each write replaces the file with the text and a CR LF, in the code page of our
// texts. Failures are reported under "WriteTraceFile" and leave the former file as it
// was.

#include <string>
#include <string_view>

// The folder of a file path, up to and including its last "/"; a path that already
// ends in "/" stays; an empty text, or one without "/", gives no folder and so no
// tracing.
void SetTraceFolder(std::string_view path);
const std::string& TraceFolder();

// The name followed by ".XML".
void WriteTraceXML(std::string_view name, std::string_view text);
void WriteTraceFile(std::string_view fileName, std::string_view text);
