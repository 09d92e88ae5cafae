// The real tovik executable: its command line, and under Xvfb a corpus
// drawing opened from the command line, then dragged and zoomed with the
// mouse, looked at on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct Ran {
  int status = -1;
  std::string out;
};

// Runs a shell command line, with its standard error in the output.
Ran Shell(const std::string& command) {
  Ran r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(TovikCommandLine, HelpVersionAndUnknownOptions) {
  const Ran help = Shell(std::string(TOVIK_EXE) + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tovik"), std::string::npos);
  const Ran version = Shell(std::string(TOVIK_EXE) + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "Tovik 2.0.1\n");
  const Ran unknown = Shell(std::string(TOVIK_EXE) + " --frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.out.find("unknown option --frobnicate"), std::string::npos);
  EXPECT_NE(unknown.out.find("Usage: tovik"), std::string::npos);
}

// The share of pixels of a part of a screenshot that are not white.
double Ink(const QImage& shot, const QRect& part) {
  int ink = 0, all = 0;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x, ++all) ink += (shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  return all == 0 ? 0 : static_cast<double>(ink) / all;
}

int Differing(const QImage& a, const QImage& b, const QRect& part) {
  int n = 0;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

TEST(TovikUnderXvfb, ShowsTheDrawingAndFollowsTheMouse) {
  TOVIK_REQUIRE_CORPUS();
  const fs::path drawing =
      testdata::CorpusDir() / "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/木造平面例.jww";
  ASSERT_TRUE(fs::exists(drawing));
  testdata::TempFolder out;
  const Ran r = Shell("xvfb-run -a -s '-screen 0 1024x768x24' " + std::string(DRIVE_WINDOW) + " " +
                      Quoted(out.path()) + " " + TOVIK_EXE + " " + Quoted(drawing));
  ASSERT_EQ(r.status, 0) << r.out;
  int x = 0, y = 0, w = 0, h = 0;
  std::ifstream(out.path() / "geometry.txt") >> x >> y >> w >> h;
  ASSERT_GT(w, 300);
  ASSERT_GT(h, 200);
  const QImage open(QString::fromStdString((out.path() / "open.png").string()));
  const QImage drag(QString::fromStdString((out.path() / "drag.png").string()));
  const QImage wheel(QString::fromStdString((out.path() / "wheel.png").string()));
  ASSERT_FALSE(open.isNull() || drag.isNull() || wheel.isNull());

  // The drawing area: below the tabs and mode buttons, above the layer
  // strip and the status bar.
  const QRect view(x + 4, y + 75, w - 8, h - 75 - 90);
  // The paper is fitted in the middle: the plan shows there, the margins
  // left and right of the paper are background.
  const QRect middle(view.center().x() - view.width() / 8, view.center().y() - view.height() / 4, view.width() / 4,
                     view.height() / 2);
  const QRect margin(view.left() + 4, view.top() + 10, view.width() / 10, view.height() - 20);
  EXPECT_GT(Ink(open, middle), 0.02);
  EXPECT_EQ(Ink(open, margin), 0);
  // The drag moved the picture, the wheel zoomed it.
  EXPECT_GT(Differing(open, drag, view), view.width() * view.height() / 100);
  EXPECT_GT(Differing(drag, wheel, view), view.width() * view.height() / 100);
}

}  // namespace
