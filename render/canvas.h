// The 2D canvas TGraph draws on, in device pixels (y downwards). The canvas
// holds no pen or font state of its own: every call carries the stroke, fill
// colour or font it needs, so an implementation can batch consecutive calls
// that share them. Every call draws at full opacity.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>


// A device point of the polyline and solid primitives.
struct TPolyPt {
  float x = 0;
  float y = 0;
};

enum class TLineCap { Flat, Square, Round };
enum class TLineJoin { Miter, Round, Bevel };
enum class TDash { Solid, Dash, Dot, DashDot, DashDotDot };

struct TStroke {
  std::uint32_t color = 0xFF000000u;  // ARGB
  double thickness = 1;               // pixels
  TLineCap cap = TLineCap::Round;
  TLineJoin join = TLineJoin::Miter;
  TDash dash = TDash::Solid;
  friend bool operator==(const TStroke&, const TStroke&) = default;
};

// Font style bits: 1 bold, 2 italic, 4 underline, 8 strike-out.
struct TFontSpec {
  std::u16string family;
  double size = 0;  // pixels
  int style = 0;
  friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// Affine map of device points: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct TAffine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  bool IsIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  friend bool operator==(const TAffine&, const TAffine&) = default;
};

// A device segment: a dash of DrawDashes.
struct TSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TRectD {
  double left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const TRectD&, const TRectD&) = default;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual void Clear(std::uint32_t color) = 0;
  virtual void DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) = 0;
  // The dashes of one line, in order along it, each as DrawLine draws it.
  virtual void DrawDashes(const TStroke& s, std::span<const TSegment> segments) {
    for (const TSegment& g : segments) DrawLine(s, g.x1, g.y1, g.x2, g.y2);
  }
  // A rectangle given by two opposite corners; rx, ry are corner radii.
  virtual void DrawRect(const TStroke& s, double x1, double y1, double x2, double y2, double rx, double ry) = 0;
  // The ellipse inscribed in the rectangle given by two opposite corners.
  virtual void DrawEllipse(const TStroke& s, double x1, double y1, double x2, double y2) = 0;
  // An elliptic arc about (cx, cy); angles in degrees, clockwise on the
  // device (y downwards), sweep signed.
  virtual void DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double startDeg,
                       double sweepDeg) = 0;
  virtual void DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) = 0;
  virtual void DrawPolygon(const TStroke& s, std::span<const TPolyPt> pts) = 0;
  virtual void FillPolygon(std::uint32_t color, std::span<const TPolyPt> pts) = 0;
  // Fills the text laid out at the top-left of box (no wrapping), with m
  // applied on top of the canvas transform.
  virtual void FillText(std::uint32_t color, const TFontSpec& font, std::u16string_view text, const TRectD& box,
                        const TAffine& m) = 0;

  // Pixel size of an image file; false when it cannot be decoded.
  virtual bool ImageSize(const std::u16string& path, int& width, int& height) = 0;
  // Draws the src part (image pixels, y downwards) of an image file scaled
  // into dst, smoothly, with m applied on top of the canvas transform; false
  // when the file cannot be decoded.
  virtual bool DrawImage(const std::u16string& path, const TRectD& src, const TRectD& dst, const TAffine& m) = 0;

  // Draws whatever the canvas still holds back; called at the end of a render.
  virtual void Flush() {}

  // A pass over a picture's elements from the last to the first that draws
  // nothing but finds the elements that show: those that set a pixel no
  // later element covers. Drawing only those, in their order, gives the
  // same picture. False when this canvas cannot tell, and then nothing
  // changes.
  virtual bool BeginShowPass() { return false; }
  // Whether what was drawn since the last call shows.
  virtual bool Shows() { return true; }
  // In the show pass: whether every pixel of the device box is covered, so
  // that nothing drawn within it can show.
  virtual bool Covered(double /*x0*/, double /*y0*/, double /*x1*/, double /*y1*/) const { return false; }
  virtual void EndShowPass() {}
};

// A canvas that draws nothing, for a pass that wants only the draw results
// (an element that cannot show, the searches' results): images are
// measured on the canvas it stands for, if any.
class TMuteCanvas : public TCanvas {
 public:
  explicit TMuteCanvas(TCanvas* real = nullptr) : real_(real) {}
  void Clear(std::uint32_t) override {}
  void DrawLine(const TStroke&, double, double, double, double) override {}
  void DrawDashes(const TStroke&, std::span<const TSegment>) override {}
  void DrawRect(const TStroke&, double, double, double, double, double, double) override {}
  void DrawEllipse(const TStroke&, double, double, double, double) override {}
  void DrawArc(const TStroke&, double, double, double, double, double, double) override {}
  void DrawPolyline(const TStroke&, std::span<const TPolyPt>) override {}
  void DrawPolygon(const TStroke&, std::span<const TPolyPt>) override {}
  void FillPolygon(std::uint32_t, std::span<const TPolyPt>) override {}
  void FillText(std::uint32_t, const TFontSpec&, std::u16string_view, const TRectD&, const TAffine&) override {}
  bool ImageSize(const std::u16string& path, int& width, int& height) override {
    return real_ != nullptr && real_->ImageSize(path, width, height);
  }
  bool DrawImage(const std::u16string&, const TRectD&, const TRectD&, const TAffine&) override { return false; }

 private:
  TCanvas* real_;
};
