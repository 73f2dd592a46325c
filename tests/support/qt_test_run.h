// The body of every test program's main: Qt's offscreen platform and SDL's dummy audio unless the
// environment chose others, a Qt application, then GoogleTest. `prepare` runs once the application
// exists.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace morvast::testing {

template <typename Prepare>
int RunQtTests(int argc, char** argv, Prepare prepare) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  prepare();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace morvast::testing
