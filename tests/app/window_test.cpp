// The window's wiring, offscreen: pages and captions, the settings file and
// its damage, the browser's grid click, the view's gestures with the render
// worker, the measurement page, the layer strip and opening during a render.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "model/model_globals.h"
#include "render/view_state.h"
#include "render/attributes.h"
#include "tests/support/test_data.h"
#include "viewer/layer_states.h"
#include "viewer/measure.h"

namespace fs = std::filesystem;

namespace {

// An A0 drawing (paper 1189 x 841) with a long line on layer 0 through the
// paper centre, a line on layer 1 above it and, when asked, many short lines
// on layer 2 that make a render take a while.
void WriteDrawing(const fs::path& path, int extraLines = 0) {
  TJwwData d;
  d.DataDefaultSet();
  // The third argument is the layer named in the comment above: this line is on layer 0 and runs
  // through the paper centre at y = 0, and the next one is on layer 1 at y = 200.
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, -400, 0, 400, 0);
  d.AddEntLine(0, 0, 1, 1, 1, 0, 0, -400, 200, 400, 200);
  for (int i = 0; i < extraLines; ++i) {
    // Because of i % 500, the short lines repeat every 500 lines in a band from y = -300 (i = 0)
    // to -50.5 (i = 499). Their x starts between -500 and -404 and ends between -480 and -392,
    // which is the area the last test checks for blank pixels.
    const double y = -300 + (i % 500) * 0.5;
    d.AddEntLine(0, 0, 2, 2, 1, 0, 0, -500 + i % 97, y, -480 + i % 89, y + 3);
  }
  // In a void helper, an ASSERT failure returns only from this helper. The calling test goes on,
  // and its later checks report the missing file.
  ASSERT_TRUE(d.FileOut(path.u16string(), 700));
}

// The share of pixels in a part of a picture that differ from its corner.
double Ink(const QImage& image, QRect part) {
  // A null picture counts as no ink, so a render that never arrived fails the "greater than"
  // checks.
  if (image.isNull()) return 0;
  // The top-left pixel is taken as the background colour for the whole picture.
  const QRgb back = image.pixel(0, 0);
  // Clipping keeps rows and columns outside the picture out of the count. For example, RowInk at y
  // = 0 asks for rows -1 to 1, and only rows 0 and 1 are counted.
  part = part.intersected(image.rect());
  int ink = 0, all = 0;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    for (int x = part.left(); x <= part.right(); ++x, ++all) ink += image.pixel(x, y) != back;
  }
  // An empty part gives 0 instead of dividing by zero.
  return all == 0 ? 0 : static_cast<double>(ink) / all;
}

// The rows y - 1 to y + 1 of a picture.
double RowInk(const QImage& image, int y) { return Ink(image, QRect(0, y - 1, image.width(), 3)); }

// Each test gets its own temporary home, so the settings file and caches that a window reads and
// writes never touch the real user's files.
class Window : public ::testing::Test {
 protected:
  testdata::TempFolder home;
  // TearDown destroys the window explicitly, so it goes while the temporary home and its settings
  // folder still exist.
  std::unique_ptr<TForm1> w;

  void SetUp() override {
    // These must be set before any window is made, because the window finds its settings under
    // XDG_DATA_HOME, the same folder SettingsFile builds on.
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
    setenv("HOME", home.path().c_str(), 1);
  }
  void TearDown() override { w.reset(); }

  // Each call builds a new window, and it reads the settings file as it is at that moment. Tests
  // that show a second window reset the first one beforehand.
  void Show() {
    w = std::make_unique<TForm1>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  }
  TJwPanel* Panel() const { return w->Page3()->JWP; }
  bool WaitPicture() {
    // Polls with the event loop running until the panel is idle and holds a picture. It gives
    // false after 10 seconds.
    return QTest::qWaitFor([&] { return !Panel()->Rendering() && !Panel()->Picture().isNull(); }, 10000);
  }
  // This must match the path the window itself writes under XDG_DATA_HOME. The settings tests
  // write and read this file directly.
  fs::path SettingsFile() const { return home.path() / "data" / "Brellan" / "tovik.dat"; }
  // Opens a drawing on the view page and waits for its picture.
  void OpenOnView(const fs::path& file) {
    ASSERT_TRUE(w->OpenPath(file.u16string()));
    ASSERT_TRUE(WaitPicture());
  }
  // The widget pixel of a drawing point.
  QPoint PixelOf(double x, double y) const {
    // Uses the panel's current frame, so after a pan or zoom it gives the pixel in the new
    // picture. std::lround rounds halves away from zero: 12.5 becomes 13.
    const TVec p = Panel()->View.Frame().ToPixel(x, y);
    return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  }
};

