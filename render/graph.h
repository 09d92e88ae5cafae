// TGraph draws in drawing coordinates on a canvas: view rotation, window and
// scale, culling, tiny elements as dots, pens from the attribute tables,
// Jw_cad line types, texts, point markers and pictures.
//
// Result codes of the drawing-coordinate primitives: -2 invalid input, -1
// nothing visible, 0 drawn as one dot, 1, 2, 3 drawn with a screen size of at
// most DrawMinTan, at most DrawMinCrs, larger.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "foundation/geometry.h"
#include "render/attributes.h"
#include "render/canvas.h"
#include "render/view_state.h"

struct TStr2List;

// What one render draws with: its view, its attribute tables and the
// reference texts of its drawing. A render off the user-interface thread
// gets copies, so that nothing it reads changes under it.
struct TRenderContext {
  TDspView view;
  const TgraAttribute* attributes = nullptr;        // required; kept alive by the caller
  const std::vector<TStr2List>* refList = nullptr;  // none when null
  // Set by another thread when the picture is no longer wanted.
  const std::atomic<bool>* stop = nullptr;
  // The device rows [firstRow, lastRow) this render draws, on a canvas of
  // its own, when the picture is drawn in bands; every row when lastRow is
  // not above firstRow. The view stays the whole picture's: a band only
  // leaves out what cannot reach its rows.
  int firstRow = 0;
  int lastRow = 0;
  // Device pixels per screen pixel: what pen widths and patterns given in
  // screen pixels take on a finer device.
  double pixelRatio = 1;
  // Elements visited per pixel of the band from which the render first
  // finds those that later ones cover and leaves them out (0: always).
  double showPassDensity = kShowPassDensity;
  static constexpr double kShowPassDensity = 0.25;
};

class TGraph {
 public:
  // One-pixel stroke for dots; its colour follows the pen.
  TStroke br0;
  // Continuation of the last patterned line drawn.
  int LastLay = 0;
  int LastTyp = 0;
  double LastX = 0;
  double LastY = 0;
  int LastSeg = 0;
  double LastLen = 0;
  TCanvas* C = nullptr;  // not owned
  // View rotation: centre and angle in radians, counter-clockwise.
  double AxisOx = 0;
  double AxisOy = 0;
  double AxisAn = 0;
  double DrawMinTen = 2;
  double DrawMinTan = 15;
  double DrawMinCrs = 30;

  // The canvas pen: the stroke of lines and outlines, the fill colour of
  // solids and texts, and the font of texts.
  TStroke Stroke;
  std::uint32_t FillColor = 0xFF000000u;
  TFontSpec Font;
  // Current date and time for the text variables.
  std::function<TDateTime()> Clock = DateTimeNow;
  // Scale of the layer group of the text being drawn, for its variables.
  double JwGLayScale = 1.0;
  // Device pixels per screen pixel.
  double PixelRatio = 1.0;
  // Point buffers: DrawPts in drawing coordinates, PolyPts in device
  // coordinates. Callers fill DrawPts, call a polyline or solid primitive and
  // empty it again; every primitive that fills one empties it before
  // returning.
  std::vector<TVec> DrawPts;
  std::vector<TPolyPt> PolyPts;
  int DrawPtsN() const { return static_cast<int>(DrawPts.size()); }
  int PolyPtsN() const { return static_cast<int>(PolyPts.size()); }

