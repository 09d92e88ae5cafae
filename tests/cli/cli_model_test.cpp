// tovik-cli stats --json opens files as the viewer does: the model's lists
// after flattening, its extents and paper, with bound images in a folder of
// the run that is gone when it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

class CliModel : public testing::Test {
 protected:
  fs::path Path(const char* name) const { return dir_.path() / name; }

  // Runs tovik-cli with its temporary folder and the user's cache in this
  // test's folder; returns the exit code, stdout in out.
  int Run(const std::string& args, std::string& out) const {
    fs::create_directories(Path("tmp"));
    const std::string cmd = "TMPDIR='" + Path("tmp").string() + "' XDG_CACHE_HOME='" + Path("cache").string() + "' '" +
                            TOVIK_CLI + "' " + args + " >'" + Path("out").string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(Path("out"), std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testdata::TempFolder dir_;
};

// A block holding a 50 mm dimension and a bound image, placed once as
// drawn and once scaled by 2 inside a block turned by 90 degrees.
TEST_F(CliModel, StatsReportTheFlattenedModelExtentsAndPaper) {
  fs::create_directories(Path("src"));
  testdata::WriteFileBytes(Path("src") / "pic.png", "png");
  TJwwData d;
  d.DataDefaultSet();
  d.Enthd.nZumen = 2;
  d.BindImageFolder = FromFsPath(Path("src")) + u"/";
  d.BindImageExr = true;
  d.BindImage = {{u"pic.png", 3, false}};
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"D");
  d.AddBlkSunpo(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 50, 0, 2, 1, 0x0022, 0, 0, 0, 1, 4, 1, 2, 2, 0, 0, u"", u"50mm");
  d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 1, 5, 2, 2, 0, 0, u"", u"^@BM%temp%pic.png,10,5");
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"N");
  d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 2, 0);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 200, 0, 1, 1, 90);
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(FromFsPath(Path("a.jww")), 700));

  std::string out;
  ASSERT_EQ(Run("stats --json '" + Path("a.jww").string() + "'", out), 0);
  // Two instances of the definition, each its dimension line, value text
  // and image reference; the paper is A2 around the origin.
  EXPECT_NE(out.find("\"model\":{\"lines\":2,\"arcs\":0,\"points\":0,\"texts\":4,\"solids\":0}"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\"paper\":[594,420,0,0]"), std::string::npos) << out;
  // Nothing is left behind, and the viewer's folder is not touched.
  EXPECT_TRUE(fs::is_empty(Path("tmp")));
  EXPECT_FALSE(fs::exists(Path("cache")));
}

TEST_F(CliModel, AFigurePaperIsItsExtents) {
  TJwsData d;
  d.DataDefaultSet();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, -10, 5, 30, 25);
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(FromFsPath(Path("f.jws")), 700));
  std::string out;
  ASSERT_EQ(Run("stats --json '" + Path("f.jws").string() + "'", out), 0);
  EXPECT_NE(out.find("\"extents\":[-10,5,30,25],\"paper\":[40,20,10,15]"), std::string::npos) << out;
}

}  // namespace
