// tovik-cli render to a PDF of the paper: one page of the paper's size, the
// drawing on it at its scale (measured on the page as a ruler would), texts
// as text with their fonts embedded, and outputs that cannot be written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/pdf_probe.h"
#include "tests/support/scale_drawing.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct Result {
  int code;
  std::string err;
};

class CliPaperPdf : public testing::Test {
 protected:
  testdata::TempFolder dir;

  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

  Result Run(const std::string& args) const {
    const std::string cmd = std::string("'") + TOVIK_CLI + "' render " + args + " >/dev/null 2>'" + Path("err") + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(Path("err"));
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
  }

  // The scale drawing (tests/support/scale_drawing.h) as name.
  std::string Drawing(const std::string& name) const {
    EXPECT_TRUE(WriteScaleDrawing(Path(name)));
    return Path(name);
  }
};

TEST_F(CliPaperPdf, ThePaperAtItsScale) {
  TOVIK_REQUIRE_POPPLER();
  const std::string file = Drawing("a.jww");
  for (const char* mode : {"print", "screen"}) {
    SCOPED_TRACE(mode);
    const std::string pdf = Path(std::string(mode) + ".pdf");
    const Result r = Run("'" + file + "' '" + pdf + "' --fit paper --mode " + mode);
    ASSERT_EQ(r.code, 0) << r.err;
    // PDF pages are whole points: within half a point of 420 x 297 mm.
    const auto page = pdfprobe::PageSize(pdf);
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->width, 420, 0.2);
    EXPECT_NEAR(page->height, 297, 0.2);
    // The line from 205 to 215 mm across the page, its pen's round ends
    // beyond (pen 2 draws 0.2 mm wide at the most).
    const auto line = pdfprobe::InkRun(pdf, 210, 148.5);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->left, 205, 0.25);
    EXPECT_NEAR(line->right, 215, 0.25);
    // Text that can be found, where the drawing puts it: its cell from
    // 230 mm across, its base line 30 mm above the centre.
    const auto text = pdfprobe::WordBox(pdf, "寸法千");
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->left, 230, 0.5);
    EXPECT_NEAR(text->bottom, 148.5 - 30, 1.0);
    EXPECT_TRUE(pdfprobe::FontsEmbedded(pdf));
  }
}

TEST_F(CliPaperPdf, OutputsThatCannotBeWritten) {
  const std::string file = Drawing("a.jww");
  testdata::WriteFileBytes(Path("old.pdf"), "an earlier picture");
  testdata::WriteFileBytes(Path("junk.jww"), "JwwData. and nothing more");
  struct Case {
    const char* name;
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"no such folder", "'" + file + "' '" + Path("no/such/a.pdf") + "'", "its folder does not exist"},
      {"a folder", "'" + file + "' '" + dir.path().string() + "/.pdf'", ""},
      {"not a drawing, over an old picture", "'" + Path("junk.jww") + "' '" + Path("old.pdf") + "'",
       "not a Jw_cad file"},
  };
  fs::create_directory(Path(".pdf"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = Run(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  std::ifstream old(Path("old.pdf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()), "an earlier picture");
  EXPECT_FALSE(fs::exists(Path("no")));
}

}  // namespace
