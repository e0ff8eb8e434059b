#include "import/import_frame.h"

#include "app/returndata/converter_view.h"
#include "app/returndata/record_form.h"
#include "platform/win/presenter.h"
#include "platform/win/wait_cursor.h"

#include <QProgressBar>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>

namespace {

constexpr int kSeedLimit = 32768;

struct FileUnreadable {};

// The next line without its CR LF or LF; false at the end of the file.
bool ReadLine(std::ifstream& file, std::string& line) {
  if (!std::getline(file, line)) {
    if (file.bad()) throw FileUnreadable{};
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

int CountLines(std::ifstream& file) {
  int count = 0;
  for (std::string line; ReadLine(file, line);) ++count;
  return count;
}

void Rewind(std::ifstream& file) {
  file.clear();
  if (!file.seekg(0)) throw FileUnreadable{};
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

void ImportFile(CBrelConverterView& view, const ImportFileKind& kind, int taxYear,
                const std::function<void(std::string_view line, int lineNumber)>& readLine,
                const std::function<void()>& atEnd) {
  FileDialogRequest request;
  request.filter = kind.filter;
  request.defaultExtension = kind.defaultExtension;
  const std::optional<std::string> path = ChooseFileName(request);
  if (!path) return;

  const WaitCursor wait;
  view.UpdateWindow();
  view.ReturnYear = taxYear;
  try {
    std::ifstream file(*path, std::ios::binary);
    if (!file) throw FileUnreadable{};
    const int lineCount = CountLines(file);
    Rewind(file);

    // Entries a failed import left behind must not reach the next client.
    view.ClearReturnData();
    CBrelClientSet& clients = *view.DatabaseClientSet;
    if (!clients.IsEOF()) clients.MoveLast();
    QProgressBar* bar = ShowProgress(view, kind.caption, lineCount);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    view.ClientId = std::rand() % kSeedLimit;

    int linesRead = 0;
    for (std::string line; ReadLine(file, line);) {
      readLine(line, linesRead);
      ++linesRead;
      // Painted now: no event loop runs until the import ends.
      if (bar != nullptr) {
        bar->setValue(linesRead);
        bar->repaint();
      }
    }
    if (atEnd) atEnd();
  } catch (const FileUnreadable&) {
    AfxMessageBox(kErrorOpeningFile, MB_OK);
  }
  view.HideImportProgress();
  view.DatabaseClientSet->Requery();
  view.OnUpdate(nullptr, 0);
}

std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  if (first >= text.size()) return {};
  return text.substr(first, count);
}

void ParseDay(COleDateTime& date, std::string_view text) {
  // An OLE date's time is its fraction, whatever the date's sign.
  if (date.ParseDateTime(text)) date.m_dt = std::trunc(date.m_dt);
}
