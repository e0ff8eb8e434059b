#include "import/import_frame.h"

#include "app/returndata/converter_view.h"
#include "app/returndata/record_form.h"
#include "import/import_clients.h"
#include "platform/files/regular_file.h"
#include "platform/win/presenter.h"
#include "platform/win/wait_cursor.h"

#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

constexpr int kSeedLimit = 32768;
// A file read as text that is not (UTF-16, say) has a NUL on every line: a few are enough
// to find it by.
constexpr std::size_t kLinesNamed = 5;

// The view writes into the import's clients while it runs, whichever way it ends.
class ImportUnderWay {
 public:
  ImportUnderWay(CBrelConverterView& view, ImportClients& clients) : view_(view) {
    view_.CurrentImport = &clients;
  }
  ~ImportUnderWay() { view_.CurrentImport = nullptr; }
  ImportUnderWay(const ImportUnderWay&) = delete;
  ImportUnderWay& operator=(const ImportUnderWay&) = delete;

 private:
  CBrelConverterView& view_;
};

int CountLines(std::string_view file) {
  int count = 0;
  ImportLines lines(file);
  for (std::string_view line; lines.Next(line);) ++count;
  return count;
}

QProgressBar* ShowProgress(CBrelConverterView& view, ImportCaption caption, int lineCount) {
  auto* bar = qobject_cast<QProgressBar*>(view.GetDlgItem(kImportProgressItem));
  if (caption == ImportCaption::Shown) {
    if (QWidget* label = view.GetDlgItem(kImportingLabelItem)) label->show();
  }
  if (bar != nullptr) {
    bar->show();
    bar->setRange(0, lineCount);
    bar->setValue(0);
  }
  view.UpdateWindow();
  return bar;
}

}  // namespace

bool ImportLines::Next(std::string_view& line) {
  if (rest_.empty()) return false;
  const std::size_t end = rest_.find('\n');
  line = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return true;
}

void ReadImportLines(std::string_view file, const ImportLineReader& readLine,
                     const std::function<void()>& atEnd,
                     const std::function<void(int linesRead)>& lineRead,
                     const std::function<bool()>& stopped) {
  int linesRead = 0;
  ImportLines lines(file);
  for (std::string_view line; lines.Next(line);) {
    readLine(line, linesRead);
    ++linesRead;
    if (lineRead) lineRead(linesRead);
    if (stopped && stopped()) return;
  }
  if (atEnd) atEnd();
}

namespace {

// Imports the lines of `file` and shows the clients stored. A database that cannot even
// be read (held by another program, damaged) ends the import as a failed write does,
// with its message once; the clients before stay whole.
void ImportFileContents(CBrelConverterView& view, const ImportFileKind& kind,
                        std::string_view file, const ImportLineReader& readLine,
                        const std::function<void()>& atEnd,
                        const RefusedLineReader& refuseLine) {
  ImportClients stored;
  std::vector<int> refused;
  // A text file holds no NUL; a stored text that held one would be cut short wherever
  // it is read as a C string.
  const ImportLineReader readTextLine = [&](std::string_view line, int lineNumber) {
    if (line.find('\0') == std::string_view::npos) {
      readLine(line, lineNumber);
      return;
    }
    refused.push_back(lineNumber + 1);
    if (refuseLine) refuseLine(line);
  };
  try {
    // Entries a failed import left behind must not reach the next client.
    view.ClearReturnData();
    CBrelClientSet& clients = *view.DatabaseClientSet;
    if (!clients.IsEOF()) clients.MoveLast();
    QProgressBar* bar = ShowProgress(view, kind.caption, CountLines(file));
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    view.ClientId = std::rand() % kSeedLimit;
    const ImportUnderWay underWay(view, stored);
    ReadImportLines(
        file, readTextLine, atEnd,
        [bar](int linesRead) {
          // Painted now: no event loop runs until the import ends.
          if (bar != nullptr) {
            bar->setValue(linesRead);
            bar->repaint();
          }
        },
        [&stored] { return stored.Failed(); });
    stored.Commit();
  } catch (const CDaoException& error) {
    stored.Fail(error);
  }
  // After a failed import the user has been told that the rest of the file was not read.
  if (!refused.empty() && !stored.Failed()) {
    AfxMessageBox(RefusedLinesMessage(refused).c_str(), MB_OK);
  }
  try {
    view.DatabaseClientSet->Requery();
    view.OnUpdate(nullptr, 0);
  } catch (const CDaoException& error) {
    // After a failed import the user has been told of the database already.
    if (!stored.Failed()) AfxMessageBox(error.Description().c_str(), MB_OK);
  }
}

}  // namespace

std::string RefusedLinesMessage(const std::vector<int>& lineNumbers) {
  if (lineNumbers.size() == 1) {
    return "Line " + std::to_string(lineNumbers.front()) +
           " of the file holds a NUL character, which no text may hold.\r\n"
           "The client of that line was not imported; every other client of the file was.";
  }
  const std::size_t named = std::min(lineNumbers.size(), kLinesNamed);
  std::string lines = "Lines " + std::to_string(lineNumbers.front());
  for (std::size_t i = 1; i < named; ++i) {
    lines += (i + 1 == lineNumbers.size() ? " and " : ", ") + std::to_string(lineNumbers[i]);
  }
  if (named < lineNumbers.size()) {
    lines += " and " + std::to_string(lineNumbers.size() - named) + " more";
  }
  return lines +
         " of the file hold a NUL character, which no text may hold.\r\n"
         "The clients of those lines were not imported; every other client of the file was.";
}

void ImportFile(CBrelConverterView& view, const ImportFileKind& kind, int taxYear,
                const ImportLineReader& readLine, const std::function<void()>& atEnd,
                const RefusedLineReader& refuseLine) {
  FileDialogRequest request;
  request.filter = kind.filter;
  request.defaultExtension = kind.defaultExtension;
  const std::optional<std::string> path = ChooseFileName(request);
  if (!path) return;

  const WaitCursor wait;
  view.UpdateWindow();
  view.ReturnYear = taxYear;
  std::string file;
  if (ReadRegularFile(*path, file, kMaxImportFileBytes) != 0) {
    AfxMessageBox(kErrorOpeningFile, MB_OK);
  } else {
    ImportFileContents(view, kind, file, readLine, atEnd, refuseLine);
  }
  view.HideImportProgress();
}

ReturnWriter ViewWriter(CBrelConverterView& view) {
  return [&view](int flag) { return view.WriteReturnToDatabase(flag); };
}

ClientEnd ViewClientEnd(CBrelConverterView& view) {
  return [&view] {
    if (view.CurrentImport != nullptr) view.CurrentImport->Commit();
  };
}

ClientDrop ViewClientDrop(CBrelConverterView& view) {
  return [&view] {
    if (view.CurrentImport != nullptr) view.CurrentImport->RollBackOpenClient();
  };
}

std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  if (first >= text.size()) return {};
  return text.substr(first, count);
}

void ParseDay(COleDateTime& date, std::string_view text) {
  // An OLE date's time is its fraction, whatever the date's sign.
  if (date.ParseDateTime(text)) date.m_dt = std::trunc(date.m_dt);
}
