// A collection's text form as a tax-form row holds it: loaded with its header. Text
// that loads must store and load again to the same text.
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_targets.h"
#include "import/collection.h"
#include "platform/docview/class_library_exceptions.h"

namespace {

std::string StoredAfterLoading(std::string text) {
  CCollection collection;
  collection.Serialize(text, SerializeDirection::Load, CollectionHeader::With);
  std::string stored;
  collection.Serialize(stored, SerializeDirection::Store, CollectionHeader::With);
  return stored;
}

}  // namespace

int FuzzCollectionText(const std::uint8_t* data, std::size_t size) {
  std::string stored;
  try {
    stored = StoredAfterLoading(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const CArchiveException&) {
    return 0;  // damaged text is refused, not a fault
  }
  if (StoredAfterLoading(stored) != stored) std::abort();
  return 0;
}
