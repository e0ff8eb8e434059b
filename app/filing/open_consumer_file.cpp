/*
 * Lets the user pick a return file and passes its path to ImportForFiling as an online filing run;
 * a cancelled dialog ends the road before the view is touched.
 */
#include "app/filing/open_consumer_file.h"

#include "app/filing/filing_road.h"
#include "app/returndata/converter_view.h"
#include "platform/win/presenter.h"
#include "platform/win/qt_text.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStandardPaths>

#include <filesystem>

namespace filing {
namespace {

constexpr char kConsumerFileFilter[] = "Morvex Fendrake file (*.qvz)|*.qvz|All Files (*.*)|*.*||";

// Empty when the user has no documents folder.
std::string DocumentsFolder() {
  const std::string folder =
      PathFromQString(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  // The error_code overload answers false for a path it cannot check instead of throwing, so the
  // dialog still opens.
  std::error_code error;
  return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder : std::string();
}

// Qt stacks override cursors, so each one set needs exactly one restore: a copy would restore
// twice. The destructor also restores when the import throws.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void OpenConsumerFile(CBrelConverterView& view) {
  FileDialogRequest request;
  request.filter = kConsumerFileFilter;
  request.defaultExtension = "qvz";
  request.initialFolder = DocumentsFolder();
  const std::optional<std::string> path = ChooseFileName(request);
  if (!path) return;

  const WaitCursor wait;
  view.UpdateWindow();
  ImportForFiling(view, *path, FilingRun::FileOnline);
}

}  // namespace filing
