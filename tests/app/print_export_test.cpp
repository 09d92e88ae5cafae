// Printing and exporting from the window, offscreen: a print through
// QPrinter to a PDF file at the drawing's scale (measured on the page as a
// ruler would), fitted to a smaller sheet, and the exports the view page's
// menu offers, without their dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "app/print_export.h"
#include "tests/support/pdf_probe.h"
#include "tests/support/scale_drawing.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// Points the settings, data and cache paths at a temporary folder, writes the scale drawing there,
// opens it in a shown window and finds the window's print and export actions.
class PrintExport : public ::testing::Test {
 protected:
  testdata::TempFolder home;
  std::unique_ptr<TForm1> w;
  TPrintExport* actions = nullptr;

  void SetUp() override {
    // Set before the window is made, so whatever it stores under these paths stays in the
    // temporary folder.
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
    setenv("HOME", home.path().c_str(), 1);
    ASSERT_TRUE(WriteScaleDrawing(Path("a.jww")));
    w = std::make_unique<TForm1>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    ASSERT_TRUE(w->OpenPath(Path("a.jww").u16string()));
    actions = w->findChild<TPrintExport*>();
    ASSERT_NE(actions, nullptr);
  }
  // Closes the window while the folder holding its drawing still exists.
  void TearDown() override { w.reset(); }

  fs::path Path(const std::string& name) const { return home.path() / name; }

  // The sheet is applied after PreparePrinter, so it replaces the layout that call chose; the
  // output is then sent to a PDF file.
  void Print(const fs::path& pdf, const QPageLayout* sheet) {
    QPrinter printer(QPrinter::HighResolution);
    actions->PreparePrinter(printer);
    if (sheet != nullptr) printer.setPageLayout(*sheet);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    actions->PrintOn(printer);
  }
};

TEST_F(PrintExport, PrintedAtTheDrawingsScaleOrFittedToTheSheet) {
  TOVIK_REQUIRE_POPPLER();
  const QAction* print = w->findChild<QAction*>(QStringLiteral("print"));
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));

  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
  struct Case {
    const char* name;
    bool fit;
    const QPageLayout* sheet;
    double width, height;  // of the page
    double lineFrom, lineTo;
  };
  // A3 landscape is 420 wide and A4 landscape 297, and 297 / 420 equals 210 / 297, so a fitted
  // 10-unit line is 10k, about 7.07 long, centred at 148.5.
  const double k = 210.0 / 297;  // A3 on A4
  // The drawing's 10-unit line sits at the paper's middle: 205 to 215 on A3; unfitted on A4 the
  // middle stays and the line keeps its length, 143.5 to 153.5.
  const Case cases[] = {
      {"on its own paper", false, nullptr, 420, 297, 205, 215},
      {"fit changes nothing on its own paper", true, nullptr, 420, 297, 205, 215},
      {"its middle on a smaller sheet", false, &a4, 297, 210, 143.5, 153.5},
      {"fitted to a smaller sheet", true, &a4, 297, 210, 148.5 - 5 * k, 148.5 + 5 * k},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->findChild<QAction*>(QStringLiteral("fitToSheet"))->setChecked(c.fit);
    // Each case overwrites the same file.
    const std::string pdf = Path("print.pdf").string();
    Print(pdf, c.sheet);
    const auto page = pdfprobe::PageSize(pdf);
    ASSERT_TRUE(page);
    EXPECT_NEAR(page->width, c.width, 0.5);
    EXPECT_NEAR(page->height, c.height, 0.5);
    // The run of ink through the page centre gives the line's ends in page units.
    const auto line = pdfprobe::InkRun(pdf, c.width / 2, c.height / 2);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->left, c.lineFrom, 0.25);
    EXPECT_NEAR(line->right, c.lineTo, 0.25);
    // In every case the text must come out as a findable word, with its fonts embedded.
    EXPECT_TRUE(pdfprobe::WordBox(pdf, "寸法千"));
    EXPECT_TRUE(pdfprobe::FontsEmbedded(pdf));
  }
}

TEST_F(PrintExport, TheExportsOfTheMenu) {
  TOVIK_REQUIRE_POPPLER();
  ASSERT_TRUE(actions->ExportPdf(QString::fromStdString(Path("a.pdf").string())));
  const auto page = pdfprobe::PageSize(Path("a.pdf").string());
  ASSERT_TRUE(page);
  EXPECT_NEAR(page->width, 420, 0.5);
  const auto line = pdfprobe::InkRun(Path("a.pdf").string(), 210, 148.5);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->right - line->left, 10, 0.5);

  ASSERT_TRUE(actions->ExportPicture(QString::fromStdString(Path("a.png").string()), QSize(400, 300)));
  // The picture has exactly the size that was asked for.
  EXPECT_EQ(QImage(QString::fromStdString(Path("a.png").string())).size(), QSize(400, 300));
  // Large enough for the text to show, as text, a character at a time.
  ASSERT_TRUE(actions->ExportPicture(QString::fromStdString(Path("a.svg").string()), QSize(4000, 3000)));
  const std::vector<std::uint8_t> svg = testdata::ReadFileBytes(Path("a.svg"));
  // Each character becomes its own text element in the SVG.
  EXPECT_NE(std::string(svg.begin(), svg.end()).find(">寸</text>"), std::string::npos);

  ASSERT_TRUE(actions->ExportDxf(QString::fromStdString(Path("a.dxf").string())));
  const std::vector<std::uint8_t> dxf = testdata::ReadFileBytes(Path("a.dxf"));
  const std::string text(dxf.begin(), dxf.end());
  // rfind from position 0 tests that the DXF starts with its HEADER section; the Japanese text is
  // searched for among the file's bytes.
  EXPECT_EQ(text.rfind("  0\nSECTION\n  2\nHEADER\n", 0), 0u);
  EXPECT_NE(text.find("寸法千"), std::string::npos);
}

}  // namespace
