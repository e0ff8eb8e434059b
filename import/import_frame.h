#pragma once
// What the other vendors' importers share: the file chosen in the open-file dialog, read
// whole and taken line by line twice (once to count the lines for the progress bar, once
// to read them), the Return data cleared and a new client-number seed, the bar shown
// meanwhile, and the client set read again afterwards. The view's database must be open.
// The reading run itself needs no view, so that it can be driven on its own.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/date_time.h"

class CBrelConverterView;

constexpr char kErrorOpeningFile[] = "error opening file";

// Far more than any vendor's export holds; a larger file is refused before it is read.
inline constexpr std::size_t kMaxImportFileBytes = std::size_t{64} << 20;

// The tax year of a file that does not name its own.
constexpr int kFileTaxYear = 2000;

// Whether "Importing data from file..." stands beside the progress bar meanwhile.
enum class ImportCaption { Shown, Hidden };

struct ImportFileKind {
  const char* filter;            // for the open-file dialog
  const char* defaultExtension;  // added to a name typed without one
  ImportCaption caption = ImportCaption::Shown;
};

// The database writer as an importer calls it: flag 1 stores a whole return of one
// client, 0 one entry; the Return data is cleared afterwards. Gives the writer's result.
using ReturnWriter = std::function<int(int flag)>;

// A line without its CR LF or LF, with the number of lines before it.
using ImportLineReader = std::function<void(std::string_view line, int lineNumber)>;

// An importer's answer to a line that it is not given because the line holds a NUL byte,
// which no text holds: the client the line falls in is skipped whole. Without one the
// line alone is passed over, which is the whole client where a client is one line.
using RefusedLineReader = std::function<void(std::string_view line)>;

// What the user reads of the lines (counted from 1) refused for a NUL byte.
std::string RefusedLinesMessage(const std::vector<int>& lineNumbers);

// The lines of an import file's bytes in turn, without their CR LF or LF; a last line
// without an end counts, an empty file has none.
class ImportLines {
 public:
  explicit ImportLines(std::string_view file) : rest_(file) {}
  bool Next(std::string_view& line);

 private:
  std::string_view rest_;
};

// The reading run over a file's bytes: each line to `readLine`, then `lineRead` (when
// given) with the number of lines read so far; at the end `atEnd`, when given. Once
// `stopped` (when given) answers true after a line, the run ends there, without `atEnd`.
void ReadImportLines(std::string_view file, const ImportLineReader& readLine,
                     const std::function<void()>& atEnd = {},
                     const std::function<void(int linesRead)>& lineRead = {},
                     const std::function<bool()>& stopped = {});

// The reading run over the chosen file, inside the frame, for the tax year `taxYear`. A
// file that cannot be opened or read, or is too large, is reported in a message box
// before any line is handled. Each client is stored in a transaction of its own
// (import/import_clients.h); the last is committed after `atEnd`, and a failure of the
// database ends the reading. Lines holding a NUL byte go to `refuseLine` instead of
// `readLine`, and are named to the user once the reading ends.
void ImportFile(CBrelConverterView& view, const ImportFileKind& kind, int taxYear,
                const ImportLineReader& readLine, const std::function<void()>& atEnd = {},
                const RefusedLineReader& refuseLine = {});

// The importers' writer: the view's.
ReturnWriter ViewWriter(CBrelConverterView& view);

// Where the entries of one client end, for an importer that writes a client in several
// calls with the flag 0.
using ClientEnd = std::function<void()>;

// The view's: the client of the import under way is committed.
ClientEnd ViewClientEnd(CBrelConverterView& view);

// For an importer that drops a client part-written: what was written of it is rolled back.
using ClientDrop = std::function<void()>;

// The view's: the client of the import under way is rolled back; the import goes on.
ClientDrop ViewClientDrop(CBrelConverterView& view);

// The class library's Mid: at most `count` characters of `text` from column `first`;
// fewer, or none, when the text is shorter.
std::string_view Mid(std::string_view text, std::size_t first, std::size_t count);

// The day the text names, without its time; an invalid date when it names none.
void ParseDay(COleDateTime& date, std::string_view text);
