// tovik-cli on the DOS-era formats: summaries, statistics and saving of JWC
// drawings and JWK figures made by our own writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "foundation/paths.h"
#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using clitest::Lines;
using clitest::Result;

// The fixture writes test files with the program's own JWC and JWK writers under Path(), then runs
// the command line on them through Run.
class CliJwc : public clitest::CliRun {
 protected:
  // An A3 drawing: 2 lines, 1 arc, 1 text, 1 point, 2 virtual points.
  std::string Drawing(const std::string& name) const {
    TJwcData d;
    d.DataDefaultSet();
    // A paper size of 3 is A3, which shows as paper [420,297] in stats and as 0，0 ～ 420，297 in
    // info.
    d.Enthd.psize = 3;
    d.Enthd.comment1 = u"メモ";
    // A scale of 50 appears in info as its inverse: 1/50 = 0.02000.
    d.EntLgrp[0].scale = 50;
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 10, 10);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 10, 10, 0);
    d.AddEntArc(0, 0, 1, 1, 0, 5, 5, 3, 1, 0, 360, 0);
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 5, 0, u"text");
    d.AddEntTen(0, 0, 1, 0, 1, 1);
    d.AddEntVten(0, 0, 2, 2);
    // These are the two virtual points. The model counts them as points: 1 point + 2 virtual
    // points = 3.
    d.AddEntVten(0, 0, 3, 3);
    d.AddEntPost();
    // EXPECT lets the helper still return the path if the write fails, and the test then fails on
    // reading the file.
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name))));
    return Path(name);
  }

  // A figure of scale 100 spanning 50 x 20 units.
  std::string Figure(const std::string& name) const {
    TJwkData d;
    d.DataDefaultSet();
    // Scale 100 turns the 50 x 20 span into extents of 0.5 x 0.2 and an info scale of 0.01000.
    d.Enthd.scale = 100;
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 50, 0);
    d.AddEntTen(0, 0, 1, 0, 50, 20);
    d.AddEntPost();
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name))));
    return Path(name);
  }
};

}  // namespace

TEST_F(CliJwc, StatsCountsTheDosFormats) {
  const std::string c = Drawing("a.jwc");
  const std::string k = Figure("b.jwk");
  // Two files give one JSON line each, in the order of the arguments.
  const Result r = Run("stats --json " + c + " " + k);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  // The paper array's last two values are half of its first two: 420 / 2 = 210 and 297 / 2 =
  // 148.5.
  EXPECT_EQ(lines[0], "{\"file\":\"" + c +
                          "\",\"format\":\"JWC\",\"version\":0,\"read_ok\":true,\"document\":{\"lines\":2,\"arcs\":1,"
                          "\"points\":1,\"texts\":1,\"virtual_points\":2,\"dimensions\":0,\"solids\":0,\"blocks\":0,"
                          "\"block_defs\":0,\"images\":0},\"model\":{\"lines\":2,\"arcs\":1,\"points\":3,\"texts\":1,"
                          "\"solids\":0},\"extents\":[0,0,10,10],\"paper\":[420,297,210,148.5]}");
  EXPECT_EQ(lines[1], "{\"file\":\"" + k +
                          "\",\"format\":\"JWK\",\"version\":0,\"read_ok\":true,\"document\":{\"lines\":1,\"arcs\":0,"
                          "\"points\":1,\"texts\":0,\"virtual_points\":0,\"dimensions\":0,\"solids\":0,\"blocks\":0,"
                          "\"block_defs\":0,\"images\":0},\"model\":{\"lines\":1,\"arcs\":0,\"points\":1,\"texts\":0,"
                          "\"solids\":0},\"extents\":[0,0,0.5,0.2],\"paper\":[0.5,0.2,0.25,0.1]}");
}

TEST_F(CliJwc, InfoShowsTheSummaries) {
  const Result c = Run("info " + Drawing("a.jwc"));
  ASSERT_EQ(c.code, 0) << c.err;
  const auto cl = Lines(c.out);
  // Five lines come before the summary, and the JWC summary has 26 lines. The JWK figure below has
  // 9.
  ASSERT_EQ(cl.size(), 5u + 26);
  EXPECT_EQ(cl[5], "タイプ　　　：JW_CAD(DOS版)図面データ");
  EXPECT_EQ(cl[6], "図面メモ　　：メモ");
  EXPECT_EQ(cl[9], "用紙範囲　　：0，0 ～ 420，297");
  EXPECT_EQ(cl[10], "レイヤグループ[0] 縮尺：0.02000");
  EXPECT_EQ(cl[30], "　仮想点の数：2");

  const Result k = Run("info " + Figure("b.jwk"));
  ASSERT_EQ(k.code, 0) << k.err;
  const auto kl = Lines(k.out);
  ASSERT_EQ(kl.size(), 5u + 9);
  EXPECT_EQ(kl[5], "タイプ　　　：JW_CAD(DOS版)図形データ");
  EXPECT_EQ(kl[8], "図形範囲　　：0，0 ～ 0.5，0.2");
  EXPECT_EQ(kl[9], "縮尺値　　　：0.01000");
}

TEST_F(CliJwc, SaveWritesTheSameFormat) {
  // The signature decides the format, not the name.
  const std::string a = Drawing("drawing.jwk");
  ASSERT_EQ(Run("save " + a + " " + Path("copy.jwc")).code, 0);
  TJwcData c;
  ASSERT_TRUE(c.FileIn(FromFsPath(Path("copy.jwc"))));
  EXPECT_EQ(c.lineN(), 2);
  EXPECT_EQ(c.Enthd.vtenCount, 2);
  EXPECT_EQ(c.EntMoji[0].s, u"text");

  ASSERT_EQ(Run("save " + Figure("b.jwk") + " " + Path("copy.jwk")).code, 0);
  TJwkData k;
  ASSERT_TRUE(k.FileIn(FromFsPath(Path("copy.jwk"))));
  EXPECT_EQ(k.tenN(), 1);

  // --version does not apply to this format: the run exits with 2 and writes no output file.
  EXPECT_EQ(Run("save " + a + " " + Path("v.jwc") + " --version 700").code, 2);
  EXPECT_FALSE(fs::exists(Path("v.jwc")));
}

TEST_F(CliJwc, IncompleteFilesExitWith1) {
  const std::string a = Drawing("a.jwc");
  // Cutting one byte off the end makes the file incomplete.
  fs::resize_file(a, fs::file_size(a) - 1);
  const Result info = Run("info " + a);
  EXPECT_EQ(info.code, 1);
  EXPECT_NE(info.out.find("JW_CAD(DOS版)図面データ"), std::string::npos);  // what was read is shown
  EXPECT_NE(Run("stats --json " + a).out.find("\"read_ok\":false"), std::string::npos);
  // A save of an incomplete input fails with 1 and leaves no output.
  EXPECT_EQ(Run("save " + a + " " + Path("b.jwc")).code, 1);
  EXPECT_FALSE(fs::exists(Path("b.jwc")));
}