TEST_F(Window, HasItsTitlePagesAndButtons) {
  Show();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tovik 2.0.1"));
  const QString tabs[] = {QStringLiteral("ファイル選択"), QStringLiteral("ファイル内容"), QStringLiteral("画面"),
                          QStringLiteral("測定")};
  ASSERT_EQ(w->Tabs()->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(w->Tabs()->tabText(i), tabs[i]);
  // The file browser page is the one shown at start.
  EXPECT_EQ(w->Tabs()->currentIndex(), 0);
  QStringList buttons;
  // The captions of all buttons, tool buttons included, are gathered. The check below ignores
  // their order and any repeats.
  for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) buttons << b->text();
  for (const char* caption : {"閉じる", "フォルダ参照：", "移動", "拡縮", "回転", "機能", "CLP", "消去", "Ｄ", "All"}) {
    EXPECT_TRUE(buttons.contains(QString::fromUtf8(caption))) << caption;
  }
  const auto* grid = w->Page1()->findChild<QTableWidget*>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->columnCount(), 4);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("ファイル名"));
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("時間"));
  const auto* list = w->Page4()->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 11);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("要素情報"));
  EXPECT_EQ(list->item(10)->text(), QStringLiteral("面積測定（円弧・ソリッド）"));
  // Every tool button captioned 移動 must be checked, not only the first one found.
  for (const QToolButton* b : w->findChildren<QToolButton*>()) {
    if (b->text() == QStringLiteral("移動")) {
      EXPECT_TRUE(b->isChecked());  // pressed at start
    }
  }
}

TEST_F(Window, DamagedSettingsGiveAUsableWindowOnAScreen) {
  // The cases give settings lines separated by CR LF with zero, negative, huge or far-off values,
  // folders that do not exist, and bytes that are not text. The garbage case passes its length so
  // that the leading NUL byte does not cut the string short.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"binary garbage", std::string("\x00\xff\xfe\x01garbage\x80\x81", 12)},
      {"zero sizes", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n\r\n0\r\n"},
      {"negative and huge", "-5000\r\n-5000\r\n99999999\r\n-99999999\r\n77\r\n-1\r\n/gone/\r\n1e300\r\n"},
      {"off every screen", "90000\r\n-90000\r\n640\r\n400\r\n-1\r\n168\r\n/no/such/folder/\r\n200\r\n"},
  };
  // availableGeometry leaves out space taken by panels. The window must fit its width and overlap
  // it by at least part of the frame.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(SettingsFile().parent_path());
    testdata::WriteFileBytes(SettingsFile(), c.text);
    Show();
    EXPECT_GE(w->width(), 320);
    EXPECT_GE(w->height(), 200);
    EXPECT_LE(w->width(), screen.width());
    EXPECT_TRUE(screen.intersects(w->frameGeometry()));
    // The window is destroyed before the next case rewrites the file, so each window reads only
    // its own case's bytes.
    w.reset();
  }
}

TEST_F(Window, SettingsComeBackAfterClosing) {
  testdata::TempFolder drawings;
  Show();
  w->Page1()->SetFolder(drawings.path().u16string());
  w->resize(700, 450);
  // After the window is closed and destroyed, the size and folder are expected in the file, each
  // on a CR LF line.
  w->close();
  w.reset();
  const std::vector<std::uint8_t> bytes = testdata::ReadFileBytes(SettingsFile());
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("\r\n700\r\n450\r\n"), std::string::npos) << text;
  // The folder is stored with a trailing slash, the same form that IncludePathDelim gives when it
  // is read back.
  EXPECT_NE(text.find(drawings.path().string() + "/\r\n"), std::string::npos) << text;
  Show();
  EXPECT_EQ(w->width(), 700);
  EXPECT_EQ(w->height(), 450);
  EXPECT_EQ(w->Page1()->Folder(), IncludePathDelim(drawings.path().u16string()));
}

