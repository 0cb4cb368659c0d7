// The reader program: the Qt platform on screen, then the program itself.
#include "platform/qt/qt_platform.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  pm::qt::QtPlatform platform(argc, argv);
  return QuorvelaMain();
}
