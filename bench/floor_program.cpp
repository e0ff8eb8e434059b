// The least a Qt Widgets program that shows a window can cost: a main window of the
// filing program's size shown minimised, then closed at once. The filing benchmark
// times the program's IRmark run against this one.

#include <QApplication>
#include <QMainWindow>
#include <QMetaObject>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.resize(596, 431);
  window.showMinimized();
  QMetaObject::invokeMethod(&window, &QMainWindow::close, Qt::QueuedConnection);
  return application.exec();
}
