// tovik-cli as a user runs it: exit codes, the summary lines, the JSON
// statistics and saving with bound images.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using clitest::Lines;
using clitest::Result;

// Each test runs tovik-cli through CliRun, from its own fresh folder, and Path names files in that
// folder.
class Cli : public clitest::CliRun {
 protected:
  // A drawing of 2 lines, 1 text and a block placed twice.
  std::string Drawing(const std::string& name, int ver = 600) const {
    TJwwData d;
    d.DataDefaultSet();
    // Paper 3 is what info reports as 用紙サイズ A3, with the range 0,0 to 420,297, and what stats
    // reports as the paper [420,297,0,0].
    d.Enthd.nZumen = 3;
    // Definition B holds a single line from 0,0 to 1,1, so each placement of it adds one line to
    // the flattened model: 2 free lines plus 2 placed ones give the model's 4.
    d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
    d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 2);
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"F", u"text");
    d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
    // This second placement sits 5 to the right, so its line reaches x 6; with the free line to
    // 2,2 the extents come to [0,0,6,2].
    d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 5, 0, 1, 1, 0);
    d.AddEntPost();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void.
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name)), ver));
    return Path(name);
  }
};

// Each case must fail before any work: exit code 2, one line on stderr and nothing at all on
// stdout.
TEST_F(Cli, UsageErrorsExitWith2AndOneLine) {
  const std::string file = Drawing("a.jww");
  // Versions 229 and 701 are refused here, while 351, 600 and 700 are accepted in the other tests.
  const std::vector<std::string> usages = {"", "frobnicate", "info", "stats " + file, "stats --json", "stats --json --x " + file,
                                 "save " + file, "save " + file + " b c", "save " + file + " " + Path("b.jww") + " --version",
                                 "save " + file + " " + Path("b.jww") + " --version six",
                                 "save " + file + " " + Path("b.jww") + " --version 229",
                                 "save " + file + " " + Path("b.jww") + " --version 701"};
  for (const std::string& args : usages) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Lines(r.err).size(), 1u);
    EXPECT_TRUE(r.out.empty());
  }
  // None of the refused saves may have created the output, including the ones that named b.jww
  // correctly.
  EXPECT_FALSE(fs::exists(Path("b.jww")));
  EXPECT_EQ(Run("--version").out, "Tovik 2.0.1\n");
  EXPECT_EQ(Run("--help").code, 0);
}

TEST_F(Cli, InfoPrintsTheFileLinesThenTheSummary) {
  const std::string file = Drawing("a.jww");
  const Result r = Run("info '" + file + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  // Checks the count first, so the fixed indexes below stay in range.
  ASSERT_GT(lines.size(), 30u);
  EXPECT_EQ(lines[0], "ファイル名：" + file);
  EXPECT_EQ(lines[1], "ファイルサイズ：" + std::to_string(fs::file_size(file)));
  // Date and time come from the file's modification time, so only their form is checked.
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("ファイル日付：\\d{4}/\\d{2}/\\d{2}")));
  EXPECT_TRUE(std::regex_match(lines[3], std::regex("ファイル時間：\\d{2}:\\d{2}:\\d{2}")));
  EXPECT_EQ(lines[4], "-");
  EXPECT_EQ(lines[5], "タイプ　　　　：Jw_cad図面データ");
  EXPECT_EQ(lines[8], "用紙サイズ　　：A3");
  EXPECT_EQ(lines[9], "用紙範囲　　　：0，0 ～ 420，297");
  // 2 lines, 1 text and 2 block placements make the total of 5.
  EXPECT_EQ(lines.back(), "　　　　合計：5");
}

// A .jws figure has no paper, so info reports the range its entities cover, here the one line from
// 0,0 to 30,20.
TEST_F(Cli, InfoOfFiguresUsesTheirExtents) {
  TJwsData d;
  d.DataDefaultSet();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 30, 20);
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(FromFsPath(Path("f.jws")), 600));
  const Result r = Run("info " + Path("f.jws"));
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Lines(r.out)[7], "図形範囲　　　：0，0 ～ 30，20");
}

TEST_F(Cli, FilesThatAreNotReadCompletelyExitWith1) {
  const std::string file = Drawing("a.jww");
  // Dropping the last 10 bytes leaves a file that starts correctly but ends early.
  fs::resize_file(file, fs::file_size(file) - 10);
  std::ofstream(Path("text.jww")) << "not a drawing";
  const Result cut = Run("info " + file);
  EXPECT_EQ(cut.code, 1);
  EXPECT_NE(cut.out.find("タイプ"), std::string::npos);  // what was read is shown
  EXPECT_NE(cut.err.find("completely"), std::string::npos);
  // The text file gives only its four file lines before the separator, and the drawing after it is
  // still shown in full; the exit code still reports the failure.
  const Result other = Run("info " + Path("text.jww") + " " + Drawing("b.jww"));
  EXPECT_EQ(other.code, 1);
  EXPECT_EQ(Lines(other.out)[4], "-");
  EXPECT_EQ(Lines(other.out)[5], "ファイル名：" + Path("b.jww"));
  const Result missing = Run("info " + Path("missing.jww"));
  EXPECT_EQ(missing.code, 1);
  // A file that cannot be opened adds no lines to stdout.
  EXPECT_TRUE(missing.out.empty());
  const Result stats = Run("stats --json " + file);
  EXPECT_EQ(stats.code, 1);
  EXPECT_NE(stats.out.find("\"read_ok\":false"), std::string::npos);
}

