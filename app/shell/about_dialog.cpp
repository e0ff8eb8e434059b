/*
 * Builds a small modal dialog from a fixed table of notices, one wrapped label apiece above an OK
 * button, and returns when the user closes it.
 */
#include "app/shell/about_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The last two literals have no comma between them and join into one notice, so four labels are
// made.
constexpr const char* kNoticeLines[] = {
    "Fendrake Lomux Version 5",
    "Copyright (C) Morvex Works. All rights reserved.",
    "The tax forms are reproduced with the permission of the Inland Revenue.",
    "Morvex Works accepts no liability for the figures you file with this program; "
    "check your return before you send it.",
};

}  // namespace

void ShowAboutDialog() {
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("About Fendrake Lomux"));
  auto* layout = new QVBoxLayout(&dialog);
  for (const char* line : kNoticeLines) {
    auto* label = new QLabel(QString::fromLatin1(line));
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
}
