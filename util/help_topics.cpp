/*
 * Opens pages of the application's help file and shows a small modal notice for features not built
 * yet.
 */
#include "util/help_topics.h"

#include "platform/shell/help.h"
#include "platform/win/presenter.h"
#include "platform/win/widget_window.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr char kUnderConstruction[] = "Under Construction";

}  // namespace

void ShowDialogHelp(UINT dialogId) {
  // Id 120 gives the topic "Dialogs\120.htm".
  ShowHelp(("Dialogs\\" + std::to_string(dialogId) + ".htm").c_str());
}

void ShowHelp(const char* topic) {
  ShowHtmlHelpTopic(nullptr, ApplicationHelpFile().c_str(), topic);
}

void ShowUnderConstruction(HWND owner) {
  if (!RunsOwnDialog(kUnderConstruction)) return;
  QWidget* ownerWidget = WidgetFromHandle(owner);
  // The dialog belongs to the top-level window around the owner; an owner without a widget leaves
  // it without a parent.
  QDialog dialog(ownerWidget ? ownerWidget->window() : nullptr);
  dialog.setWindowTitle(QString::fromLatin1(kUnderConstruction));
  // The layout and widgets are children of the dialog, so they go with it when it leaves scope.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QStringLiteral("Sorry!"), &dialog));
  layout->addWidget(new QLabel(
      QStringLiteral(
          "This feature is under construction at present. Please try again with the next version."),
      &dialog));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}