// A file cut short says where reading stopped, in bytes grouped by
// thousands, and the same in every command; stats --json gives the number.
TEST_F(Cli, ACutFileSaysWhereReadingStopped) {
  // Halving the file makes reading stop well inside the data, and the size check makes sure the
  // byte counts are large enough to need a thousands separator.
  const std::string file = Drawing("cut.jww");
  fs::resize_file(file, fs::file_size(file) / 2);
  const std::uintmax_t size = fs::file_size(file);
  ASSERT_GT(size, 1000u);
  // The library's own reader supplies the expected stop offset, so every command must report the
  // same byte as the library.
  TJwwData d;
  ASSERT_FALSE(d.FileIn(FromFsPath(file)));
  ASSERT_TRUE(d.ReadStoppedAt.has_value());
  const std::size_t at = *d.ReadStoppedAt;

  // Group 1 is the path, groups 2 and 3 are the stop byte and the file size, and group 4 is
  // whatever a command adds after them.
  const std::regex message(
      "tovik-cli: (.*): the file could not be read completely \\(stopped at byte ([0-9,]+) of ([0-9,]+)\\)(.*)");
  // Accepts only correct grouping without leading zeros, for example "12,345", which becomes
  // 12345.
  const auto number = [](std::string grouped) {
    EXPECT_TRUE(std::regex_match(grouped, std::regex("[1-9][0-9]{0,2}(,[0-9]{3})*|0"))) << grouped;
    std::erase(grouped, ',');
    return std::stoull(grouped);
  };
  const struct {
    std::string args;
    std::string after;
  } commands[] = {
      {"info " + file, ""},
      {"stats --json " + file, ""},
      {"convert " + file + " " + Path("out.dxf"), ""},
      {"save " + file + " " + Path("out.jww"), "; nothing was written"},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.args);
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, 1);
    std::smatch m;
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    ASSERT_TRUE(std::regex_match(lines[0], m, message)) << r.err;
    EXPECT_EQ(m[1], file);
    EXPECT_EQ(number(m[2]), at);
    EXPECT_EQ(number(m[3]), size);
    EXPECT_EQ(m[4], c.after);
  }
  // In JSON the offset is a plain number placed between read_ok and document.
  EXPECT_NE(Run("stats --json " + file).out.find("\"read_ok\":false,\"read_stopped_at\":" + std::to_string(at) +
                                                 ",\"document\":"),
            std::string::npos);
}

TEST_F(Cli, StatsPrintsOneJsonObjectPerFile) {
  const std::string a = Drawing("a.jww");
  // One file is missing, so the exit code is 1, but both files still get their own line.
  const Result r = Run("stats --json " + a + " " + Path("none.jww"));
  EXPECT_EQ(r.code, 1);
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "{\"file\":\"" + a +
                          "\",\"format\":\"JWW\",\"version\":600,\"read_ok\":true,\"document\":{\"lines\":2,\"arcs\":0,"
                          "\"points\":0,\"texts\":1,\"dimensions\":0,\"solids\":0,\"blocks\":2,\"block_defs\":1,"
                          "\"images\":0},\"model\":{\"lines\":4,\"arcs\":0,\"points\":0,\"texts\":1,\"solids\":0},"
                          "\"extents\":[0,0,6,2],\"paper\":[420,297,0,0]}");
  // An unreadable file keeps every key, each set to null, so every line of output has the same
  // shape.
  EXPECT_EQ(lines[1], "{\"file\":\"" + Path("none.jww") +
                          "\",\"format\":null,\"version\":null,\"read_ok\":false,\"document\":null,\"model\":null,"
                          "\"extents\":null,\"paper\":null}");
}

