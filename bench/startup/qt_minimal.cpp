// The yardstick for the reader's start-up time: the smallest Qt Widgets
// program that shows a main window with a menu bar, measured the same way
// (scripts/measure.sh waits for its window to be mapped).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Minimal");
  window.menuBar()->addMenu("&File");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
