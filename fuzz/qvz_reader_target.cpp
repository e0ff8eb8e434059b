// A .qvz file as the engine opens it: loaded as XML, then checked against the format.
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"
#include "ostrel/format/qvz_error.h"
#include "ostrel/format/qvz_reader.h"

int FuzzQvzReader(const std::uint8_t* data, std::size_t size) {
  const InputFile file(data, size);
  try {
    ReadQvz(LoadQvzXml(file.Path()));
  } catch (const QvzError&) {
    // A file the format refuses is an answer, not a fault.
  }
  return 0;
}
