// A consumer return as the filing road reads it: the .qvz text opened by the storage
// engine's reader and walked into the Return data by the program's field rules, so
// that names, tax-office lines, dates and amounts arrive as any text or value a file
// can hold.
#include "app/consumer/document_walk.h"
#include "app/returndata/return_data.h"
#include "fuzz/fuzz_targets.h"
#include "ostrel/engine/document.h"
#include "ostrel/format/qvz_error.h"
#include "ostrel/format/qvz_reader.h"
#include "platform/com/com_ptr.h"

#include <memory>
#include <sstream>

int FuzzConsumerFields(const std::uint8_t* data, std::size_t size) {
  XmlDocument xml;
  xml.SetPreserveWhitespace(true);
  if (!xml.LoadUtf8(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::shared_ptr<const QvzFile> file;
  try {
    file = std::make_shared<const QvzFile>(ReadQvz(xml));
  } catch (const QvzError&) {
    return 0;  // the engine refuses to open it
  }
  const auto document = ComPtr<IOstrelDocument>::Attach(new Document(std::move(file)));
  ComPtr<IOstrelCollection> root;
  if (FAILED(document->GetRoot(root.Out()))) return 0;
  // Made once, as large as it is; each road clears it first.
  static ReturnData* const returnData = new ReturnData;
  returnData->ClearReturnData();
  std::ostringstream log;
  consumer::FieldMapping mapping(*returnData, log);
  int rowFlag = 0;
  consumer::WalkDocumentFields(mapping, root.Get(), 0, rowFlag);
  return 0;
}