TEST_F(Window, GridClickShowsTheSummaryAndOpensTheDrawing) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "PLAN.JWW");
  testdata::WriteFileBytes(drawings.path() / "notes.txt", "no drawing");
  Show();
  w->Page1()->SetFolder(drawings.path().u16string());
  auto* grid = w->Page1()->findChild<QTableWidget*>();
  // notes.txt has no row: only the drawing is listed.
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("PLAN.JWW"));
  // The signal is emitted directly, as the grid does on a click, without any mouse event.
  emit grid->cellClicked(0, 0);
  // A click moves to the contents page, where Memo1 holds the summary.
  EXPECT_EQ(w->Tabs()->currentIndex(), 1);
  const QStringList lines = w->Memo1()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GT(lines.size(), 7);
  // The first line is the caption, then the folder with its delimiter, then the file name.
  EXPECT_EQ(lines[0], QStringLiteral("ファイル名：") + Q(IncludePathDelim(drawings.path().u16string())) +
                          QStringLiteral("PLAN.JWW"));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ファイルサイズ：")));
  EXPECT_EQ(lines[4], QStringLiteral("-"));
  EXPECT_EQ(lines[5], QStringLiteral("タイプ　　　　：Jw_cad図面データ"));
  // 700 is the version that WriteDrawing passes to FileOut.
  EXPECT_EQ(lines[6], QStringLiteral("バージョン　　：700"));
  // The view fitted on a hidden page fits again when the page shows.
  w->Tabs()->setCurrentIndex(2);
  // Lets the page's show events be handled before waiting for the picture.
  QTest::qWait(50);
  ASSERT_TRUE(WaitPicture());
  EXPECT_GT(Ink(Panel()->Picture(), Panel()->Picture().rect()), 0.001);
}

TEST_F(Window, FailedOpenSaysWhyAndKeepsTheDrawing) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "a.jww");
  testdata::WriteFileBytes(drawings.path() / "fake.jww", "not a drawing at all");
  Show();
  OpenOnView(drawings.path() / "a.jww");
  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {drawings.path() / "missing.jww", "ファイルが見つかりません"},
      {drawings.path() / "fake.jww", "Jw_cad の図面"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(w->OpenPath(c.path.u16string()));
    QMessageBox* box = nullptr;
    // The message box is waited for as a child of the window for up to 2 seconds instead of being
    // expected at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = w->findChild<QMessageBox*>()) != nullptr; }, 2000));
    EXPECT_TRUE(box->text().contains(QString::fromUtf8(c.reason))) << box->text().toStdString();
    box->close();
    QTest::qWait(10);
    // The drawing opened first is still loaded: its type and the global file name are both
    // unchanged.
    EXPECT_EQ(Panel()->Files.JWtype, 1);
    EXPECT_EQ(JwFileName, (drawings.path() / "a.jww").u16string());
  }
}

TEST_F(Window, DroppedDrawingsOpenAndDroppedFoldersBrowse) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "dropped.jww");
  Show();
  // Sends an enter event and then a drop to the window, as a real drag does. The enter event must
  // be accepted, or a real drop would never arrive.
  const auto drop = [&](const fs::path& p) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(p.string()))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &event);
  };
  drop(drawings.path());
  // A dropped folder is browsed on the first page and does not open a drawing.
  EXPECT_EQ(w->Tabs()->currentIndex(), 0);
  EXPECT_EQ(w->Page1()->Folder(), IncludePathDelim(drawings.path().u16string()));
  EXPECT_EQ(w->Page1()->Rows().size(), 1u);
  drop(drawings.path() / "dropped.jww");
  EXPECT_EQ(w->Tabs()->currentIndex(), 2);
  EXPECT_EQ(JwFileName, (drawings.path() / "dropped.jww").u16string());
  EXPECT_TRUE(WaitPicture());
}

