// The backend's tests run in one application: the Qt platform is made once,
// on Qt's offscreen screen unless another is asked for.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/qt/qt_platform.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  ::testing::InitGoogleTest(&argc, argv);
  pm::qt::QtPlatform platform(argc, argv);
  return RUN_ALL_TESTS();
}
