/*
 * The main window holds four tabs (browser, summary text, drawing view and measurement list) and a
 * status bar with the cursor position, the current group's scale and a close button. A grid click,
 * the command line and a file drop all reach OpenDrawing. OpenDrawing writes the head lines into
 * the summary, opens the file in the view panel, appends the format's summary, refreshes the layer
 * strip and fits the view to the paper. Settings load on the first show and are saved on close.
 * The global GraAtt supplies the current layer for the scale and cursor texts.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/qt_text.h"
#include "formats/jwc/jwc_summary.h"
#include "formats/jww/summary_jww.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "render/attributes.h"
#include "viewer/open_problem.h"
#include "viewer/settings.h"
#include "viewer/window_layout.h"

namespace {

// Tab indices in the order the tabs are added.
enum { kPageBrowser = 0, kPageSummary = 1, kPageView = 2, kPageMeasure = 3 };

// The per-user folder of the window's settings, with trailing separator;
// created when missing (a failure only means the settings are not kept).
std::u16string MakeUserFolder() {
  // An empty base folder leaves UserFolder empty, which makes SettingsPath empty and skips saving.
  const std::u16string data = GetSpecialFolder(2);
  if (data.empty()) return u"";
  const std::u16string folder = IncludePathDelim(data) + u"Brellan";
  MakeFolder(folder);
  return IncludePathDelim(folder);
}

std::vector<std::u16string> SummaryLines(const TJwFileOpener& f) {
  // JWtype values 1 to 4 each pick one format's summary, and any other value gives none.
  switch (f.JWtype) {
    case 1: return Memo1jww(f.JWW, PaperWidth, PaperHeight);
    case 2: return Memo1jws(f.JWS, PaperWidth, PaperHeight);
    case 3: return Memo1jwc(f.JWC, PaperWidth, PaperHeight);
    case 4: return Memo1jwk(f.JWK, PaperWidth, PaperHeight);
    default: return {};
  }
}

// The five lines a file's summary starts with, for a file not chosen in the
// grid.
std::vector<std::u16string> HeadLines(const std::u16string& path) {
  struct stat st {};
  // A failed stat leaves zeros, so the head lines show size 0 and the date of time 0.
  if (::stat(ToFsPath(path).c_str(), &st) != 0) st = {};
  const TDateTime t = DateTimeFromTime(st.st_mtime);
  return {u"ファイル名：" + DisplayPath(path), u"ファイルサイズ：" + FromUtf8(std::to_string(st.st_size)),
          u"ファイル日付：" + FormatDate(t), u"ファイル時間：" + FormatTime(t), u"-"};
}

// The path made absolute and clean, its bytes kept.
std::u16string AbsolutePath(const std::u16string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(ToFsPath(path), ec);
  // On error the path is returned unchanged.
  return ec ? path : FromFsPath(p.lexically_normal());
}

// The scale of layer group g of the open drawing (the real millimetres per
// paper millimetre); 1 when it has none.
double GroupScale(const TJwData& jw, int g) {
  // An out-of-range group or a scale that is not positive and finite gives 1, so the texts never
  // show zero or NaN.
  if (g < 0 || g >= static_cast<int>(jw.EntLgrp.size())) return 1;
  const double s = jw.EntLgrp[static_cast<std::size_t>(g)].adScale;
  return s > 0 && std::isfinite(s) ? s : 1;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  AppFolder = IncludePathDelim(U(QCoreApplication::applicationDirPath()));
  UserFolder = MakeUserFolder();
  // Extracted images are temporary files: they go to the user's cache.
  BindImageTemp = DefaultBindImageTemp();

  setWindowTitle(QStringLiteral("Tovik 2.0.1"));
  setWindowIcon(QIcon::fromTheme(QStringLiteral("tovik"), QIcon(QStringLiteral(":/tovik.svg"))));
  setAcceptDrops(true);
  resize(kDesignSize.width, kDesignSize.height);

  TabControl1 = new QTabWidget(this);
  TabItem1 = new TBrowserPage;
  Memo1_ = new QPlainTextEdit;
  Memo1_->setReadOnly(true);
  Memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TabItem3 = new TViewPage;
  TabItem4 = new TMeasurePage;
  TabControl1->addTab(TabItem1, QStringLiteral("ファイル選択"));
  TabControl1->addTab(Memo1_, QStringLiteral("ファイル内容"));
  TabControl1->addTab(TabItem3, QStringLiteral("画面"));
  TabControl1->addTab(TabItem4, QStringLiteral("測定"));

  auto* StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(true);
  StatusBar1->setFixedHeight(26);
  cursorLabel_ = new QLabel(StatusBar1);
  scaleLabel_ = new QLabel(StatusBar1);
  Button1 = new QPushButton(QStringLiteral("閉じる"), StatusBar1);
  Button1->setFixedSize(64, 24);
  // The two labels share the room beside the button equally, whatever
  // their texts, so that the button stays in the middle.
  for (QLabel* l : {cursorLabel_, scaleLabel_}) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  scaleLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* bar = new QWidget(StatusBar1);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(1, 0, 1, 0);
  barLayout->addWidget(cursorLabel_, 1);
  barLayout->addWidget(Button1);
  barLayout->addWidget(scaleLabel_, 1);
  StatusBar1->addWidget(bar, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(TabControl1, 1);
  layout->addWidget(StatusBar1);

  // The view panel's signals drive the status-bar labels.
  TJwPanel* jwp = TabItem3->JWP;
  connect(Button1, &QPushButton::clicked, this, &QWidget::close);
  connect(TabItem1, &TBrowserPage::FileClicked, this, &TForm1::StringGrid1CellClick);
  connect(TabItem4, &TMeasurePage::FunctionChosen, this, &TForm1::ListBox1ItemClick);
  connect(TabControl1, &QTabWidget::currentChanged, this, &TForm1::TabControl1Change);
  connect(jwp, &TJwPanel::CursorAt, this, &TForm1::ShowCursor);
  connect(jwp, &TJwPanel::PictureShown, this, &TForm1::ShowScale);
  // A layer change can change the current group, so the scale text is redone.
  connect(TabItem3->JLP, &TLayPanel::LayersChanged, this, &TForm1::ShowScale);
}

std::u16string TForm1::SettingsPath() const { return UserFolder.empty() ? u"" : UserFolder + u"tovik.dat"; }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show loads settings; later shows do not move the window back.
  if (shown_) return;
  shown_ = true;
  LoadSettings();
}

void TForm1::closeEvent(QCloseEvent* event) {
  SaveSettings();
  // The view deletes the images it extracted; the folder goes only when
  // nothing else is left in it.
  TabItem3->JWP->Files.JwwDataFree();
  if (!BindImageTemp.empty()) DeleteFolder(BindImageTemp);
  event->accept();
}

void TForm1::LoadSettings() {
  const TLoadedSettings loaded = ::LoadSettings(SettingsPath());
  std::vector<TWindowRect> screens;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect r = s->availableGeometry();
    const TWindowRect w{r.x(), r.y(), r.width(), r.height()};
    // The primary screen goes first in the list given to MendWindowLayout.
    if (s == primary) {
      screens.insert(screens.begin(), w);
    } else {
      screens.push_back(w);
    }
  }
  const TWindowLayout l = MendWindowLayout(loaded, screens, kDesignSize);
  move(l.window.left, l.window.top);
  resize(l.window.width, l.window.height);
  TabItem1->SetTreeHeight(static_cast<int>(l.treeHeight));
  TabItem4->SetListWidth(static_cast<int>(l.listWidth));
  TabItem3->SetLook(loaded.values.printLook);
  // The saved combo index counts only when at least 5 lines were read, and the folder only when at
  // least 7 were; otherwise -1 and an empty folder go to Start.
  const int combo = loaded.linesRead >= 5 ? loaded.values.comboIndex : -1;
  const std::u16string folder = loaded.linesRead >= 7 ? loaded.values.folder : u"";
  TabItem1->Start(combo, folder);
}

void TForm1::SaveSettings() {
  const std::u16string path = SettingsPath();
  if (path.empty()) return;
  TSettings s;
  s.left = pos().x();
  s.top = pos().y();
  s.width = width();
  s.height = height();
  s.comboIndex = TabItem1->ComboIndex();
  s.treeHeight = TabItem1->TreeHeight();
  s.folder = TabItem1->Folder();
  s.listWidth = TabItem4->ListWidth();
  s.printLook = TabItem3->PrintLook();
  ::SaveSettings(path, s);
}

void TForm1::StringGrid1CellClick(const TFileRow& row) {
  Memo1_->clear();
  // GridRowClick gives the path, head lines and open operation for the row; an empty path means
  // nothing opens and the summary stays empty.
  const TGridClick c = GridRowClick(TabItem1->Folder(), row);
  if (c.path.empty()) return;
  // The summary tab is shown before opening, so a failed open leaves the head lines on view.
  TabControl1->setCurrentIndex(kPageSummary);
  if (!OpenDrawing(c.path, c.lines, c.open)) ShowProblem(c.path);
}

bool TForm1::OpenDrawing(const std::u16string& path, const std::vector<std::u16string>& headLines,
                         TOpenOperation op) {
  Memo1_->clear();
  for (const std::u16string& line : headLines) Memo1_->appendPlainText(Q(line));
  TViewPage* page = TabItem3;
  // On failure the head lines stay in the summary, and the panel keeps the previous drawing.
  if (!page->JWP->Open(path, op)) return false;
  for (const std::u16string& line : SummaryLines(page->JWP->Files)) Memo1_->appendPlainText(Q(line));
  Memo1_->moveCursor(QTextCursor::Start);
  // The layer strip is refreshed before fitting to the paper, and the scale text after both.
  page->JLP->LayBtnDisp(true);
  page->JWP->View.dispZoomPap();
  ShowScale();
  return true;
}

void TForm1::ShowProblem(const std::u16string& path) {
  // A non-modal box deleted on close, so the window stays usable while it shows.
  auto* box = new QMessageBox(
      QMessageBox::Warning, QStringLiteral("Tovik"),
      QStringLiteral("開けませんでした：") + Q(DisplayPath(path)) + QStringLiteral("\n") + Q(OpenProblem(path)),
      QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

bool TForm1::OpenPath(const std::u16string& path) {
  const std::u16string absolute = AbsolutePath(path);
  // A folder opens in the browser; anything else is opened as a drawing on the view page.
  if (IsDirExists(absolute)) {
    TabItem1->SetFolder(absolute);
    TabControl1->setCurrentIndex(kPageBrowser);
    return true;
  }
  TabControl1->setCurrentIndex(kPageView);
  // None lets the panel choose the format by signature.
  if (!OpenDrawing(absolute, HeadLines(absolute), TOpenOperation::None)) {
    ShowProblem(absolute);
    return false;
  }
  TabItem3->JWP->setFocus();
  return true;
}

void TForm1::ListBox1ItemClick(int index) {
  // The index selects from MeasureFunctions; an out-of-range index or a missing drawing does
  // nothing.
  const auto functions = MeasureFunctions();
  if (index < 0 || index >= static_cast<int>(functions.size())) return;
  TJwPanel* jwp = TabItem3->JWP;
  if (jwp->Files.JWtype == 0) return;
  TabControl1->setCurrentIndex(kPageView);
  // The view is put in function mode before the function is chosen.
  TabItem3->SetMode(kDspFunc);
  jwp->Measure.Choose(functions[static_cast<std::size_t>(index)]);
}

void TForm1::TabControl1Change() {
  TJwMeasure& m = TabItem3->JWP->Measure;
  // Pending results move to the measure page on any tab change and are cleared, so each is added
  // once.
  if (m.FuncMess.empty()) return;
  TabItem4->AddResult(m.FuncMess);
  m.FuncMess.clear();
}

void TForm1::ShowCursor(double x, double y) {
  // The current layer divided by 16 is its group; layer 53 gives group 3.
  const int g = GraAtt ? GraAtt->jwvCLay / 16 : 0;
  const double s = GroupScale(TabItem3->JWP->Files.JW, g);
  // Paper coordinates have 2 decimals, and real ones are paper times scale with 1 decimal; x = 10
  // at scale 50 shows 500.0.
  cursorLabel_->setText(Q(u"図寸 " + FloatToFixed(x, 2) + u", " + FloatToFixed(y, 2) + u" mm　実寸 " +
                          FloatToFixed(x * s, 1) + u", " + FloatToFixed(y * s, 1) + u" mm"));
}

void TForm1::ShowScale() {
  if (!GraAtt || TabItem3->JWP->Files.JWtype == 0) {
    scaleLabel_->clear();
    return;
  }
  const int g = GraAtt->jwvCLay / 16;
  // The group is shown as one hex digit, followed by 1/scale.
  scaleLabel_->setText(Q(u"[" + IntToHex(static_cast<std::uint32_t>(g), 1) + u"] S=1/" +
                         FloatToText(GroupScale(TabItem3->JWP->Files.JW, g))));
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  // Any URL drag is accepted here; only local files are used on drop.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  // Only the first local file is opened, and the rest of the URLs are ignored.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      // The name's bytes as the file manager sent them: toLocalFile() would
      // make a name that is not UTF-8 into another one.
      OpenPath(FromFsPath(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString()));
      event->acceptProposedAction();
      return;
    }
  }
}
