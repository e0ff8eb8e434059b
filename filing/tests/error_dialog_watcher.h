#pragma once
// Answers the error dialog for a test: while a watcher lives, every frmError shown is
// read (its caption, headline and support message) and closed with OK.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

struct ShownError {
  std::string caption;
  std::string headline;
  std::string support;  // lines joined by "\n"
};

class ErrorDialogWatcher {
 public:
  ErrorDialogWatcher() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerDialog(); });
    timer_.start(1);
  }

  const std::vector<ShownError>& Shown() const { return shown_; }
  std::vector<std::string> Supports() const {
    std::vector<std::string> supports;
    for (const ShownError& error : shown_) supports.push_back(error.support);
    return supports;
  }

 private:
  void AnswerDialog() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->objectName() != QStringLiteral("frmError")) return;
    ShownError shown;
    shown.caption = dialog->windowTitle().toStdString();
    shown.headline = dialog->findChild<QLabel*>("m_oShortMessage")->text().toStdString();
    dialog->findChild<QCheckBox*>("m_oChkSupport")->setChecked(true);
    shown.support =
        dialog->findChild<QPlainTextEdit*>("m_oSupportMessage")->toPlainText().toStdString();
    shown_.push_back(shown);
    dialog->findChild<QPushButton*>("m_oBtnOK")->click();
  }

  QTimer timer_;
  std::vector<ShownError> shown_;
};
