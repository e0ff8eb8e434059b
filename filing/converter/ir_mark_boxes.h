#pragma once
// The boxes that make up the IRmark and their factors, as "IRMarkBoxes.txt" beside the
// component lists them. The file is items separated by commas or line ends; an item
// may stand in double quotes to hold a comma. An item holding "=" switches the form to
// the text after its first "="; any other item is a box, and the item after it is that
// box's factor:
//
//   FORM=SA100
//   F250,1
//   F251,0.5

#include "platform/dao/currency.h"

#include <cstddef>
#include <string>
#include <vector>

class Routine;
class SequentialFile;

inline constexpr char kIRMarkBoxesFile[] = "IRMarkBoxes.txt";
inline constexpr std::size_t kMostIRMarkBoxes = 200;

struct IrMarkBox {
  std::string form;
  std::string box;
  COleCurrency factor;  // rounded to four decimals
};

// The pairs of the file at `path`, read from where `file` stands, in their order. A box
// at the end without a factor is left out. Fails "Subscript out of range" past
// kMostIRMarkBoxes pairs, and "Type mismatch" for a factor that is not a number, so
// that a damaged list never makes a mark quietly.
std::vector<IrMarkBox> ReadIRMarkBoxes(SequentialFile& file, const std::string& path,
                                       Routine& routine);
