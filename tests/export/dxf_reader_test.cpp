// tovik-cli convert as a CAD user meets it: a small drawing of every kind
// of element, read back by ezdxf (real millimetres, layers, Japanese text,
// blocks, dimensions, images beside the DXF), and the command's failures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/export/dxf_check_run.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code;
  std::string err;
};

class DxfConvert : public testing::Test {
 protected:
  testdata::TempFolder dir;

  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

  Result Run(const std::string& args) const {
    const std::string cmd = std::string("'") + TOVIK_CLI + "' convert " + args + " >/dev/null 2>'" + Path("err") + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(Path("err"));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  }

  // An image file of 40 x 20 pixels as far as its header tells.
  void WritePngHeader(const std::string& name) const {
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   40,   0,    0,    0,    20, 8, 2, 0, 0, 0};
    testdata::WriteFileBytes(Path(name), std::string_view(reinterpret_cast<const char*>(png), sizeof png));
  }

  // Group 0 ("1階") at 1:100 with its layer 2 ("壁"), group 1 at 1:50.
  std::string Drawing(const std::string& name) const {
    TJwwData d;
    d.DataDefaultSet();
    d.EntLgrp[0].adScale = 100;
    d.EntLgrp[0].aStrGLayName = u"1階";
    d.EntLay[2].aStrLayName = u"壁";
    d.EntLgrp[1].adScale = 50;
    d.AddEntLine(0, 0, 2, 2, 1, 0, 0, 0, 0, 10, 0);  // 10 mm on paper: 1000 mm
    d.AddEntLine(0, 1, 0, 6, 2, 0, 0, 0, 20, 10, 20);  // dashed, at 1:50: 500 mm
    d.AddEntArc(0, 0, 2, 1, 1, 0, 0x8, 5, 5, 2, 1, 0, 0, 0);  // circle
    d.AddEntArc(0, 0, 2, 1, 1, 0, 0, 5, 5, 3, 1, 0, 90, 0);   // quarter arc
    d.AddEntArc(0, 0, 2, 1, 1, 0, 0x8, 5, 5, 4, 0.5, 0, 0, 30);  // ellipse
    d.AddEntMoji(0, 0, 2, 2, 1, 0, 0, 0, 0, -10, 8, -10, 4, 4, 0, 0, u"ＭＳ ゴシック", u"和室");
    d.AddEntMoji(0, 0, 2, 2, 1, 0, 0, 0, 1, 1, 1, 1, 2, 2, 0, 0, u"ＭＳ ゴシック", u"Printer_Orientation = 0");
    d.AddEntSunpo(0, 0, 2, 1, 1, 0, 0, 0, -20, 30, -20, 2, 1, 0x2002, 0, 0, 10, -19, 18, -19, 2, 2, 0, 0,
                  u"ＭＳ ゴシック", u"3,000");
    d.AddEntSolid(0, 0, 2, 10, 1, 0, 0, 0x0000FF, 20, 0, 25, 0, 25, 5, 20, 5);
    d.AddEntMoji(0, 0, 2, 2, 1, 0, 0, 0, 40, 0, 60, 0, 2, 2, 0, 0, u"ＭＳ ゴシック", u"^@BMimg.png,20,10,0,0,1,30");
    d.AddBlkDef(0, 0, 2, 2, 1, 0, 0, 4, u"扉");
    d.AddBlkLine(0, 0, 0, 2, 2, 1, 0, 0, 0, 0, 5, 0);  // 500 mm in the block
    d.AddBlkDefPost(0);
    d.AddEntBlock(0, 0, 2, 2, 1, 0, 0, 0, 50, 50, 2, 2, 90);
    d.AddEntBlock(0, 0, 2, 2, 1, 0, 0, 0, 70, 50, 1, 1, 0);
    d.AddEntPost();
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name)), 700));
    return Path(name);
  }
};

