#pragma once
// One offscreen Qt application for a whole test program; register it once per program
// with testing::AddGlobalTestEnvironment.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class QtApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform-tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    application_.reset();
  }

 private:
  std::unique_ptr<QApplication> application_;
};

// Runs what the event loop has waiting, widgets deleted later included.
inline void ProcessPendingEvents() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
