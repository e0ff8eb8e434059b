#pragma once
// Stands in for the desktop's handler of local files while it lives: every file asked
// to be opened is kept, and nothing is opened. A target that uses it builds with AUTOMOC.

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

class RecordingDesktop final : public QObject {
  Q_OBJECT

 public:
  RecordingDesktop() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~RecordingDesktop() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  std::vector<QUrl> opened;

 public Q_SLOTS:
  void Open(const QUrl& url) { opened.push_back(url); }
};
