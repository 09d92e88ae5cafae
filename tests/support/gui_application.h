// The one QGuiApplication of a test process: canvases need Qt's fonts and
// image formats. Offscreen unless the environment names a platform.
#pragma once

#include <QGuiApplication>

inline void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char arg0[] = "tovik_tests";
  static char* argv[] = {arg0, nullptr};
  new QGuiApplication(argc, argv);
}
