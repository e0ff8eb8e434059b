/*
 * Reads a file whole through the scripting file objects, repairs its escaped references and
 * converts the result. Both functions work on one Routine, so a failure while reading is reported
 * at the step it had reached.
 */
#include "filing/gateway/xml_file.h"

#include "filing/converter/filing_error.h"
#include "filing/converter/reserved_text.h"
#include "filing/converter/routine.h"
#include "filing/converter/text_rules.h"
#include "platform/shell/file_system_object.h"
#include "platform/shell/script_error.h"
#include "platform/text/encoding.h"

namespace {

std::string ReadWholeFile(const std::string& path, Routine& routine) {
  try {
    routine.Step("create scripting object");
    const FileSystemObject files;
    routine.Step("open " + QuoteText(path));
    TextStream stream = files.OpenTextFile(path);
    routine.Step("read " + QuoteText(path));
    std::string text = stream.ReadAll();
    routine.Step("close " + QuoteText(path));
    stream.Close();
    return text;
  } catch (const ScriptError& failure) {
    // Keeps the number and text of the scripting failure, under the component's own source.
    throw FilingError(failure.number, kComponentSource, failure.what());
  }
}

}  // namespace

std::string GetXMLFromFile(const std::string& path) {
  Routine routine("GetXMLFromFile");
  try {
    std::string text = ReadWholeFile(path, routine);
    routine.Step("EncodeXML");
    // The repair is given the UTF-8 text, before the conversion; no result leaves the text as
    // read.
    if (std::optional<std::string> repaired = EscapedEncoded(text)) text = std::move(*repaired);
    routine.Step("finish");
    return AnsiFromUtf8(text);
  } catch (...) {
    routine.ReportFailure();
    return {};
  }
}
