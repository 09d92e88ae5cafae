/*
 * Hosts the drawing view. Pointer, wheel and key input goes to View and Measure, which call back
 * through the TJwViewHost and TMeasureView overrides here for redraws, rubber bands, drag offsets
 * and highlights. dispDraw sends a numbered request to worker_, and its results come back to
 * ShowPicture; requestedGeneration_ and shownGeneration_ tie each picture to its request so that
 * older results are dropped. paintEvent maps the last picture from its own frame into the current
 * one, shifts it by the drag and paints the overlay on top. Open cancels the worker before the
 * model changes.
 */
#include "app/jw_panel.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "render/draw_dispatch.h"
#include "render/graph.h"
#include "render/qt/qt_canvas.h"
#include "render/view_state.h"
#include "render/attributes.h"
#include "viewer/mouse_buttons.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
// The circle that marks a picked point.
constexpr double kCirclePixels = 5;
constexpr double kCirclePen = 3;

// buttons() | button() counts the button that fired the event together with those still held,
// before MouseButtonBits packs buttons, modifiers and pointer type.
int PressBits(const QMouseEvent* e, bool doubleClick) {
  TPointerPress p;
  const Qt::MouseButtons b = e->buttons() | e->button();
  p.left = b & Qt::LeftButton;
  p.right = b & Qt::RightButton;
  p.middle = b & Qt::MiddleButton;
  p.doubleClick = doubleClick;
  const Qt::KeyboardModifiers m = e->modifiers();
  p.shift = m & Qt::ShiftModifier;
  p.alt = m & Qt::AltModifier;
  p.ctrl = m & Qt::ControlModifier;
  p.command = m & Qt::MetaModifier;
  p.touch = e->pointerType() == QPointingDevice::PointerType::Finger;
  p.pen = e->pointerType() == QPointingDevice::PointerType::Pen;
  return MouseButtonBits(p);
}

// QTransform takes m11, m12, m21, m22, dx, dy in this order, which matches TAffine's fields.
QTransform ToQTransform(const TAffine& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }

}  // namespace

