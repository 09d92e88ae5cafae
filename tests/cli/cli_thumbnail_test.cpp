// tovik-cli thumbnail as a file manager runs it: the paper view at the
// size asked for, bound images drawn, nothing left in the temporary folder,
// the output replaced only by a whole picture, and the exit codes.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/cli/cli_run.h"
#include "tests/support/gui_application.h"

namespace fs = std::filesystem;

namespace {

using clitest::Lines;
using clitest::Result;

bool IsRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool IsGreen(QRgb c) { return qRed(c) < 60 && qGreen(c) > 200 && qBlue(c) < 60; }
bool IsWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

class CliThumbnail : public clitest::CliRun {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  QImage Picture(const std::string& name) const { return QImage(QString::fromStdString(Path(name))); }

  std::string Slurp(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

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

  // Runs tovik-cli as a desktop session without a runtime folder, with the
  // temporary folder and the user's cache in this test's folder.
  Result RunPrivately(const std::string& args) const {
    fs::create_directories(Path("tmp"));
    return Run(args, "env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + Path("tmp") +
                         "' XDG_CACHE_HOME='" + Path("cache") + "'");
  }
};

TEST_F(CliThumbnail, ThePaperViewWithItsLongerSideAtTheSize) {
  const std::string file = Drawing("a.jww");
  // A3 landscape: the height is 297 / 420 of the width.
  const struct {
    const char* options;
    QSize size;
  } sizes[] = {{"", {256, 181}}, {"--size 128", {128, 91}}, {"--size 512", {512, 362}}, {"--size 1024", {1024, 724}}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.options);
    ASSERT_EQ(Run("thumbnail " + file + " " + Path("a.png") + " " + s.options).code, 0);
    const QImage img = Picture("a.png");
    ASSERT_EQ(img.size(), s.size);
    // The square spans 100 / (1.05 x 297) of the height about the centre.
    const int half = s.size.height() * 100 / 312 / 2;
    EXPECT_TRUE(IsRed(img.pixel(s.size.width() / 2, s.size.height() / 2)));
    EXPECT_TRUE(IsRed(img.pixel(s.size.width() / 2 + half * 4 / 5, s.size.height() / 2 - half * 4 / 5)));
    EXPECT_TRUE(IsWhite(img.pixel(s.size.width() / 2, s.size.height() / 2 - half * 6 / 5)));
    EXPECT_TRUE(IsWhite(img.pixel(0, 0)));
  }

  // A figure is as tall as its extents: 10 wide, 40 high.
  TJwsData fig;
  fig.DataDefaultSet();
  fig.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 40);
  fig.AddEntPost();
  ASSERT_TRUE(fig.FileOut(FromFsPath(Path("f.jws")), 700));
  ASSERT_EQ(Run("thumbnail " + Path("f.jws") + " " + Path("f.png")).code, 0);
  EXPECT_EQ(Picture("f.png").size(), QSize(64, 256));
}

TEST_F(CliThumbnail, BoundImagesAreDrawnAndNothingIsLeftBehind) {
  fs::create_directories(Path("src"));
  QImage green(8, 8, QImage::Format_RGB32);
  green.fill(QColor(0, 255, 0));
  ASSERT_TRUE(green.save(QString::fromStdString(Path("src/pic.png"))));
  TJwwData d;
  d.DataDefaultSet();
  d.Enthd.nZumen = 3;
  d.BindImageFolder = FromFsPath(Path("src")) + u"/";
  d.BindImageExr = true;
  d.BindImage = {{u"pic.png", static_cast<int>(fs::file_size(Path("src/pic.png"))), false}};
  // 200 x 100 from its lower left corner: centred on the paper.
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, -100, -50, 100, -50, 3, 3, 0, 0, u"", u"^@BM%temp%pic.png,200,100");
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(FromFsPath(Path("img.jww")), 700));

  const Result r = RunPrivately("thumbnail " + Path("img.jww") + " " + Path("img.png"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const QImage img = Picture("img.png");
  ASSERT_EQ(img.size(), QSize(256, 181));
  EXPECT_TRUE(IsGreen(img.pixel(128, 90)));
  EXPECT_TRUE(IsGreen(img.pixel(128 + 50, 90 + 25)));
  EXPECT_TRUE(IsWhite(img.pixel(128 + 65, 90)));

  // The refused file and the unwritable output leave nothing behind either.
  std::ofstream(Path("text.jww")) << "not a drawing";
  EXPECT_EQ(RunPrivately("thumbnail " + Path("text.jww") + " " + Path("t.png")).code, 1);
  EXPECT_EQ(RunPrivately("thumbnail " + Path("img.jww") + " " + Path("no/such/t.png")).code, 1);
  EXPECT_TRUE(fs::is_empty(Path("tmp")));
  EXPECT_FALSE(fs::exists(Path("cache")));
}

TEST_F(CliThumbnail, UsageErrorsExitWith2AndWriteNothing) {
  const std::string file = Drawing("a.jww");
  const std::string out = Path("out.png");
  // $F the drawing, $O the output.
  const std::string usages[] = {"",
                                "$F",
                                "$F $O extra.png",
                                "--size 256 $F",
                                "$F $O --size",
                                "$F $O --size 0",
                                "$F $O --size 8",
                                "$F $O --size -256",
                                "$F $O --size 2048",
                                "$F $O --size 256px",
                                "$F $O --size 256x256",
                                "$F $O --size 1e3",
                                "$F $O --fit paper"};
  for (std::string args : usages) {
    SCOPED_TRACE(args);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"$F", file}, {"$O", out}}) {
      if (const auto at = args.find(mark); at != std::string::npos) args.replace(at, 2, value);
    }
    const Result r = Run("thumbnail " + args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Lines(r.err).size(), 1u);
    EXPECT_EQ(r.err.rfind("tovik-cli: ", 0), 0u);
    EXPECT_FALSE(fs::exists(out));
  }
  EXPECT_NE(Run("--help").out.find("thumbnail FILE OUT [--size N]"), std::string::npos);
}

