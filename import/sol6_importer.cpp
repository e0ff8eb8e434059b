/*
 * Reads clients from the table rows of an RTF text by searching for a few control words.
 * ReadSol6Line skips the heading lines, ReadRow clears the client and splits the line into cells,
 * and StoreCell puts each cell into its field by position. The name cell sets HasData, on which
 * the writer is called for that client before the next line is read.
 */
#include "import/sol6_importer.h"

#include "app/returndata/converter_view.h"
#include "import/import_frame.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr ImportFileKind kSol6File = {
    "SOL6 Pertax Mailmerge RTF file (*.rtf)|*.rtf|All Files (*.*)|*.*||", "rtf"};

constexpr int kHeaderLines = 3;
constexpr std::string_view kCellEnd = "\\cell ";
constexpr std::string_view kRowEnd = "\\row ";
constexpr std::string_view kLineEnd = "\\par ";

// The values are cell positions counted from 0. Cell 4 has no name and is ignored by StoreCell.
enum Cell { NameCell, AddressCell, IntroCell, SignOffCell, NICell = 5, ReferenceCell };

// The address cell's lines, each ended by "\par ", joined with CR LF. Text after the
// last one is its last line: dropping it would lose that line.
std::string Address(std::string_view cell) {
  std::string address;
  std::size_t start = 0;
  for (std::size_t end; (end = cell.find(kLineEnd, start)) != std::string_view::npos;
       start = end + kLineEnd.size()) {
    // A start of 0 means the first line, which needs no break before it. "1 High St\par Leeds\par
    // " gives "1 High St", CR LF, "Leeds" and no break at the end.
    if (start != 0) address += "\r\n";
    address += cell.substr(start, end - start);
  }
  if (start != 0 && start < cell.size()) address += "\r\n";
  address += cell.substr(start);
  return address;
}

void StoreCell(ReturnData& data, int index, std::string_view cell) {
  CBrelClientSet& client = data.ClientRow;
  switch (index) {
    case NameCell:
      client.SplitClientName(std::string(cell));
      data.HasData = 1;
      break;
    case AddressCell:
      client.ADDRESS = Address(cell);
      break;
    case IntroCell:
      client.INFORMALINTRO = cell;
      break;
    case SignOffCell:
      client.INFORMALSIGNOFF = cell;
      break;
    case NICell:
      client.NI = cell;
      // "AB 12 34 56 C" is kept as "AB123456C".
      std::erase(client.NI, ' ');
      break;
    case ReferenceCell:
      client.REFCODE = cell;
      break;
    default:
      break;
  }
}

void ReadRow(ReturnData& data, std::string_view line) {
  // Cells missing from this row would otherwise keep the previous client's values.
  data.ClientRow.ClearFields();
  data.TaxFormRow.ClearFields();
  std::size_t start = 0;
  int index = 0;
  for (std::size_t end; (end = line.find(kCellEnd, start)) != std::string_view::npos;
       start = end + kCellEnd.size(), ++index) {
    std::string_view cell = line.substr(start, end - start);
    // Drops everything from a row end onwards; without one, npos keeps the whole cell.
    cell = cell.substr(0, cell.find(kRowEnd));
    StoreCell(data, index, cell);
  }
}

}  // namespace

void ReadSol6Line(ReturnData& data, std::string_view line, int lineNumber,
                  const ReturnWriter& write) {
  if (lineNumber < kHeaderLines) return;
  if (!line.starts_with("\\pard") && !line.starts_with('}')) ReadRow(data, line);
  if (data.HasData) write(1);
}

void ImportSol6MailMerge(CBrelConverterView& view) {
  const ReturnWriter write = ViewWriter(view);
  // A client is one line: a line refused for a NUL, passed over, is its client skipped.
  ImportFile(view, kSol6File, kFileTaxYear,
             [&view, &write](std::string_view line, int lineNumber) {
               ReadSol6Line(view, line, lineNumber, write);
             });
}
