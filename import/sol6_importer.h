#pragma once
// The importer of SOL6 Pertax mail-merge ".rtf" files: a table of clients, one row a
// line, each client written as soon as its row is read. The RTF is not parsed.

#include "import/import_frame.h"

#include <string_view>

class CBrelConverterView;
struct ReturnData;

// Asks for the file and imports it; the view's database must be open.
void ImportSol6MailMerge(CBrelConverterView& view);

// One line of the file, with the number of lines before it, read into `data`; a client
// row read goes to `write` (flag 1), which clears it.
void ReadSol6Line(ReturnData& data, std::string_view line, int lineNumber,
                  const ReturnWriter& write);
