/*
 * Adds the print and export menu buttons to the view page's toolbar and carries them out on the
 * panel's open drawing. Each action first checks Open(). Print and preview share PreparePrinter,
 * which sets the paper and the colour, and PrintOn, which does the painting. PDF and picture
 * exports check the target with CheckWriteTarget before writing. The DXF export does its own
 * check. Every failure is shown through Problem.
 */
#include "app/print_export.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QToolButton>

#include "app/qt_text.h"
#include "export/dxf_export.h"
#include "model/model_globals.h"
#include "render/paper_page.h"
#include "render/qt/paper_output.h"
#include "render/qt/render_view.h"
#include "render/attributes.h"
#include "viewer/write_problem.h"

namespace {

// The largest picture side offered: a raster of 10000 x 10000 takes 400 MB.
constexpr int kMaxPictureSide = 10000;

// MenuButtonPopup splits the button: a click on it sends clicked, and its arrow opens the menu.
QToolButton* MenuButton(QToolBar* bar, const QString& text, QMenu* menu) {
  auto* b = new QToolButton(bar);
  b->setText(text);
  b->setMenu(menu);
  b->setPopupMode(QToolButton::MenuButtonPopup);
  b->setFixedHeight(40);
  bar->addWidget(b);
  return b;
}

}  // namespace

// The object is parented to the bar, so the bar owns it; the menus are parented to the bar as
// well.
TPrintExport::TPrintExport(TJwPanel* panel, QToolBar* bar) : QObject(bar), panel_(panel) {
  bar->addSeparator();
  auto* printMenu = new QMenu(bar);
  QAction* print = printMenu->addAction(QStringLiteral("印刷…"), this, &TPrintExport::Print);
  print->setObjectName(QStringLiteral("print"));
  print->setShortcut(QKeySequence::Print);
  print->setShortcutContext(Qt::WindowShortcut);
  printMenu->addAction(QStringLiteral("印刷プレビュー…"), this, &TPrintExport::Preview);
  printMenu->addSeparator();
  // fit_ only holds a checked state; FitToSheet reads it when printing.
  fit_ = printMenu->addAction(QStringLiteral("用紙に合わせて縮小"));
  fit_->setObjectName(QStringLiteral("fitToSheet"));
  fit_->setCheckable(true);
  QToolButton* printButton = MenuButton(bar, QStringLiteral("印刷"), printMenu);
  printButton->setToolTip(QStringLiteral("図面の縮尺で印刷（Ctrl+P）"));
  printButton->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
  printButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(printButton, &QToolButton::clicked, this, &TPrintExport::Print);
  // The shortcut works wherever the window has the focus.
  bar->window()->addAction(print);

  auto* exportMenu = new QMenu(bar);
  exportMenu->addAction(QStringLiteral("PDF に書き出し…"), this, &TPrintExport::AskPdf);
  exportMenu->addAction(QStringLiteral("SVG に書き出し…"), this, [this] { AskPicture(QStringLiteral(".svg")); });
  exportMenu->addAction(QStringLiteral("PNG に書き出し…"), this, [this] { AskPicture(QStringLiteral(".png")); });
  exportMenu->addAction(QStringLiteral("DXF に書き出し…"), this, &TPrintExport::AskDxf);
  QToolButton* exportButton = MenuButton(bar, QStringLiteral("書き出し"), exportMenu);
  // InstantPopup gives the export button no action of its own: any click opens the menu.
  exportButton->setPopupMode(QToolButton::InstantPopup);
}

// Both the drawing type and GraAtt must be set, since every print and export dereferences GraAtt.
bool TPrintExport::Open() const { return panel_->View.JWtype != 0 && GraAtt; }

bool TPrintExport::FitToSheet() const { return fit_->isChecked(); }

void TPrintExport::PreparePrinter(QPrinter& printer) const {
  // Full page puts the painter's origin at the sheet's corner rather than at the printable area's.
  printer.setFullPage(true);
  printer.setPageLayout(PaperPageLayout(OpenDrawingPaper()));
  printer.setColorMode(DrawingPrintLook(panel_->Files).colour ? QPrinter::Color : QPrinter::GrayScale);
}

void TPrintExport::PrintOn(QPrinter& printer) const {
  if (!Open()) return;
  TPaperOutput o;
  o.look = DrawingPrintLook(panel_->Files);
  // The print dialog may have changed the colour mode, so the printer's mode overrides the
  // drawing's look.
  o.look.colour = printer.colorMode() == QPrinter::Color;
  o.fit = FitToSheet();
  QPainter painter;
  // If the painter cannot start on the printer, nothing is printed and no message is shown.
  if (!painter.begin(&printer)) return;
  PaintPaper(panel_->Files.JW, *GraAtt, painter, o);
  painter.end();
}

