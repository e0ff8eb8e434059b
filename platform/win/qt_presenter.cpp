/*
 * Turns each request into a modal Qt dialog built on the stack, runs it to its end, and translates
 * the outcome back into the caller's terms. Button ids pass through one table in both directions,
 * message texts and titles through the single-byte conversion, and folders and chosen files
 * through the path conversion. Nothing is kept between calls. A dialog's parent is the top-level
 * widget behind the request's owner handle, and a dialog that is not accepted comes back as no
 * path or false.
 */
#include "platform/win/qt_presenter.h"

#include "platform/shell/help.h"
#include "platform/win/message_box_style.h"
#include "platform/win/qt_text.h"
#include "platform/win/widget_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct ButtonMapping {
  int button;
  QMessageBox::StandardButton standard;
};
// Read in both directions, so an id and a Qt button each stand in one row only. A new kind of
// button needs a row here: without it StandardOf gives NoButton and the box cannot show it.
constexpr ButtonMapping kButtonMappings[] = {{IDOK, QMessageBox::Ok},
                                             {IDCANCEL, QMessageBox::Cancel},
                                             {IDYES, QMessageBox::Yes},
                                             {IDNO, QMessageBox::No}};

QMessageBox::StandardButton StandardOf(int button) {
  for (const ButtonMapping& mapping : kButtonMappings) {
    if (mapping.button == button) return mapping.standard;
  }
  return QMessageBox::NoButton;
}

int ButtonOf(QMessageBox::StandardButton standard) {
  for (const ButtonMapping& mapping : kButtonMappings) {
    if (mapping.standard == standard) return mapping.button;
  }
  // A Qt button outside the table counts as a cancel.
  return IDCANCEL;
}

QMessageBox::Icon QtIconOf(UINT type) {
  // The type also carries the buttons and the default button, so the icon bits are taken out
  // before they are compared.
  switch (IconOf(type)) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// F1 opens the box's topic of the application's help; the box stays open.
class HelpfulMessageBox final : public QMessageBox {
 public:
  HelpfulMessageBox(const MessageBoxRequest& request, QWidget* parent)
      : QMessageBox(parent), owner_(request.owner), helpContext_(request.helpContext) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Without a topic F1 goes on to Qt like any other key. With one, returning here keeps the key
    // from the base class.
    if (event->key() == Qt::Key_F1 && helpContext_ != 0) {
      WinHelpA(owner_, ApplicationHelpFile().c_str(), HELP_CONTEXT, helpContext_);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  HWND owner_;
  DWORD helpContext_;
};

// The dialog is attached to the whole window, even when the handle names a child inside it. A
// handle without a widget gives null, and the dialog then has no parent.
QWidget* OwnerWidget(HWND owner) {
  QWidget* widget = WidgetFromHandle(owner);
  return widget ? widget->window() : nullptr;
}

// "Returns (*.qvz)|*.qvz|All files|*.*||" becomes "Returns (*.qvz);;All files (*.*)":
// Qt reads the patterns from the parentheses, so they are written there afresh.
QString QtFilterOf(const std::string& filter) {
  const QStringList parts = QStringFromAnsi(filter).split(u'|');
  static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList filters;
  // The example splits into six parts; the last two are empty and end the list. A last part
  // without a partner is dropped, and an empty filter, which splits into a single part, gives an
  // empty result.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
    QString name = parts[i];
    // Only parentheses at the very end are cut, so "Returns (*.qvz)" becomes "Returns" while a
    // name with parentheses in the middle keeps them.
    name.remove(kTrailingPatterns);
    QString patterns = parts[i + 1];
    // Qt separates patterns by spaces: "*.qvz;*.bak" becomes "*.qvz *.bak".
    patterns.replace(u';', u' ');
    filters << name + QStringLiteral(" (") + patterns + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

int QtPresenter::ShowMessageBox(const MessageBoxRequest& request) {
  HelpfulMessageBox box(request, OwnerWidget(request.owner));
  box.setIcon(QtIconOf(request.type));
  box.setWindowTitle(QStringFromAnsi(request.caption));
  box.setText(QStringFromAnsi(request.text));
  // The buttons must be added before the default is set, because Qt looks the default up among the
  // buttons the box already has.
  for (int button : ButtonsOf(request.type)) box.addButton(StandardOf(button));
  box.setDefaultButton(StandardOf(DefaultButtonOf(request.type)));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // A box that ends without a clicked button counts as cancelled, even if it has no Cancel button.
  return clicked ? ButtonOf(box.standardButton(clicked)) : IDCANCEL;
}

std::optional<std::string> QtPresenter::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog(OwnerWidget(request.owner), QStringFromAnsi(request.title),
                     QStringFromPath(request.initialFolder), QtFilterOf(request.filter));
  const bool open = request.mode == FileDialogMode::Open;
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Opening accepts only a file that exists; saving must also accept a new name.
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  QString extension = QStringFromAnsi(request.defaultExtension);
  // The extension may be given as "qvz" or ".qvz".
  if (extension.startsWith(u'.')) extension.remove(0, 1);
  dialog.setDefaultSuffix(extension);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().constFirst());
}

std::optional<std::string> QtPresenter::ChooseFolder(const FolderDialogRequest& request) {
  const std::string& start = request.initialFolder.empty() ? request.rootFolder : request.initialFolder;
  QFileDialog dialog(OwnerWidget(request.owner), QStringFromAnsi(request.title), QStringFromPath(start));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return PathFromQString(dialog.selectedFiles().constFirst());
}

bool QtPresenter::ChoosePrinter(PrintDialogRequest& request) {
  QPrintDialog dialog(request.printer, OwnerWidget(request.owner));
  // This must come before the options: setMinMax also switches the page range on, which would undo
  // a pageNumbers of false set earlier.
  dialog.setMinMax(request.minPage, request.maxPage);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.pageNumbers);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selection);
  dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
  // The dialog works on the caller's own printer, so the choices are found there and only the
  // confirmation is returned.
  return dialog.exec() == QDialog::Accepted;
}

void QtPresenter::Beep(UINT /*type*/) { QApplication::beep(); }
