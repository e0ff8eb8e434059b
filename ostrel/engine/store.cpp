/*
 * Opens a .qvz file in one go: the XML is loaded, turned into a checked tree and wrapped in a
 * document. A malformed file therefore fails here, not at a later call on a node. The two unnamed
 * texts are ignored.
 */
#include "ostrel/engine/store.h"

#include "ostrel/engine/answers.h"
#include "ostrel/engine/document.h"
#include "ostrel/format/qvz_error.h"
#include "ostrel/format/qvz_reader.h"
#include "platform/com/error_info.h"

#include <exception>
#include <memory>

HRESULT Store::OpenFile(BSTR path, BSTR, BSTR, LONG mode, IOstrelDocument** document) {
  if (!document) return E_POINTER;
  *document = nullptr;
  if (mode != kOstrelOpenRead) {
    return ReportError(E_INVALIDARG, kOstrelSource,
                       "open mode " + std::to_string(mode) + ": files are only read (mode 2)");
  }
  // Nothing may leave through the interface as an exception.
  try {
    auto file = std::make_shared<const QvzFile>(ReadQvz(LoadQvzXml(AnsiFromBstr(path))));
    // The mark is known only once the file has been read, so a format error takes precedence.
    if (const auto marked = MarkedResult(file->failures, QvzOperation::Open, "the document")) {
      return *marked;
    }
    *document = new Document(std::move(file));
    // QvzError is caught before its base class, or its own result code would become E_FAIL.
    return S_OK;
  } catch (const QvzError& error) {
    return ReportError(error.Result(), kOstrelSource, error.what());
  } catch (const std::exception& error) {
    return ReportError(E_FAIL, kOstrelSource, error.what());
  }
}
