#include "fuzz/import_reading.h"

namespace {

// One for the whole run: it is large, and made once as the view makes it.
ReturnData& SharedReturnData() {
  static ReturnData* const data = new ReturnData;
  return *data;
}

// What the importers fill, cleared as ClearReturnData clears it. The other rows, which
// only the consumer mapping fills, stay clear; clearing them for each input as well
// would take most of a run's time.
void ClearImported(ReturnData& data) {
  data.HasData = 0;
  data.ClientRow.ClearFields();
  data.TaxFormRow.ClearFields();
  data.PendingEntries.Clear();
}

}  // namespace

ImportReading::ImportReading(const std::uint8_t* data, std::size_t size)
    : file_(reinterpret_cast<const char*>(data), size), data_(SharedReturnData()) {
  ClearImported(data_);
  writer_ = [&read = data_](int) {
    ClearImported(read);
    return 0;
  };
}