  // Draws with the shared state of the user-interface thread: the screen's
  // view, GraAtt (or the defaults) and TextRefList, read at every use.
  explicit TGraph(TCanvas* Ca);
  // Draws with its own copy of the context's view and the context's tables.
  TGraph(TCanvas* Ca, const TRenderContext& context);
  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  const TDspView& View() const { return *view_; }
  // The band of rows of the context; false when every row is drawn.
  bool Band(int& firstRow, int& lastRow) const;
  // True once the context's stop flag is set: the render may end early.
  bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }
  // Elements per pixel from which covered ones are left out.
  double ShowPassDensity() const { return showPassDensity_; }
  const TgraAttribute& Attributes() const;
  const std::vector<TStr2List>* RefList() const;

  // Device primitives (pixels, y downwards).
  void GCls(std::uint32_t col);
  void GPenSet(std::uint32_t col, int typ, double wid);
  void GLine(double x1, double y1, double x2, double y2);
  void GTen(double x, double y);
  void GBox(double x1, double y1, double x2, double y2);
  void GRBox(double x1, double y1, double x2, double y2, double rx, double ry);
  void GCircle(double x, double y, double r);
  void GEllipse(double x1, double y1, double x2, double y2);
  void GArc(double x, double y, double r, double sa, double da);
  void GEllipseArc(double x, double y, double rx, double ry, double sa, double da);
  void GPolyline();
  void GPolygon();
  void GSolid();

  // Pens in drawing terms.
  void GLPenSet(int lay, int col, int typ, double wid);
  void GLPenSet(int lay, int col, int typ, double wid, std::uint32_t dcol);
  void GLPenSet(double wid);

  // World transform.
  void GLTransPt(double x1, double y1, double& x2, double& y2) const;
  // The device box around a box in drawing coordinates, view rotation
  // applied.
  void DeviceBox(double minX, double minY, double maxX, double maxY, double& x0, double& y0, double& x1,
                 double& y1) const;
  void GLRotTpd();

  // Drawing-coordinate primitives; each returns a result code.
  int GLLine(double x1, double y1, double x2, double y2);
  int GLBox(double x1, double y1, double x2, double y2);
  int GLBoxA(double x1, double y1, double x2, double y2, double a);
  int GLEllipse(double cx, double cy, double r, double h, double a);
  int GLEllipseArc(double cx, double cy, double r, double h, double a, double sa, double da);
  int GLPolyline();
  int GLSolid();
  int GLSolidCircle(double cx, double cy, double r);
  int GLSolidArc(int sty, double cx, double cy, double r, double h, double a, double sa, double da, double zf);
  void GLSetDT();
  int GLLineDT(int lay, int typ, double x1, double y1, double x2, double y2);
  int GLEllipseArcDT(int lay, int typ, double cx, double cy, double r, double h, double a, double sa, double da);

  // Texts.
  int GLAText3(double x1, double y1, double x2, double y2, double h, double w, double sp, int Ftyp,
               std::u16string_view f, std::u16string_view s);
  int GLAText2(double xx, double yy, double ang, double h, double w, double sp, int Ftyp, std::u16string_view f,
               std::u16string_view s);
  int GLAText1(double x, double y, double h, double w, double a, int Fm, std::u16string_view s);

  // Point markers and pictures.
  int GLTenMarker(double x, double y, int kf, int pc, double a, double ba, int lay, int col, int wd,
                  std::uint32_t dcol);
  bool GetImageSize(std::u16string_view fn, int& ix, int& iy);
  int GLImage(double x1, double y1, double x2, double y2, int Fm, std::u16string_view fn);
  int GLImage2(double x1, double y1, double x2, double y2, double drx, double dry, double drr, double dan,
               std::u16string_view fn);

 private:
  // A line type's pattern in drawing units.
  struct TLinePattern {
    int seg = 0;
    std::array<double, TjwvLtype::kMaxSeg> pa{};
    double pit = 0;
    double amp = 0;
  };
  bool LinePattern(int typ, double total, TLinePattern& p) const;
  static bool Placeable(const TLinePattern& p, double total);
  // A line of length total in the pattern, its phase continuing the last
  // patterned line's where it starts at its end.
  int DashLine(int lay, int typ, const TLinePattern& pattern, double total, double x1, double y1, double x2, double y2);
  class TDashes;
  TDspView DashWindow() const;
  std::vector<TSegment> dashes_;  // the buffer of TDashes
  int EllipseReach(double cx, double cy, double r, double h, double a, double sweep, double endT);
  // GLPolyline (or GLSolid when fill) of DrawPts lying all inside the window.
  int DrawInside(bool fill);

  // Context of a TGraph of its own; unused by one on the shared state.
  bool shared_ = true;
  TDspView ownView_;
  const TDspView* view_ = &DspView;
  const TgraAttribute* attributes_ = nullptr;
  const std::vector<TStr2List>* refList_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  int firstRow_ = 0;
  int lastRow_ = 0;
  double showPassDensity_ = TRenderContext::kShowPassDensity;

  bool Rotated() const;
  // The clipping outcode of a point against the view window.
  int OutCode(double x, double y) const;
  void RotView(double& x, double& y) const;
  // Cosine and sine of an angle: texts of a drawing share few angles.
  TVec Turn(double a) const;
  mutable double turnAngle_ = 0;
  mutable TVec turn_{1, 0};
  int SizeClass(double size) const;
  // A box at most two pixels wide or high drawn as a dot or a line; false
  // when it is larger both ways.
  bool GThinBox(double x1, double y1, double x2, double y2);
  // The result code of a text, a character cell or a picture w by h pixels
  // on screen: 0 (a dot) when either is at most DrawMinTen, else the size
  // class of the smaller.
  int SizeClass(double w, double h) const;
  // A dot at a drawing point (view rotation applied), as the primitives draw
  // for elements of at most DrawMinTen pixels.
  void DotAt(double x, double y);
  void EllipsePoint(double cx, double cy, double r, double h, double a, double t, double& x, double& y) const;
  // The same point from the cosine and sine of t.
  void EllipsePoint(double cx, double cy, double r, double h, double a, TVec cosSinT, double& x, double& y) const;
  // The checks whole texts and their pieces share: -2 nothing to draw, -1
  // too large, 0 drawn as a dot at (x, y), else the size class.
  int TextSizeClass(double x, double y, double h, double w, double sp, std::u16string_view s);
  // The outline of a text's extent, for texts too small to read on screen.
  int TextBox(double x1, double y1, double x2, double y2, double h, double length);
  int TextCodes(double x, double y, double ang, double h, double w, double sp, int Ftyp, std::u16string_view f,
                std::u16string_view s, int sizeClass);
  std::u16string FindImage(std::u16string_view fn) const;
  int MissingImage(double x1, double y1, double x2, double y2, double angle);

  // cos and sin of the view rotation, kept while AxisAn stays the same.
  mutable double rotAn_ = 0;
  mutable double rotCos_ = 1;
  mutable double rotSin_ = 0;
  // cos and sin of the tilt of the last ellipse point.
  mutable double tiltAn_ = 0;
  mutable double tiltCos_ = 1;
  mutable double tiltSin_ = 0;
};

// The drawing object of the current render on the shared state.
extern std::unique_ptr<TGraph> Gra;

// The attribute tables a TGraph on the shared state reads: GraAtt, or the
// defaults while no drawing is open.
const TgraAttribute& GraphAttributes();