// View and Measure read Files.JW and use this panel as their host. The worker's callback passes
// each result to ShowPicture.
TJwPanel::TJwPanel(QWidget* parent)
    : QWidget(parent),
      View(DspView, Files.JW, *this),
      Measure(Files.JW, *this),
      rubberBox_(new QRubberBand(QRubberBand::Rectangle, this)),
      worker_(Files.JW, this, [this](TRenderResult r) { ShowPicture(std::move(r)); }) {
  setObjectName(QStringLiteral("Jwp1"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Opaque painting holds because paintEvent always fills the whole rect first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(64, 64);
}

// Waits for the worker before members are destroyed, so no render reads a model that is going
// away.
TJwPanel::~TJwPanel() { worker_.CancelAndWait(); }

bool TJwPanel::Open(const std::u16string& path, TOpenOperation op) {
  // The model changes: no picture may be drawn from it meanwhile.
  worker_.CancelAndWait();
  bool opened = false;
  switch (op) {
    case TOpenOperation::OpenFileJWW: opened = Files.OpenFileJWW(path); break;
    case TOpenOperation::OpenFileJWS: opened = Files.OpenFileJWS(path); break;
    case TOpenOperation::OpenFileJWC: opened = Files.OpenFileJWC(path); break;
    case TOpenOperation::OpenFileJWK: opened = Files.OpenFileJWK(path); break;
    // With None, OpenFile chooses the format itself, and JWtype 0 means no format accepted the
    // file.
    case TOpenOperation::None: opened = Files.OpenFile(path).JWtype != 0; break;
  }
  if (!opened) {
    // What was waiting to be drawn of the drawing still shown is drawn now.
    if (Rendering()) dispDraw();
    return false;
  }
  // After a successful open, the view, measurement and overlays are reset. shownGeneration_ equal
  // to requestedGeneration_ makes Rendering() false, and any late result numbered no higher is
  // dropped.
  View.Init();
  View.JWtype = Files.JWtype;
  Measure.Init();
  highlight_ = highlight2_ = -1;
  circle_.reset();
  picture_ = QImage();
  shownGeneration_ = requestedGeneration_;
  return true;
}

void TJwPanel::SetRenderMode(TRenderMode mode) {
  mode_ = mode;
  dispDraw();
}

void TJwPanel::dispDraw() {
  highlight_ = highlight2_ = -1;
  circle_.reset();
  rubberBox_->hide();
  if (View.JWtype != 0 && GraAtt) {
    TRenderRequest r;
    // Each request takes the next number. If requests 4, 5 and 6 go out and 6 arrives first, 5 is
    // dropped when it arrives.
    r.generation = ++requestedGeneration_;
    r.frame = View.Frame();
    r.pixelRatio = devicePixelRatioF();
    r.attributes = *GraAtt;
    r.mode = mode_;
    worker_.Request(std::move(r));
  }
  // Repaints at once with the old picture mapped into the new frame, so the view follows input
  // before the render ends.
  update();
}

void TJwPanel::ShowPicture(TRenderResult r) {
  // Pictures of a view already passed, or of the drawing before the open
  // one, are dropped.
  if (r.generation <= shownGeneration_) return;
  picture_ = std::move(r.image);
  pictureFrame_ = r.frame;
  shownGeneration_ = r.generation;
  // Clicks search what the picture on screen shows.
  std::vector<TEntJwNo>& entries = Files.JW.EntNo;
  // The edf values are copied only when the counts match, so a result made for another entry count
  // writes nothing.
  if (r.edf.size() == entries.size()) {
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i].edf = r.edf[i];
  }
  update();
  emit PictureShown(r.milliseconds);
}

void TJwPanel::dispRBBox(double x1, double y1, double x2, double y2) {
  // The box is a child QRubberBand widget, so it shows without a repaint of the panel; the line
  // instead is painted by PaintOverlay.
  rubberBox_->setGeometry(QRectF(QPointF(x1, y1), QPointF(x2, y2)).toAlignedRect());
  rubberBox_->show();
}

void TJwPanel::dispRBLine(double x1, double y1, double x2, double y2) {
  rubberLine_ = QLineF(x1, y1, x2, y2);
  update();
}

void TJwPanel::RubberBandOff() {
  rubberBox_->hide();
  if (rubberLine_) {
    rubberLine_.reset();
    update();
  }
}

void TJwPanel::dispDrag(double dx, double dy) {
  // The offset is in widget pixels and is applied after the picture map in paintEvent.
  dragX_ = dx;
  dragY_ = dy;
  update();
}

void TJwPanel::dispDrawRb1(int id) {
  highlight_ = id;
  highlight2_ = -1;
  circle_.reset();
  update();
}

// The same as dispDrawRb3 with no second element.
void TJwPanel::dispDrawRb2(int id, double x, double y) { dispDrawRb3(id, -1, x, y); }

void TJwPanel::dispDrawRb3(int id1, int id2, double x, double y) {
  highlight_ = id1;
  highlight2_ = id2;
  circle_ = TVec{x, y};
  update();
}

void TJwPanel::MyFunc(double x, double y) {
  // Clicks reach Measure only while a function is chosen (FuncNo > 0).
  if (Measure.FuncNo > 0) Measure.MyFunc(x, y);
}

void TJwPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const std::uint32_t back = GraAtt ? GraAtt->GetBackColor() : 0xFFFFFFFFu;
  // Print mode paints a white background whatever GraAtt holds, and so does a missing GraAtt.
  painter.fillRect(rect(), QColor::fromRgba(mode_ == TRenderMode::Print ? 0xFFFFFFFFu : back));
  if (View.JWtype == 0) return;
  if (!picture_.isNull()) {
    painter.save();
    // PictureMap takes the picture's pixels from the frame it was drawn for into the current
    // frame, and the drag shift is applied after that mapping.
    QTransform t = ToQTransform(PictureMap(pictureFrame_, View.Frame()));
    t *= QTransform::fromTranslate(dragX_, dragY_);
    painter.setTransform(t);
    // Smoothing is used only for scaling or turning; pure shifts copy pixels exactly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, t.type() > QTransform::TxTranslate);
    painter.drawImage(QPointF(0, 0), picture_);
    painter.restore();
  }
  PaintOverlay(painter);
}

