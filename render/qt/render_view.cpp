/*
 * Turns the open drawing into a PNG, PDF or SVG picture through the canvas on a QPainter. Each
 * format is first written into a QBuffer in memory, and SaveWhole then passes the bytes to
 * WriteFileAtomic. A failed render or encoding therefore leaves any existing file as it was.
 * RenderToFile and RenderImage set the render view and write each entity's draw result back into
 * the model. WritePicture takes a fitted view and the given attribute table, and it drops its draw
 * results, so the model is only read.
 */
#include "render/qt/render_view.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "foundation/file_bytes.h"
#include "foundation/paths.h"
#include "foundation/png_encode.h"
#include "render/qt/band_render.h"
#include "render/qt/qt_canvas.h"

namespace {

// Device units of the vector formats: pixels of a 96 dpi screen.
constexpr int kVectorDpi = 96;

// Renders on an active painter whose device measures o.width by o.height.
// On vector devices texts are text.
void Paint(TJwData& jw, QPainter& painter, const TRenderOptions& o, bool vector = false) {
  // Jw_cad's screen draws crisp, aliased lines; print keeps them smooth.
  TQtCanvas canvas(&painter, o.mode == TRenderMode::Print);
  // Only vector devices get texts as device text, so a PDF keeps them selectable. Raster pictures
  // fill them as outlines or masks.
  canvas.SetTextAsText(vector);
  RenderScene(jw, canvas, o);
}

// The picture as a PNG file, written fast (see EncodePng).
bool WritePng(const QImage& picture, QBuffer& out) {
  // The conversion hands the encoder 32-bit pixels whatever format the picture came in. Rows are
  // read by bytesPerLine.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  const std::vector<std::uint8_t> png = EncodePng(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                                  image.width(), image.height(), image.bytesPerLine(), RenderThreads());
  const auto size = static_cast<qint64>(png.size());
  // An empty encoding fails just like a short write.
  return size > 0 && out.write(reinterpret_cast<const char*>(png.data()), size) == size;
}

bool WritePdf(TJwData& jw, QBuffer& out, const TRenderOptions& o) {
  QPdfWriter writer(&out);
  writer.setCreator(QStringLiteral("Tovik"));
  writer.setResolution(kVectorDpi);
  // Pixels at 96 dpi become points at 72 per inch: for example, 960 by 720 pixels make a page of
  // 720 by 540 points.
  const QSizeF points(o.width * 72.0 / kVectorDpi, o.height * 72.0 / kVectorDpi);
  writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                   QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  // The scene is laid out on the writer's own width and height in its device units, the measure
  // the canvas draws in, rather than on the requested ones.
  TRenderOptions device = o;
  device.width = writer.width();
  device.height = writer.height();
  Paint(jw, painter, device, true);
  // Ending the painter finishes the PDF into the buffer, and its result is the result of the whole
  // write.
  return painter.end();
}

bool WriteSvg(TJwData& jw, QBuffer& out, const QString& title, const TRenderOptions& o) {
  QSvgGenerator generator;
  generator.setOutputDevice(&out);
  generator.setSize(QSize(o.width, o.height));
  // A view box equal to the size maps one SVG unit to one device pixel.
  generator.setViewBox(QRect(0, 0, o.width, o.height));
  generator.setResolution(kVectorDpi);
  generator.setTitle(title);
  QPainter painter;
  if (!painter.begin(&generator)) return false;
  Paint(jw, painter, o, true);
  return painter.end();
}

}  // namespace

QImage RenderImage(TJwData& jw, const TRenderOptions& o) {
  SetRenderView(o);
  TDrawResults edf;
  QImage image;
  // Without GraAtt nothing is drawn: the result is a white picture of at least 1 by 1 pixel, and
  // edf stays empty.
  if (GraAtt) {
    const TRenderContext context{DspView, GraAtt.get(), &jw.RefList};
    image = RenderSceneImage(jw, context, o.rotateDeg, o.mode, RenderThreads(), edf, QImage::Format_RGB32);
  } else {
    image = QImage(std::max(o.width, 1), std::max(o.height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
  }
  // edf is resized to one result per entity, and any place it adds holds -1. With no drawing,
  // every entity gets -1.
  edf.resize(jw.EntNo.size(), -1);
  for (std::size_t i = 0; i < jw.EntNo.size(); ++i) jw.EntNo[i].edf = edf[i];
  return image;
}

bool RenderToFile(TJwData& jw, const std::u16string& path, const TRenderOptions& o) {
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  const std::u16string ext = FileExtLower(path);
  bool ok = false;
  if (ext == u".png") {
    ok = WritePng(RenderImage(jw, o), out);
  } else if (ext == u".pdf") {
    ok = WritePdf(jw, out, o);
  } else if (ext == u".svg") {
    ok = WriteSvg(jw, out, QString::fromStdU16String(ExtractName(path)), o);
  }
  return ok && SaveWhole(path, out.data());
}

bool WritePicture(const TJwData& jw, const TgraAttribute& shown, const std::u16string& path, const TRenderOptions& o) {
  const TRenderContext context{FittedView(o), &shown, &jw.RefList};
  TDrawResults edf;
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  const std::u16string ext = FileExtLower(path);
  bool ok = false;
  if (ext == u".png") {
    QImage image(std::max(o.width, 1), std::max(o.height, 1), QImage::Format_RGB32);
    QPainter painter(&image);
    {
      TQtCanvas canvas(&painter, o.mode == TRenderMode::Print);
      RenderSceneView(jw, canvas, context, o.rotateDeg, o.mode, edf);
    }
    painter.end();
    ok = WritePng(image, out);
  } else if (ext == u".svg") {
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(QSize(o.width, o.height));
    generator.setViewBox(QRect(0, 0, o.width, o.height));
    generator.setResolution(kVectorDpi);
    generator.setTitle(QString::fromStdU16String(ExtractName(path)));
    QPainter painter;
    if (painter.begin(&generator)) {
      {
        TQtCanvas canvas(&painter, true);
        canvas.SetTextAsText(true);
        RenderSceneView(jw, canvas, context, o.rotateDeg, o.mode, edf);
      }
      ok = painter.end();
    }
  }
  return ok && SaveWhole(path, out.data());
}

bool SaveWhole(const std::u16string& path, const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  // An empty buffer, from an unknown extension or a failed write, fails without touching the file.
  return !bytes.isEmpty() && WriteFileAtomic(ToFsPath(path), std::span(data, static_cast<std::size_t>(bytes.size())));
}
