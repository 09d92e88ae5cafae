// What tovik-cli tells: the changes a save makes, each command's usage, the
// JSON forms, output that never arrived, a file's texts on a terminal and
// bound images that could not be extracted.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using clitest::Lines;
using clitest::Result;

std::string Content(const std::string& path) {
  const std::vector<std::uint8_t> b = testdata::ReadFileBytes(path);
  return {b.begin(), b.end()};
}

class CliMessages : public clitest::CliRun {
 protected:
  // A drawing of one line; extra adds to it before it is written.
  template <class Extra>
  std::string Drawing(const std::string& name, int version, Extra extra) const {
    TJwwData d;
    d.DataDefaultSet();
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10);
    extra(d);
    d.AddEntPost();
    EXPECT_TRUE(d.FileOut(FromFsPath(Path(name)), version));
    return Path(name);
  }
  std::string Drawing(const std::string& name, int version = 700) const {
    return Drawing(name, version, [](TJwwData&) {});
  }
};

TEST_F(CliMessages, SaveTellsEachKindOfChange) {
  // A text with two bytes that are no Shift-JIS, as another program may
  // write them: read as U+FFFD, which Shift-JIS lacks.
  const std::string changed = Drawing("changed.jww", 600, [](TJwwData& d) {
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"ZQZQ text");
  });
  std::string bytes = Content(changed);
  bytes.replace(bytes.find("ZQZQ"), 4, "\xFFQ\xFFQ");
  testdata::WriteFileBytes(changed, bytes);
  struct Case {
    const char* what;
    std::string args;
    std::vector<std::string> lines;
  } cases[] = {
      {"a drawing saved as it is", Drawing("plain.jww") + " " + Path("out.jww"), {}},
      {"every kind of change",
       changed + " " + Path("out.jww"),
       {"tovik-cli: " + Path("out.jww") + ": written as version 700; the input is version 600 (--version 600 keeps it)",
        "tovik-cli: " + Path("out.jww") + ": 2 characters without a Shift-JIS form written as ?"}},
      {"the version kept",
       changed + " " + Path("out.jww") + " --version 600",
       {"tovik-cli: " + Path("out.jww") + ": 2 characters without a Shift-JIS form written as ?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = Run("save " + c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Lines(r.err), c.lines);
    TJwwData back;
    EXPECT_TRUE(back.FileIn(FromFsPath(Path("out.jww"))));
  }
}

// Our writers keep only the definitions a drawing places, so a file with
// others comes from Jw_cad: a kitchen figure that carries three it never
// places.
TEST_F(CliMessages, SaveTellsTheBlockDefinitionsLeftOut) {
  TOVIK_REQUIRE_CORPUS();
  const fs::path figure = testdata::CorpusDir() / "KEINOS+Jw_cad-for-Mac" / "JW-CAD.7.11_for_Mac.app" / "Contents" /
                          "Resources" / "drive_c" / "jww" / "《図形01》建築１" / "17対面キッチン.jws";
  const Result r = Run("save '" + figure.string() + "' " + Path("out.jws"));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find(Path("out.jws") + ": 3 block definitions that nothing places were left out"), std::string::npos)
      << r.err;
}

TEST_F(CliMessages, SaveWritesItsOwnFormatOnlyAndToStandardOutputOnRequest) {
  const std::string in = Drawing("a.jww");
  for (const char* ext : {".jws", ".jwc", ".JWK", ".dxf", ".pdf", ".png", ".svg"}) {
    SCOPED_TRACE(ext);
    const Result r = Run("save " + in + " " + Path(std::string("b") + ext));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("save writes the input's format, JWW"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path(std::string("b") + ext)));
  }
  for (const char* name : {"b.JWW", "b.bak", "b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Run("save " + in + " " + Path(name)).code, 0);
  }
  const Result piped = Run("save " + in + " -");
  EXPECT_EQ(piped.code, 0) << piped.err;
  EXPECT_EQ(piped.out, Content(Path("b.bak")));
}