// A figure whose definition places itself twice shows the rest and says
// so; a drawing whose blocks place more than a file of its size may shows
// what the bound admits and says so too.
TEST_F(Cli, BlockPlacementsLeftOutAreReported) {
  TJwsData cycle;
  cycle.DataDefaultSet();
  cycle.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"S");
  cycle.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  // Both placements in definition S name S itself; the model keeps the free line and S's own line,
  // and reports the two cut placements.
  cycle.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0.5, 0.5, 0);
  cycle.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0.5, 0.5, 0);
  cycle.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 30, 20);
  cycle.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  cycle.AddEntPost();
  ASSERT_TRUE(cycle.FileOut(FromFsPath(Path("cycle.jws")), 700));
  // 20 definitions each placing the next twice, the last holding a line:
  // half a million lines from 40 placements.
  TJwwData grow;
  grow.DataDefaultSet();
  for (int i = 0; i < 20; ++i) grow.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"G");
  for (int i = 0; i + 1 < 20; ++i) {
    // Definition i places definition i+1 twice, so the line in definition 19 is reached 2^19 =
    // 524288 times from the single top placement.
    grow.AddBlkBlock(i, 0, 0, 0, 1, 1, 0, 0, i + 1, 0, 0, 1, 1, 0);
    grow.AddBlkBlock(i, 0, 0, 0, 1, 1, 0, 0, i + 1, 1, 0, 1, 1, 0);
  }
  grow.AddBlkLine(19, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  grow.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  grow.AddEntPost();
  ASSERT_TRUE(grow.FileOut(FromFsPath(Path("grow.jww")), 700));

  const Result info = Run("info " + Path("cycle.jws"));
  EXPECT_EQ(info.code, 1);
  EXPECT_NE(info.out.find("タイプ"), std::string::npos);
  EXPECT_NE(info.err.find("places itself"), std::string::npos) << info.err;
  const Result stats = Run("stats --json " + Path("cycle.jws") + " " + Path("grow.jww"));
  EXPECT_EQ(stats.code, 1);
  const auto lines = Lines(stats.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"read_ok\":true"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"model\":{\"lines\":2,"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"block_cycles_cut\":2}"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"block_limit_reached\":true}"), std::string::npos) << lines[1];
  // The grow drawing has no cycle, and its object has no block_cycles_cut member.
  EXPECT_EQ(lines[1].find("block_cycles_cut"), std::string::npos) << lines[1];
  EXPECT_NE(stats.err.find("places itself"), std::string::npos) << stats.err;
  EXPECT_NE(stats.err.find("left out"), std::string::npos) << stats.err;
}

TEST_F(Cli, SaveWritesTheRequestedVersion) {
  const std::string a = Drawing("a.jww", 700);
  // A drawing written as version 700 is saved down to 351; reading it back shows the lines and
  // block placements survived.
  ASSERT_EQ(Run("save " + a + " " + Path("b.jww") + " --version 351").code, 0);
  TJwwData b;
  ASSERT_TRUE(b.FileIn(FromFsPath(Path("b.jww"))));
  EXPECT_EQ(b.Enthd.jwVer, 351);
  EXPECT_EQ(b.EntLineN(), 2);
  EXPECT_EQ(b.EntBlockTreeN(), 2);
  // Without --version the output is 700 again, not the input's 351.
  ASSERT_EQ(Run("save " + Path("b.jww") + " " + Path("c.jww")).code, 0);
  TJwwData c;
  ASSERT_TRUE(c.FileIn(FromFsPath(Path("c.jww"))));
  EXPECT_EQ(c.Enthd.jwVer, 700);

  const Result bad = Run("save " + a + " " + Path("no/such/dir.jww"));
  EXPECT_EQ(bad.code, 1);
  // A truncated input must not lead save to create an output file.
  fs::resize_file(a, fs::file_size(a) - 10);
  EXPECT_EQ(Run("save " + a + " " + Path("d.jww")).code, 1);
  EXPECT_FALSE(fs::exists(Path("d.jww")));
}

TEST_F(Cli, SaveKeepsBoundImagesAndRemovesItsTemporaryFolder) {
  fs::create_directory(dir_.path() / "img");
  // The image folder holds a file that the drawing binds under this name.
  std::ofstream(dir_.path() / "img" / "pic.bmp.gz", std::ios::binary) << "gzipped picture bytes";
  TJwwData d;
  d.DataDefaultSet();
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"^@BM%temp%pic.bmp,100,50");
  d.BindImageExr = true;
  d.BindImageFolder = FromFsPath(dir_.path() / "img") + u"/";
  d.BindImage = {{u"pic.bmp.gz", 0, false}};
  d.AddEntPost();
  ASSERT_TRUE(d.FileOut(FromFsPath(Path("img.jww")), 700));

  // Counts the save command's folders in the system temporary directory; comparing counts taken
  // before and after ignores folders that were already there.
  const auto leftovers = [] {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path())) {
      n += e.path().filename().string().starts_with("tovik-save-") ? 1 : 0;
    }
    return n;
  };
  const std::size_t before = leftovers();
  ASSERT_EQ(Run("save " + Path("img.jww") + " " + Path("out.jww")).code, 0);
  EXPECT_EQ(leftovers(), before);
  TJwwData out;
  // Set before reading, as it was when the drawing was written, so the bound images are read back
  // too.
  out.BindImageExr = true;
  ASSERT_TRUE(out.FileIn(FromFsPath(Path("out.jww"))));
  ASSERT_EQ(out.BindImageN(), 1);
  EXPECT_EQ(out.BindImage[0].Fname, u"pic.bmp.gz");
  // 21 is the length of "gzipped picture bytes", so the image's stored size came through
  // unchanged.
  EXPECT_EQ(out.BindImage[0].Fsize, 21);
}

}  // namespace
