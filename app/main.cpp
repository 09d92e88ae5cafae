// tovik: the viewer window. `tovik FILE` opens a drawing on the view page,
// `tovik FOLDER` opens the browser there.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "foundation/paths.h"

namespace {

// Printed by --help, and after the message for an unknown option.
constexpr char kUsage[] =
    "Usage: tovik [FILE | FOLDER]\n"
    "Shows Jw_cad drawings (JWW, JWS, JWC, JWK).\n"
    "  FILE     opens the drawing on the view page, fitted to its paper\n"
    "  FOLDER   opens the file browser in that folder\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "In the view: drag to pan, wheel to zoom, right-drag a box to zoom (to the upper left:\n"
    "zoom out, upper right: the whole drawing, lower left: the whole paper), arrow keys pan,\n"
    "+ and - zoom, Home fits the paper, End fits the drawing.\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> paths;
  bool options = true;
  // "--" ends option parsing, so later arguments starting with '-' are taken as paths, and so is a
  // lone "-".
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (options && std::strcmp(a, "--") == 0) {
      options = false;
    } else if (options && std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (options && std::strcmp(a, "--version") == 0) {
      std::puts("Tovik 2.0.1");
      return 0;
    } else if (options && a[0] == '-' && a[1] != '\0') {
      std::fprintf(stderr, "tovik: unknown option %s\n%s", a, kUsage);
      // Exits with status 2 before any window exists.
      return 2;
    } else {
      paths.push_back(a);
    }
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tovik"));
  QApplication::setApplicationVersion(QStringLiteral("2.0.1"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tovik"));
  TForm1 window;
  window.show();
  // The first path names what to show; a launcher may pass several files.
  if (!paths.empty()) {
    const std::u16string path = FromFsPath(paths.front());
    // The open is queued until the event loop runs, after the window has been shown. The path is
    // captured by value, and window lives until exec returns.
    QTimer::singleShot(0, &window, [&window, path] { window.OpenPath(path); });
  }
  return QApplication::exec();
}
