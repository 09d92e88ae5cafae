#include "render/qt/render_view.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "foundation/paths.h"
#include "render/qt/qt_canvas.h"

namespace {

// Device units of the vector formats: pixels of a 96 dpi screen.
constexpr int kVectorDpi = 96;

// Renders on an active painter whose device measures o.width by o.height.
void Paint(TJwData& jw, QPainter& painter, const TRenderOptions& o) {
  // Jw_cad's screen draws crisp, aliased lines; print keeps them smooth.
  TQtCanvas canvas(&painter, o.mode == TRenderMode::Print);
  RenderScene(jw, canvas, o);
}

bool WritePng(TJwData& jw, const QString& path, const TRenderOptions& o) {
  return RenderImage(jw, o).save(path, "PNG");
}

bool WritePdf(TJwData& jw, const QString& path, const TRenderOptions& o) {
  QPdfWriter writer(path);
  writer.setCreator(QStringLiteral("Tovik"));
  writer.setResolution(kVectorDpi);
  const QSizeF points(o.width * 72.0 / kVectorDpi, o.height * 72.0 / kVectorDpi);
  writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  TRenderOptions device = o;
  device.width = writer.width();
  device.height = writer.height();
  Paint(jw, painter, device);
  return painter.end();
}

bool WriteSvg(TJwData& jw, const QString& path, const TRenderOptions& o) {
  QSvgGenerator generator;
  generator.setFileName(path);
  generator.setSize(QSize(o.width, o.height));
  generator.setViewBox(QRect(0, 0, o.width, o.height));
  generator.setResolution(kVectorDpi);
  generator.setTitle(QFileInfo(path).fileName());
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  Paint(jw, painter, o);
  // The generator reports no write error: the file must exist and hold
  // the closing tag's bytes at least.
  return painter.end() && QFileInfo(path).size() > 0;
}

}  // namespace

QImage RenderImage(TJwData& jw, const TRenderOptions& o) {
  QImage image(std::max(o.width, 1), std::max(o.height, 1), QImage::Format_RGB32);
  QPainter painter(&image);
  Paint(jw, painter, o);
  painter.end();
  return image;
}

bool RenderToFile(TJwData& jw, const std::u16string& path, const TRenderOptions& o) {
  const QString file = QString::fromStdU16String(path);
  const std::u16string ext = FileExtLower(path);
  if (ext == u".png") return WritePng(jw, file, o);
  if (ext == u".pdf") return WritePdf(jw, file, o);
  if (ext == u".svg") return WriteSvg(jw, file, o);
  return false;
}
