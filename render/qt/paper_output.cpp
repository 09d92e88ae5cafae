/*
 * Lays the open drawing's paper onto a paged device at its scale. PaperPageLayout turns the
 * paper's millimetre size into a margin-free page. PaintPaper builds a paper view from the
 * device's size and resolution, then renders the scene through a Qt canvas that keeps texts as
 * text. WritePaperPdf runs both into an in-memory PDF and saves it only after painting ends.
 */
#include "render/qt/paper_output.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>

#include "render/qt/qt_canvas.h"
#include "render/qt/render_view.h"

namespace {

// The PDF's device units: fine enough that pen widths, whole units, stay
// within a few per cent of theirs.
constexpr int kPaperDpi = 1200;
constexpr double kMmPerInch = 25.4;

}  // namespace

QPageLayout PaperPageLayout(const TPaper& paper) {
  // At least 1 mm each way, so a zero or negative paper still gives a page; the short side becomes
  // the width and the orientation restores landscape.
  const double w = std::max(paper.width, 1.0), h = std::max(paper.height, 1.0);
  const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
  return QPageLayout(size, w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Millimeter);
}

void PaintPaper(const TJwData& jw, const TgraAttribute& shown, QPainter& painter, const TPaperOutput& o) {
  const QPaintDevice* device = painter.device();
  const TgraAttribute look = o.mode == TRenderMode::Print ? PrintLookAttributes(shown, o.look) : shown;
  // Device pixels per millimetre: 1200 dpi gives 1200 / 25.4, about 47.2.
  const TRenderContext context{PaperView(OpenDrawingPaper(), device->logicalDpiX() / kMmPerInch, device->width(),
                                         device->height(), o.fit),
                               &look, &jw.RefList};
  TQtCanvas canvas(&painter, true);
  canvas.SetTextAsText(true);
  TDrawResults edf;
  RenderSceneView(jw, canvas, context, o.rotateDeg, o.mode, edf);
}

bool WritePaperPdf(const TJwData& jw, const TgraAttribute& shown, const std::u16string& path, const TPaperOutput& o) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  {
    // The writer and painter are scoped so both are gone before the buffer's bytes are saved.
    QPdfWriter writer(&out);
    writer.setCreator(QStringLiteral("Tovik"));
    writer.setResolution(kPaperDpi);
    writer.setPageLayout(PaperPageLayout(OpenDrawingPaper()));
    QPainter painter;
    // A failure here or at end returns before anything reaches path.
    if (!painter.begin(&writer)) return false;
    PaintPaper(jw, shown, painter, o);
    if (!painter.end()) return false;
  }
  return SaveWhole(path, out.data());
}