// A drawing unpacked from a ZIP made on Japanese Windows: its name is
// Shift-JIS bytes. The grid shows it, a click and a drop open it.
TEST_F(Window, ANameThatIsNotUtf8OpensFromTheGridAndFromADrop) {
  testdata::TempFolder drawings;
  const std::string name = "\x90\x7D\x96\xCA.jww";  // 図面.jww
  WriteDrawing(drawings.path() / "plan.jww");
  // The file is written under a plain name and then renamed, so only rename handles the raw bytes
  // of the name.
  fs::rename(drawings.path() / "plan.jww", drawings.path() / name);
  // The name as the program holds it, which is what JwFileName must equal after each open.
  const std::u16string path = FromFsPath(drawings.path() / name);
  // The grid's display form, in which each byte that is not UTF-8 shows as the replacement
  // character.
  const QString shown = QString::fromUtf8("\uFFFD}\uFFFD\uFFFD.jww");
  Show();
  w->Page1()->SetFolder(FromFsPath(drawings.path()));
  auto* grid = w->Page1()->findChild<QTableWidget*>();
  ASSERT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(grid->item(0, 0)->text(), shown);
  emit grid->cellClicked(0, 0);
  EXPECT_EQ(Panel()->Files.JWtype, 1);
  EXPECT_EQ(JwFileName, path);
  EXPECT_TRUE(w->Memo1()->toPlainText().startsWith(QStringLiteral("ファイル名：") +
                                                   QString::fromStdString(drawings.path().string()) +
                                                   QStringLiteral("/") + shown));

  // Something else is open when the drop comes.
  WriteDrawing(drawings.path() / "other.jww");
  OpenOnView(drawings.path() / "other.jww");
  QMimeData data;
  // The URL percent-encodes the raw bytes and keeps "/" as it is, so it carries the exact name. A
  // QString made from these bytes would hold replacement characters instead.
  data.setUrls({QUrl::fromEncoded(QByteArray("file://") +
                                  QByteArray::fromStdString((drawings.path() / name).string()).toPercentEncoding("/"))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &enter);
  QDropEvent event(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &event);
  EXPECT_EQ(w->Tabs()->currentIndex(), 2);
  EXPECT_EQ(JwFileName, path);
  EXPECT_TRUE(WaitPicture());
}

TEST_F(Window, ADragMovesTheViewAndTheNewPictureFollows) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "a.jww");
  Show();
  OpenOnView(drawings.path() / "a.jww");
  // The view's global origin and scale, saved before the drag.
  const double minX = DspMinX, maxY = DspMaxY, s = DspScale;
  QTest::mousePress(Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(Panel(), QPoint(160, 130));
  QTest::mouseRelease(Panel(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 130));
  // Traced: with s = 2 pixels per unit, moving 60 pixels right lowers DspMinX by 30 units, and
  // moving 30 pixels down raises DspMaxY by 15 units.
  EXPECT_NEAR(DspMinX, minX - 60 / s, 1e-6);
  EXPECT_NEAR(DspMaxY, maxY + 30 / s, 1e-6);
  // The release starts a new render. Until it ends, the old picture is the one shown.
  EXPECT_TRUE(Panel()->Rendering());
  ASSERT_TRUE(WaitPicture());
  // The long line through the paper centre moved 30 pixels down with it.
  EXPECT_GT(RowInk(Panel()->Picture(), PixelOf(0, 0).y()), 0.08);
}

TEST_F(Window, MeasurementResultsMoveToTheMemoAndTheClipboard) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "a.jww");
  Show();
  OpenOnView(drawings.path() / "a.jww");
  auto* list = w->Page4()->findChild<QListWidget*>();
  // Choosing a function switches to the view page in function mode and sets its prompt.
  emit list->itemClicked(list->item(1));  // 要素情報（線分）
  EXPECT_EQ(w->Tabs()->currentIndex(), 2);
  EXPECT_EQ(Panel()->View.DspMode, kDspFunc);
  EXPECT_EQ(Panel()->Measure.FuncComm, u"【線分要素を指示して下さい】");
  // The point (100, 0) lies on the layer 0 line, which runs from x = -400 to 400.
  QTest::mouseClick(Panel(), Qt::LeftButton, Qt::NoModifier, PixelOf(100, 0));
  ASSERT_FALSE(Panel()->Measure.FuncMess.empty());
  const std::u16string result = Panel()->Measure.FuncMess;
  // Switching to the measurement page moves the result into its memo and empties FuncMess.
  w->Tabs()->setCurrentIndex(3);
  EXPECT_TRUE(Panel()->Measure.FuncMess.empty());
  auto* memo = w->Page4()->findChild<QPlainTextEdit*>();
  EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("要素番号：")));
  EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("線分")));
  for (QPushButton* b : w->Page4()->findChildren<QPushButton*>()) {
    // Buttons are found by caption. The one captioned CLP must put exactly the memo's text on the
    // clipboard.
    if (b->text() == QStringLiteral("CLP")) b->click();
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), memo->toPlainText());
  for (QPushButton* b : w->Page4()->findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("消去")) b->click();
  }
  EXPECT_TRUE(memo->toPlainText().isEmpty());
}

