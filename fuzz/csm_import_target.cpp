// A CSM report as the importer reads it into the Return data, each entry handed to a
// writer that only clears it.
#include <string_view>

#include "fuzz/fuzz_targets.h"
#include "fuzz/import_reading.h"
#include "import/csm_importer.h"

int FuzzCsmImport(const std::uint8_t* data, std::size_t size) {
  ImportReading reading(data, size);
  CsmReportReader reader(reading.Data(), reading.Writer());
  ReadImportLines(
      reading.File(), [&reader](std::string_view line, int) { reader.ReadLine(line); },
      [&reader] { reader.AtEnd(); });
  return 0;
}
