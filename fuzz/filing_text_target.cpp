// The online filing component's text inputs: "Reserved.csv" beside the component, and
// a text read as a box value, as a message or request template file (read, then
// repaired in place), as a message whose tax reference is looked up, and as the
// Gateway's answer to a data request. The input up to its first NUL is
// "Reserved.csv", the rest the text; without a NUL there is no "Reserved.csv".
#include "filing/converter/component_files.h"
#include "filing/converter/filing_error.h"
#include "filing/converter/message_file_repair.h"
#include "filing/converter/reserved_text.h"
#include "filing/gateway/dialog_operations.h"
#include "filing/gateway/set_response.h"
#include "filing/gateway/xml_file.h"
#include "filing/tests/fake_filing_dialog.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"

#include <memory>
#include <string_view>

int FuzzFilingText(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  std::unique_ptr<InputFile> reserved;
  std::string_view text = input;
  if (nul != std::string_view::npos) {
    reserved = std::make_unique<InputFile>(ComponentFolder() + "/Reserved.csv", data, nul);
    text = input.substr(nul + 1);
  }
  const auto* textBytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // The callers catch what a routine passes on; a fault is anything else.
  try {
    EncodeReserved(text);
    EscapedEncoded(text);
    GetUTRFromXML(text);
    const InputFile message(textBytes, text.size());
    GetXMLFromFile(message.Path());
    ReplaceDoublyEncodedCharacters(message.Path());
    GetXMLFromFile(message.Path());
    FakeFilingDialog dialog;
    SetResponseList(dialog, text);
  } catch (const FilingError&) {
  }
  return 0;
}