TEST_F(Window, AClickDuringARenderFindsWhatIsOnScreen) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "a.jww");
  Show();
  OpenOnView(drawings.path() / "a.jww");
  // Index 1 picks the same line function as list item 1 in the previous test.
  Panel()->Measure.Choose(MeasureFunctions()[1]);  // lines
  // Zoom far from the lines: until the new picture arrives, the one on
  // screen still shows them and a click on one finds it.
  Panel()->View.dispZoom(500, -400, 510, -390);
  ASSERT_TRUE(Panel()->Rendering());
  // The same point is tried twice. While the old picture is shown it finds a line, and after the
  // new picture arrives it finds none.
  Panel()->Measure.MyFunc(100, 200);
  EXPECT_NE(Panel()->Measure.FuncMess.find(u"線分"), std::u16string::npos);
  ASSERT_TRUE(WaitPicture());
  // Cleared so that the second check sees only the second call's result.
  Panel()->Measure.FuncMess.clear();
  Panel()->Measure.MyFunc(100, 200);
  EXPECT_TRUE(Panel()->Measure.FuncMess.empty());
}

TEST_F(Window, LayerButtonHidesALayerAndTheViewRedraws) {
  testdata::TempFolder drawings;
  WriteDrawing(drawings.path() / "a.jww");
  Show();
  OpenOnView(drawings.path() / "a.jww");
  // The pixel row of the layer 1 line at y = 200.
  const int y = PixelOf(0, 200).y();
  EXPECT_GT(RowInk(Panel()->Picture(), y), 0.08);
  TLayButton* layer1 = nullptr;
  for (TLayButton* b : w->Page3()->JLP->findChildren<TLayButton*>()) {
    // Layer buttons are told apart by tag, with layer n at kLayTagLayerFirst + n.
    if (b->Tag() == kLayTagLayerFirst + 1) layer1 = b;
  }
  ASSERT_NE(layer1, nullptr);
  QTest::mouseClick(layer1, Qt::LeftButton);  // normal -> hidden
  // A hidden layer has state 0, and its button loses its caption.
  EXPECT_EQ(GraAtt->GetAttrLayerState(1), 0);
  EXPECT_TRUE(layer1->text().isEmpty());
  ASSERT_TRUE(WaitPicture());
  // Under 0.05 leaves room for a little other ink on those rows, where before the hide the share
  // was above 0.08.
  EXPECT_LT(RowInk(Panel()->Picture(), y), 0.05);
}

TEST_F(Window, OpeningDuringARenderShowsOnlyTheNewDrawing) {
  testdata::TempFolder drawings;
  // The 150000 short lines on layer 2 make each render of this drawing slow.
  WriteDrawing(drawings.path() / "big.jww", 150000);
  WriteDrawing(drawings.path() / "small.jww");
  Show();
  OpenOnView(drawings.path() / "big.jww");
  // Each wheel step changes the view and renders the big drawing again, so renders of it are going
  // on when the small drawing opens.
  for (int i = 0; i < 5; ++i) Panel()->View.dispMouseWheel(1.1);
  ASSERT_TRUE(w->OpenPath((drawings.path() / "small.jww").u16string()));
  ASSERT_TRUE(WaitPicture());
  QTest::qWait(200);  // a late picture of the first drawing would arrive now
  // The small drawing's two lines are all that is loaded.
  EXPECT_EQ(Panel()->Files.JW.EntNoN(), 2);
  // Where the first drawing's short lines lie, the second has nothing.
  EXPECT_EQ(Ink(Panel()->Picture(), QRect(PixelOf(-500, -60), PixelOf(-390, -300))), 0);
}

}  // namespace