TEST_F(DxfConvert, ADrawingReadBackByAnotherReader) {
  TOVIK_REQUIRE_EZDXF();
  WritePngHeader("img.png");
  const std::string file = Drawing("plan.jww");
  fs::create_directory(Path("out"));
  const Result r = Run("'" + file + "' '" + Path("out/plan.dxf") + "'");
  ASSERT_EQ(r.code, 0) << r.err;

  const auto records = dxftest::CheckDxf({Path("out/plan.dxf")});
  ASSERT_EQ(records.size(), 1u);
  const dxftest::Record& d = records[0];
  ASSERT_EQ(d.count("problem"), 0u) << d.at("problem");
  EXPECT_EQ(d.at("version"), "AC1024");
  EXPECT_EQ(dxftest::Count(d, "units"), 4);  // millimetres
  EXPECT_EQ(dxftest::Count(d, "errors"), 0) << d.at("problems");
  EXPECT_EQ(dxftest::Count(d, "fixes"), 0) << d.at("problems");
  // Paper millimetres times each group's scale; the block's line 5 mm long,
  // placed at twice and at its size; the dimension line.
  EXPECT_EQ(d.at("line_lengths"), "500.0 500.0 1000.0 1000.0 3000.0");
  EXPECT_EQ(dxftest::Count(d, "CIRCLE"), 1);
  EXPECT_EQ(dxftest::Count(d, "ARC"), 1);
  EXPECT_EQ(dxftest::Count(d, "ELLIPSE"), 1);
  EXPECT_EQ(dxftest::Count(d, "HATCH"), 1);
  EXPECT_EQ(dxftest::Count(d, "IMAGE"), 1);
  // Jw_cad's settings text is not a text of the drawing.
  const auto texts = dxftest::List(d, "texts");
  EXPECT_EQ(texts, (std::vector<std::string>{"和室", "3,000"}));
  // The two placements and the dimension's block.
  EXPECT_EQ(dxftest::Count(d, "inserts"), 3);
  EXPECT_EQ(dxftest::List(d, "blocks"), std::vector<std::string>{"扉"});
  const auto layers = dxftest::List(d, "layers");
  EXPECT_NE(std::find(layers.begin(), layers.end(), "0-2 1階 壁"), layers.end());
  EXPECT_NE(std::find(layers.begin(), layers.end(), "1-0"), layers.end());
  EXPECT_EQ(dxftest::List(d, "flat_layers"), (std::vector<std::string>{"0-2 1階 壁", "1-0"}));
  // The image beside the DXF, named after it.
  EXPECT_EQ(testdata::ReadFileBytes(Path("out/plan_img.png")), testdata::ReadFileBytes(Path("img.png")));
}

TEST_F(DxfConvert, FailuresLeaveNoFileAndKeepTheOldOne) {
  const std::string file = Drawing("plan.jww");
  testdata::WriteFileBytes(Path("junk.jww"), "JwwData. but nothing after it");
  testdata::WriteFileBytes(Path("old.dxf"), "an earlier export");
  fs::create_directory(Path("folder.dxf"));
  struct Case {
    const char* name;
    std::string args;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"not a drawing", "'" + Path("junk.jww") + "' '" + Path("new.dxf") + "'", 1, "not a Jw_cad file"},
      {"not a drawing, over an old export", "'" + Path("junk.jww") + "' '" + Path("old.dxf") + "'", 1,
       "not a Jw_cad file"},
      {"missing input", "'" + Path("none.jww") + "' '" + Path("new.dxf") + "'", 1, "no such file"},
      {"no such folder", "'" + file + "' '" + Path("no/such/a.dxf") + "'", 1, "its folder does not exist"},
      {"a folder", "'" + file + "' '" + Path("folder.dxf") + "'", 1, "it is a folder"},
      {"not a DXF name", "'" + file + "' '" + Path("new.txt") + "'", 2, "OUT must end in .dxf"},
      {"one file only", "'" + file + "'", 2, "convert needs FILE and OUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("new.dxf")));
    EXPECT_FALSE(fs::exists(Path("new.txt")));
  }
  std::ifstream old(Path("old.dxf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()), "an earlier export");
}

}  // namespace
