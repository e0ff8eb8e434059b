// A ProTax file as the importer reads it into the Return data, without a database.
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "fuzz/import_reading.h"
#include "import/protax_importer.h"

int FuzzProTaxImport(const std::uint8_t* data, std::size_t size) {
  ImportReading reading(data, size);
  ReadImportLines(reading.File(), [&reading](std::string_view line, int) {
    ReadProTaxLine(reading.Data(), line);
  });
  return 0;
}
