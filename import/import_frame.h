#pragma once
// What the other vendors' importers share: the file chosen in the open-file dialog, two
// runs over its lines (one to count them for the progress bar, one to read them), the
// Return data cleared and a new client-number seed, the bar shown meanwhile, and the
// client set read again afterwards. The view's database must be open.

#include <functional>
#include <string>
#include <string_view>

#include "platform/dao/date_time.h"

class CBrelConverterView;

constexpr char kErrorOpeningFile[] = "error opening file";

// The database writer as an importer calls it: flag 1 stores a whole return of one
// client, 0 one entry; the Return data is cleared afterwards. Gives the writer's result.
using ReturnWriter = std::function<int(int flag)>;

// The tax year of a file that does not name its own.
constexpr int kFileTaxYear = 2000;

// Whether "Importing data from file..." stands beside the progress bar meanwhile.
enum class ImportCaption { Shown, Hidden };

struct ImportFileKind {
  const char* filter;            // for the open-file dialog
  const char* defaultExtension;  // added to a name typed without one
  ImportCaption caption = ImportCaption::Shown;
};

// The Return data's tax year becomes `taxYear`. Each line of the chosen file goes to
// `readLine`, without its CR LF or LF, with the number of lines before it; then `atEnd`
// runs, when given. A file that cannot be opened or read is reported in a message box;
// the lines handled before stay handled.
void ImportFile(CBrelConverterView& view, const ImportFileKind& kind, int taxYear,
                const std::function<void(std::string_view line, int lineNumber)>& readLine,
                const std::function<void()>& atEnd = {});

// The class library's Mid: at most `count` characters of `text` from column `first`;
// fewer, or none, when the text is shorter.
std::string_view Mid(std::string_view text, std::size_t first, std::size_t count);

// The day the text names, without its time; an invalid date when it names none.
void ParseDay(COleDateTime& date, std::string_view text);
