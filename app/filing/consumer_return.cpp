/*
 * Reads one consumer return file into the Return data. The data is reset first, then the engine,
 * the document and its root are obtained in turn, and the walk passes each field to a mapping that
 * writes into the data.
 */
#include "app/filing/consumer_return.h"

#include "app/consumer/document_walk.h"
#include "app/consumer/store_file.h"
#include "app/filing/driver_messages.h"
#include "app/filing/import_log.h"
#include "platform/com/com_ptr.h"
#include "platform/win/presenter.h"

#include <cstdlib>
#include <ctime>
#include <new>

namespace filing {
namespace {

void PrepareForConsumerReturn(ReturnData& data) {
  data.ReturnYear = 2000;
  data.ClearReturnData();
  // Set after ClearReturnData, so that the clearing cannot undo it.
  data.HasPersonal = 1;
  data.ProgressStep = 0;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  data.ClientId = std::rand();
}

}  // namespace

ReadOutcome ReadConsumerReturn(ReturnData& data, const std::string& path) {
  PrepareForConsumerReturn(data);

  // Declared before the document and the root, so it is destroyed after them.
  ComPtr<IOstrelStore> engine;
  if (FAILED(CreateStorageEngine(engine.Out()))) {
    AfxMessageBox(kCannotInitialiseEngine);
    return ReadOutcome::NotRead;
  }
  // A document that gives no root cannot be read either: the user hears so, rather
  // than the road stopping without a word.
  ComPtr<IOstrelDocument> document;
  ComPtr<IOstrelCollection> root;
  if (FAILED(OpenStoreFile(BstrFromAnsi(path).Get(), kOstrelOpenRead, document.Out(), nullptr,
                           engine.Get())) ||
      FAILED(GetRootNode(document.Get(), root.Out()))) {
    AfxMessageBox(kCannotOpenHomeFile);
    return ReadOutcome::NotRead;
  }

  try {
    ImportLog log(path);
    // Set before the walk: after Abandoned it is still 1, though the data may be only partly
    // filled.
    data.HasData = 1;
    consumer::FieldMapping mapping(data, log.Stream());
    int rowFlag = 0;
    consumer::WalkDocumentFields(mapping, root.Get(), 0, rowFlag);
  } catch (const std::bad_alloc&) {
    AfxMessageBox(kOutOfMemory);
    return ReadOutcome::Abandoned;
  }
  return ReadOutcome::Read;
}

}  // namespace filing