void TPrintExport::Print() {
  if (!Open()) return;
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer);
  QPrintDialog dialog(&printer, panel_);
  if (dialog.exec() == QDialog::Accepted) PrintOn(printer);
}

void TPrintExport::Preview() {
  if (!Open()) return;
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer);
  QPrintPreviewDialog dialog(&printer, panel_);
  // The preview asks for its pages whenever it repaints, and each time PrintOn paints them on the
  // preview's printer.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { PrintOn(*p); });
  dialog.exec();
}

void TPrintExport::Problem(const QString& path, const QString& text) const {
  QMessageBox::warning(panel_, QStringLiteral("書き出し"), path + QStringLiteral("\n") + text);
}

QString TPrintExport::AskPath(const QString& title, const QString& ext, const QString& filter) {
  // The offered file name is built by ExportName from JwFileName and the extension.
  const QString offered = Q(ExportName(JwFileName, U(ext)));
  return QFileDialog::getSaveFileName(panel_, title, offered, filter);
}

bool TPrintExport::ExportPdf(const QString& path) {
  if (!Open()) return false;
  const std::u16string p = U(path);
  if (const TWriteTarget t = CheckWriteTarget(p); t != TWriteTarget::Ok) {
    Problem(path, Q(WriteProblem(t)));
    return false;
  }
  TPaperOutput o;
  o.look = DrawingPrintLook(panel_->Files);
  // A failure of the writer itself, after a passed target check, is reported with the text
  // WriteProblem gives for Ok.
  if (!WritePaperPdf(panel_->Files.JW, *GraAtt, p, o)) {
    Problem(path, Q(WriteProblem(TWriteTarget::Ok)));
    return false;
  }
  return true;
}

bool TPrintExport::ExportPicture(const QString& path, QSize size) {
  if (!Open()) return false;
  const std::u16string p = U(path);
  if (const TWriteTarget t = CheckWriteTarget(p); t != TWriteTarget::Ok) {
    Problem(path, Q(WriteProblem(t)));
    return false;
  }
  TRenderOptions o;
  o.width = size.width();
  o.height = size.height();
  o.mode = panel_->RenderMode();
  const bool ok = WritePicture(panel_->Files.JW, *GraAtt, p, o);
  if (!ok) Problem(path, Q(WriteProblem(TWriteTarget::Ok)));
  return ok;
}

bool TPrintExport::ExportDxf(const QString& path) {
  if (!Open()) return false;
  // The DXF exporter checks the target itself, and its result carries the target case used for the
  // message.
  const TDxfExportResult r = ::ExportDxf(panel_->Files, *GraAtt, U(path));
  if (!r.Ok()) Problem(path, Q(WriteProblem(r.target)));
  return r.Ok();
}

void TPrintExport::AskPdf() {
  if (!Open()) return;
  const QString path = AskPath(QStringLiteral("PDF に書き出し"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
  if (!path.isEmpty()) ExportPdf(path);
}

void TPrintExport::AskPicture(const QString& ext) {
  if (!Open()) return;
  // For example, ".svg" becomes "SVG", used in the dialog titles and in the filter "SVG (*.svg)".
  const QString kind = ext.mid(1).toUpper();
  bool ok = false;
  const int width = QInputDialog::getInt(panel_, kind + QStringLiteral(" に書き出し"), QStringLiteral("幅（ピクセル）"),
                                         pictureSize_.width(), 1, kMaxPictureSide, 1, &ok);
  if (!ok) return;
  const int height = QInputDialog::getInt(panel_, kind + QStringLiteral(" に書き出し"),
                                          QStringLiteral("高さ（ピクセル）"), pictureSize_.height(), 1,
                                          kMaxPictureSide, 1, &ok);
  if (!ok) return;
  // The size is kept even if the save dialog is then cancelled.
  pictureSize_ = QSize(width, height);
  const QString path = AskPath(kind + QStringLiteral(" に書き出し"), ext, kind + QStringLiteral(" (*") + ext + QStringLiteral(")"));
  if (!path.isEmpty()) ExportPicture(path, pictureSize_);
}

void TPrintExport::AskDxf() {
  if (!Open()) return;
  const QString path = AskPath(QStringLiteral("DXF に書き出し"), QStringLiteral(".dxf"), QStringLiteral("DXF (*.dxf)"));
  if (!path.isEmpty()) ExportDxf(path);
}