TEST_F(CliThumbnail, TheOutputIsReplacedOnlyByAWholePicture) {
  const std::string file = Drawing("a.jww");
  const std::string out = Path("out.png");
  std::ofstream(out) << "previous thumbnail";

  std::ofstream(Path("text.jww")) << "not a drawing";
  const Result notDrawing = Run("thumbnail " + Path("text.jww") + " " + out);
  EXPECT_EQ(notDrawing.code, 1);
  EXPECT_NE(notDrawing.err.find("not a Jw_cad file"), std::string::npos);
  EXPECT_EQ(Run("thumbnail " + Path("missing.jww") + " " + out).code, 1);
  EXPECT_EQ(Slurp("out.png"), "previous thumbnail");

  const Result unwritable = Run("thumbnail " + file + " " + Path("no/such/folder/out.png"));
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_NE(unwritable.err.find("could not be written"), std::string::npos);

  ASSERT_EQ(Run("thumbnail " + file + " " + out + " --size 128").code, 0);
  EXPECT_EQ(Picture("out.png").size(), QSize(128, 91));
  // Only the files this test made: the picture was not written beside it.
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    const std::string n = e.path().filename().string();
    EXPECT_TRUE(n == "a.jww" || n == "text.jww" || n == "out.png" || n == "out" || n == "err") << n;
  }

  // What a cut file held is drawn, and the exit code tells it was cut.
  fs::resize_file(file, fs::file_size(file) - 10);
  const Result cut = Run("thumbnail " + file + " " + out);
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.err.find("completely"), std::string::npos);
  EXPECT_EQ(Picture("out.png").size(), QSize(256, 181));
}

TEST_F(CliThumbnail, CorpusDrawingsOfEveryFormat) {
  TOVIK_REQUIRE_CORPUS();
  const fs::path corpus = testdata::CorpusDir();
  const fs::path jww = corpus / "KEINOS+Jw_cad-for-Mac/JW-CAD.7.11_for_Mac.app/Contents/Resources/drive_c/jww";
  const struct {
    fs::path file;
    QSize size;
  } files[] = {
      {corpus / "jwcad711/made/ref_dim_img_textvar.jww", {256, 181}},  // a bound image, A2
      {jww / "天空率表.jww", {256, 181}},
      {jww / "《図形01》建築１/《図形》樹木/樹木-H04.5.jws", {88, 256}},  // a tall tree
      {corpus / "jwcad711/jwc/木造平面例.jwc", {256, 181}},
      {jww / "《図形01》建築１/DESK.JWK", {256, 204}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file.string());
    ASSERT_TRUE(fs::exists(f.file));
    const Result r = RunPrivately("thumbnail '" + f.file.string() + "' " + Path("c.png"));
    ASSERT_EQ(r.code, 0) << r.err;
    const QImage img = Picture("c.png");
    ASSERT_EQ(img.size(), f.size);
    // Inside the paper frame, which lies within 8 pixels of the edges.
    int inked = 0;
    for (int y = 10; y < img.height() - 10; ++y) {
      for (int x = 10; x < img.width() - 10; ++x) inked += IsWhite(img.pixel(x, y)) ? 0 : 1;
    }
    EXPECT_GT(inked, 200);
  }
  EXPECT_TRUE(fs::is_empty(Path("tmp")));
}

}  // namespace
