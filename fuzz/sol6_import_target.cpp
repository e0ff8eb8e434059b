// A SOL6 Pertax mail-merge file as the importer reads it into the Return data, each
// client row handed to a writer that only clears it.
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "fuzz/import_reading.h"
#include "import/sol6_importer.h"

int FuzzSol6Import(const std::uint8_t* data, std::size_t size) {
  ImportReading reading(data, size);
  ReadImportLines(reading.File(), [&reading](std::string_view line, int lineNumber) {
    ReadSol6Line(reading.Data(), line, lineNumber, reading.Writer());
  });
  return 0;
}
