// tovik-cli render as a user runs it: the pictures it writes (size, where
// the elements land, frame, turn, fit, print mode), the vector formats and
// the exit codes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/support/gui_application.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code;
  std::string err;
};

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }
bool IsBlue(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) > 180; }

class CliRender : public testing::Test {
 protected:
  testdata::TempFolder dir;

  static void SetUpTestSuite() { EnsureGuiApplication(); }

  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

  // env: a prefix of the command, such as an env call.
  Result Run(const std::string& args, const std::string& env = "") const {
    const std::string cmd = env + " '" + TOVIK_CLI + "' " + args + " >/dev/null 2>'" + Path("err") + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(Path("err"));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  }

  QImage Picture(const std::string& name) const { return QImage(QString::fromStdString(Path(name))); }

  // An A3 drawing (420 x 297, centred on the origin) holding one red
  // square of 100 x 100 around the origin, in its own colour.
  std::string Drawing(const std::string& name) const {
    TJwwData d;
    d.DataDefaultSet();
    d.Enthd.nZumen = 3;
    d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x0000FF, -50, -50, 50, -50, 50, 50, -50, 50);
    d.AddEntPost();
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name)), 600));
    return Path(name);
  }

  // True when any pixel of the column range [x0, x1] at rows [y0, y1] is
  // the frame's blue.
  static bool BlueIn(const QImage& img, int x0, int x1, int y0, int y1) {
    for (int x = x0; x <= x1; ++x) {
      for (int y = y0; y <= y1; ++y) {
        if (IsBlue(img.pixel(x, y))) return true;
      }
    }
    return false;
  }
};

TEST_F(CliRender, ThePictureAsTheViewShowsItAfterOpening) {
  const std::string file = Drawing("a.jww");
  ASSERT_EQ(Run("render " + file + " " + Path("a.png") + " --size 400x300").code, 0);
  const QImage img = Picture("a.png");
  ASSERT_EQ(img.size(), QSize(400, 300));
  // 300 pixels for 1.05 x 297 units: the square spans about 45 pixels
  // either side of the centre.
  EXPECT_TRUE(IsRed(img.pixel(200, 150)));
  EXPECT_TRUE(IsRed(img.pixel(235, 115)));
  EXPECT_TRUE(IsWhite(img.pixel(200, 90)));
  // The dashed paper frame, 210 units left of the centre.
  EXPECT_TRUE(BlueIn(img, 7, 12, 60, 240));

  ASSERT_EQ(Run("render " + file + " " + Path("b.png") + " --size 400x300 --rotate 45").code, 0);
  const QImage turned = Picture("b.png");
  EXPECT_TRUE(IsRed(turned.pixel(200, 150)));
  EXPECT_TRUE(IsWhite(turned.pixel(235, 115)));  // beyond the diamond's edge
  EXPECT_TRUE(IsRed(turned.pixel(200, 95)));     // its top corner reaches 63 pixels up

  ASSERT_EQ(Run("render " + file + " " + Path("c.png") + " --size 400x300 --fit drawing").code, 0);
  const QImage fitted = Picture("c.png");
  EXPECT_TRUE(IsRed(fitted.pixel(200, 30)));  // 2.7 pixels per unit
  EXPECT_TRUE(IsWhite(fitted.pixel(200, 10)));

  ASSERT_EQ(Run("render " + file + " " + Path("d.png") + " --size 400x300 --mode print").code, 0);
  const QImage printed = Picture("d.png");
  EXPECT_TRUE(IsRed(printed.pixel(200, 150)));
  EXPECT_FALSE(BlueIn(printed, 0, 399, 0, 299));
}

