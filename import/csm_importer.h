#pragma once
// The importer of CSM ".prn" reports: "INFORMATION REQUEST SCHEDULE"s of many clients
// for one tax year, paged, each client's entries in numbered sections. Every entry is
// written as soon as it is read, under the client found by its reference code.

#include <cstddef>
#include <optional>
#include <string_view>

#include "import/csm_entries.h"
#include "import/import_frame.h"

class CBrelConverterView;
struct ReturnData;

// Asks for the report and imports it for the Return data's tax year; the view's
// database must be open.
void ImportCsm(CBrelConverterView& view);

// The reading of one report into `data`, line by line; each entry read goes to `write`
// (flag 0), which clears the Return data, and `clientEnds` (when given) is called once
// a client's last entry is written, as the next client begins.
class CsmReportReader {
 public:
  CsmReportReader(ReturnData& data, ReturnWriter write, ClientEnd clientEnds = {},
                  ClientDrop clientDropped = {});

  void ReadLine(std::string_view line);
  // A line that cannot be read: its client is skipped whole. What was written of it goes
  // to `clientDropped` (when given), and nothing more of it is written.
  void RefuseLine(std::string_view line);
  // The last client is written unless its entries all were.
  void AtEnd();

 private:
  int& Section();
  void Write();
  void ReadTaxReference(std::string_view line, std::string_view trimmed);
  void ReadClientName(std::string_view trimmed);
  void ReadEntryLine(const CsmLine& line);
  void Remember(std::string_view raw, bool header);
  void WriteEntry();

  ReturnData& data_;
  ReturnWriter write_;
  ClientEnd clientEnds_;
  ClientDrop clientDropped_;
  bool refused_ = false;  // the client being read is skipped
  std::optional<std::size_t> shift_;  // fixed by the first "Tax Ref" line
  int page_ = 1;
  bool named_ = false;  // a name was read on the client's first page
  CsmWindow window_;
  bool continuation_ = false;  // a section went on over a page break
};