TEST_F(CliMessages, EachCommandHasItsUsage) {
  for (const char* command : {"info", "stats", "save", "convert"}) {
    for (const char* help : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(command) + " " + help);
      const Result r = Run(std::string(command) + " " + help);
      EXPECT_EQ(r.code, 0);
      EXPECT_EQ(r.out.rfind(std::string("Usage: tovik-cli ") + command + " ", 0), 0u) << r.out;
      EXPECT_EQ(r.err, "");
    }
  }
  // The JSON members are told.
  const std::string stats = Run("stats --help").out;
  for (const char* member : {"extents", "paper", "JSON Lines", "--array", "images_not_extracted"}) {
    EXPECT_NE(stats.find(member), std::string::npos) << member;
  }
  const Result unknown = Run("frobnicate a.jww");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos) << unknown.err;
}

TEST_F(CliMessages, StatsAsOneArray) {
  const std::string a = Drawing("a.jww");
  const Result lines = Run("stats --json " + a + " " + a);
  const Result array = Run("stats --json --array " + a + " " + a);
  ASSERT_EQ(array.code, 0) << array.err;
  const std::vector<std::string> objects = Lines(lines.out);
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(array.out, "[" + objects[0] + "," + objects[1] + "]\n");
}

TEST_F(CliMessages, OutputThatNeverArrivedFails) {
  const std::string a = Drawing("a.jww");
  for (const std::string& args : {"stats --json " + a, "info " + a, std::string("--help")}) {
    SCOPED_TRACE(args);
    const std::string cmd = std::string("'") + TOVIK_CLI + "' " + args + " >/dev/full 2>'" + Path("err") + "'";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(Content(Path("err")).find("standard output: could not be written"), std::string::npos);
  }
}

// A crafted memo that would clear the screen and retitle the window.
// A file whose name holds a C1 control (CSI, in UTF-8) does the same.
TEST_F(CliMessages, InfoEscapesControlCharactersOnATerminal) {
  const std::string file =
      Drawing("\xC2\x9BJ.jww", 700, [](TJwwData& d) { d.Enthd.strMemo = u"memo\x1B]0;owned\x07\x1B[2J"; });
  // script gives the command a terminal and copies what it shows.
  const std::string cmd =
      "script -q -e -c \"'" + std::string(TOVIK_CLI) + "' info '" + file + "'\" /dev/null >'" + Path("shown") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string shown = Content(Path("shown"));
  EXPECT_NE(shown.find("memo\\x1B]0;owned\\x07\\x1B[2J"), std::string::npos) << shown;
  EXPECT_NE(shown.find("ファイル名：" + Path("\\x9BJ.jww")), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\x1B'), std::string::npos);
  EXPECT_EQ(shown.find("\xC2\x9B"), std::string::npos);
  // Into a file the text goes as it is.
  const Result file_out = Run("info " + file);
  EXPECT_NE(file_out.out.find("memo\x1B]0;owned\x07\x1B[2J"), std::string::npos);
}

TEST_F(CliMessages, BoundImagesThatCannotBeExtractedAreNamed) {
  fs::create_directory(dir_.path() / "img");
  testdata::WriteFileBytes(dir_.path() / "img" / "broken.bmp.gz", "not gzip at all");
  const std::string file = Drawing("img.jww", 700, [this](TJwwData& d) {
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"^@BM%temp%broken.bmp,100,50");
    d.BindImageExr = true;
    d.BindImageFolder = FromFsPath(dir_.path() / "img") + u"/";
    d.BindImage = {{u"broken.bmp.gz", 0, false}};
  });
  const std::string message = "bound image broken.bmp.gz was not extracted: it is not gzip or is damaged";
  const Result info = Run("info " + file);
  EXPECT_EQ(info.code, 1);
  EXPECT_NE(info.err.find(message), std::string::npos) << info.err;
  const Result stats = Run("stats --json " + file);
  EXPECT_EQ(stats.code, 1);
  EXPECT_NE(stats.out.find("\"images_not_extracted\":[{\"name\":\"broken.bmp.gz\",\"reason\":\"damaged\"}]"),
            std::string::npos)
      << stats.out;
  EXPECT_NE(stats.err.find(message), std::string::npos) << stats.err;
}

}  // namespace