TEST_F(CliRender, DefaultSizeAndTheVectorFormats) {
  const std::string file = Drawing("a.jww");
  // No display and no platform named: the command finds one itself.
  const Result headless =
      Run("render " + file + " " + Path("a.png"), "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY");
  ASSERT_EQ(headless.code, 0);
  EXPECT_EQ(headless.err, "");
  EXPECT_EQ(Picture("a.png").size(), QSize(1920, 1080));

  ASSERT_EQ(Run("render " + file + " " + Path("a.PDF") + " --size 400x300").code, 0);
  std::ifstream pdf(Path("a.PDF"), std::ios::binary);
  const std::string pdfText((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
  EXPECT_EQ(pdfText.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdfText.find("/MediaBox [0 0 300.000000 225.000000]"), std::string::npos);  // 400 x 300 pixels at 96 dpi

  ASSERT_EQ(Run("render " + file + " " + Path("a.svg") + " --size 400x300").code, 0);
  std::ifstream svg(Path("a.svg"));
  const std::string svgText((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(svgText.find("viewBox=\"0 0 400 300\""), std::string::npos);
  EXPECT_NE(svgText.find("#ff0000"), std::string::npos);  // the square's fill
}

TEST_F(CliRender, ExitCodes) {
  const std::string file = Drawing("a.jww");
  const std::string out = Path("out.png");
  // $F the drawing, $O the output.
  const std::string usages[] = {"",
                                "$F",
                                "--size 400x300 $F",
                                "$F $O extra.png",
                                "$F out.bmp",
                                "$F $O --size",
                                "$F $O --size 0x300",
                                "$F $O --size 400",
                                "$F $O --size 400x300x2",
                                "$F $O --size 20000x300",
                                "$F $O --fit window",
                                "$F $O --rotate abc",
                                "$F $O --rotate nan",
                                "$F $O --mode draft",
                                "$F $O --colour red"};
  for (std::string args : usages) {
    SCOPED_TRACE(args);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"$F", file}, {"$O", out}}) {
      if (const auto at = args.find(mark); at != std::string::npos) args.replace(at, 2, value);
    }
    const Result r = Run("render " + args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("tovik-cli: ", 0), 0u);
    EXPECT_FALSE(fs::exists(out));
  }

  std::ofstream(Path("text.jww")) << "not a drawing";
  const Result notDrawing = Run("render " + Path("text.jww") + " " + out);
  EXPECT_EQ(notDrawing.code, 1);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_EQ(Run("render " + Path("missing.jww") + " " + out).code, 1);

  const Result unwritable = Run("render " + file + " " + Path("no/such/folder/out.png"));
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("could not be written"), std::string::npos);

  // What a cut file held is drawn, and the exit code tells it was cut.
  fs::resize_file(file, fs::file_size(file) - 10);
  const Result cut = Run("render " + file + " " + out + " --size 400x300");
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.err.find("completely"), std::string::npos);
  EXPECT_EQ(Picture("out.png").size(), QSize(400, 300));
}

TEST_F(CliRender, CorpusDrawingsOfEveryFormat) {
  TOVIK_REQUIRE_CORPUS();
  const fs::path corpus = testdata::CorpusDir();
  const char* files[] = {
      "jwcad711/zoo/zoo_solids.jww", "jwcad711/made/ref_figure.jws", "jwcad711/jwc/Test1.jwc",
      "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww/《図形01》建築１/DESK.JWK"};
  for (const char* f : files) {
    SCOPED_TRACE(f);
    ASSERT_TRUE(fs::exists(corpus / f));
    ASSERT_EQ(Run("render '" + (corpus / f).string() + "' " + Path("c.png") + " --size 640x480").code, 0);
    const QImage img = Picture("c.png");
    ASSERT_EQ(img.size(), QSize(640, 480));
    int inked = 0;
    for (int y = 0; y < img.height(); y += 2) {
      for (int x = 0; x < img.width(); x += 2) inked += IsWhite(img.pixel(x, y)) ? 0 : 1;
    }
    EXPECT_GT(inked, 200);  // more than the paper frame's dashes
  }
  // zoo_solids: its black quadrilateral at the top left.
  ASSERT_EQ(Run("render '" + (corpus / files[0]).string() + "' " + Path("s.png")).code, 0);
  const QImage solids = Picture("s.png");
  EXPECT_EQ(solids.pixelColor(450, 200), QColor(Qt::black));
}

}  // namespace
