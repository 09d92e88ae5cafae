// The drawing view on the "画面" page: shows the newest picture of the open
// drawing, turns pointer, wheel and key input into view changes and
// measurement clicks, and has pictures drawn by a worker thread. Until a
// picture of the current view arrives it shows the last one moved, scaled
// and turned into the current view, so the window never waits on a render.
#pragma once

#include <QImage>
#include <QLineF>
#include <QRubberBand>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "app/render_worker.h"
#include "model/file_opener.h"
#include "viewer/folder_browser.h"
#include "viewer/jw_view.h"
#include "viewer/measure.h"

class TJwPanel : public QWidget, public TJwViewHost, public TMeasureView {
  Q_OBJECT

 public:
  explicit TJwPanel(QWidget* parent = nullptr);
  ~TJwPanel() override;

  // The open drawing: the model JW and one document per format.
  TJwFileOpener Files;
  TJwView View;
  TJwMeasure Measure;

  // Opens a file with the operation its extension names (the browser's
  // way), or by its signature (None). False, with the previous drawing left
  // as it was, when the file is not accepted. The caller fits the view.
  bool Open(const std::u16string& path, TOpenOperation op = TOpenOperation::None);
  // The look pictures are drawn in.
  void SetRenderMode(TRenderMode mode);
  TRenderMode RenderMode() const { return mode_; }

  // True while the picture shown is not yet the one of the current view.
  bool Rendering() const { return shownGeneration_ != requestedGeneration_; }
  const QImage& Picture() const { return picture_; }

  // TJwViewHost and TMeasureView.
  void dispDraw() override;
  void dispRBBox(double x1, double y1, double x2, double y2) override;
  void dispRBLine(double x1, double y1, double x2, double y2) override;
  void RubberBandOff() override;
  void dispDrag(double dx, double dy) override;
  void dispDrawRb1(int id) override;
  // Highlights with a magenta circle of 5 pixels at drawing point (x, y):
  // one element, or two (each when >= 0).
  void dispDrawRb2(int id, double x, double y);
  void dispDrawRb3(int id1, int id2, double x, double y);
  void MyFunc(double x, double y) override;

 signals:
  // A picture of the view arrived; renderMs is the worker's time for it.
  void PictureShown(double renderMs);
  // The drawing point under the mouse.
  void CursorAt(double x, double y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  void ShowPicture(TRenderResult result);
  void PaintOverlay(QPainter& painter);
  void Press(QMouseEvent* event, bool doubleClick);

  TRenderMode mode_ = TRenderMode::Screen;
  QImage picture_;
  TViewFrame pictureFrame_;
  std::uint64_t requestedGeneration_ = 0;
  std::uint64_t shownGeneration_ = 0;
  double dragX_ = 0, dragY_ = 0;
  // The highlight overlay: up to two elements and a circle.
  int highlight_ = -1;
  int highlight2_ = -1;
  std::optional<TVec> circle_;
  std::optional<QLineF> rubberLine_;
  QRubberBand* rubberBox_;
  // Declared last: it stops before the model it reads goes away.
  TRenderWorker worker_;
};