// The highlight, the prompt and the picked points, drawn over the picture in
// the current view.
void TJwPanel::PaintOverlay(QPainter& painter) {
  if (!GraAtt) return;
  const TViewFrame f = View.Frame();
  TQtCanvas canvas(&painter);
  // The overlay uses the current frame, not pictureFrame_, so marks match the view even while the
  // picture is old.
  TGraph g(&canvas, TRenderContext{f.view, GraAtt.get(), &Files.JW.RefList, nullptr});
  g.AxisOx = f.axisX;
  g.AxisOy = f.axisY;
  // Degrees to radians.
  g.AxisAn = f.angleDeg / 180 * kPi;
  for (const int id : {highlight_, highlight2_}) {
    if (id >= 0) GLDraw1(Files.JW, g, id, kRed);
  }
  if (circle_) {
    g.GPenSet(kMagenta, 0, kCirclePen);
    // The radius is 5 screen pixels in drawing units, so the circle keeps its size at any zoom;
    // DspScale 2 gives 2.5.
    g.GLEllipse(circle_->x, circle_->y, kCirclePixels / f.view.DspScale, 1, 0);
  }
  DrawMeasureMarks(g, Measure.FuncComm, Measure.FuncPos);
  // The canvas output is flushed before the painter draws the rubber line itself, so the line lies
  // on top.
  canvas.Flush();
  if (rubberLine_) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
    painter.drawLine(*rubberLine_);
  }
}

void TJwPanel::Press(QMouseEvent* event, bool doubleClick) {
  // Takes focus so that the arrow and zoom keys reach this panel after a click.
  setFocus();
  View.MyMouseDown(event->position().x(), event->position().y(), PressBits(event, doubleClick));
}

void TJwPanel::mousePressEvent(QMouseEvent* event) { Press(event, false); }

void TJwPanel::mouseDoubleClickEvent(QMouseEvent* event) { Press(event, true); }

void TJwPanel::mouseMoveEvent(QMouseEvent* event) {
  View.MyMouseMove(event->position().x(), event->position().y());
  // MyMouseMove sets MouseLX and MouseLY; the position is reported only while a drawing is open.
  if (View.JWtype != 0) emit CursorAt(View.MouseLX, View.MouseLY);
}

void TJwPanel::mouseReleaseEvent(QMouseEvent* event) {
  // The gesture ends with the last button let go.
  if (event->buttons() != Qt::NoButton) return;
  View.MyMouseUp(event->position().x(), event->position().y());
}

void TJwPanel::wheelEvent(QWheelEvent* event) {
  // The pointer position is stored before the call, because MyMouseWheel is given only the delta.
  View.MouseX = event->position().x();
  View.MouseY = event->position().y();
  const int delta = event->angleDelta().y();
  // A wheel event with no vertical delta changes nothing but is still accepted.
  if (delta != 0) View.MyMouseWheel(delta);
  event->accept();
}

void TJwPanel::resizeEvent(QResizeEvent*) { View.MyResized(width(), height()); }

void TJwPanel::keyPressEvent(QKeyEvent* event) {
  // Without a drawing, every key goes to the base class.
  if (View.JWtype == 0) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left: View.dispMoveLeft(); break;
    case Qt::Key_Right: View.dispMoveRight(); break;
    case Qt::Key_Up: View.dispMoveUp(); break;
    case Qt::Key_Down: View.dispMoveDown(); break;
    case Qt::Key_Plus:
    // Plus and Equal zoom by mwheel2, and Minus by its reciprocal.
    case Qt::Key_Equal: View.dispCenter(View.mwheel2); break;
    case Qt::Key_Minus: View.dispCenter(1 / View.mwheel2); break;
    case Qt::Key_Home: View.dispZoomPap(); break;
    case Qt::Key_End: View.dispBai(0, 0, 1); break;
    default: QWidget::keyPressEvent(event); break;
  }
}

// A layer state changed elsewhere shows as soon as the mouse comes back.
void TJwPanel::enterEvent(QEnterEvent*) {
  // The flag is cleared before redrawing so that each later enter does not redraw again.
  if (GraAtt && GraAtt->jwvLayFlg) {
    GraAtt->jwvLayFlg = false;
    dispDraw();
  }
}
