// "IRMarkBoxes.txt" as the IRmark reads it, through the sequential file reader.
#include "filing/converter/filing_error.h"
#include "filing/converter/ir_mark_boxes.h"
#include "filing/converter/routine.h"
#include "filing/converter/sequential_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/input_file.h"

int FuzzIrMarkBoxes(const std::uint8_t* data, std::size_t size) {
  const InputFile input(data, size);
  Routine routine("FuzzIrMarkBoxes");
  try {
    SequentialFile file(input.Path());
    ReadIRMarkBoxes(file, input.Path(), routine);
  } catch (const FilingError&) {
    // A damaged list fails by design; the mark is then not made.
  }
  return 0;
}
