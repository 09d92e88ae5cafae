// A canvas that records every call with its arguments, and a fixture that
// sets up a 100 x 100 pixel view on the drawing window (0, 0)-(100, 100) at
// one pixel per unit (screen y = 100 - drawing y).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/graph.h"
#include "render/view_state.h"
#include "render/attributes.h"

// One value per recording override: Polygon is DrawPolygon's outline, and Fill is FillPolygon's
// filled shape.
enum class CallKind { Clear, Line, Rect, Ellipse, Arc, Polyline, Polygon, Fill, Text, Image };

// One recorded call. Only the fields its kind uses are set; the rest keep their defaults, so
// stroke is empty for Clear, Fill, Text and Image, and v is empty for point-list, text and image
// calls.
struct CanvasCall {
  CallKind kind = CallKind::Clear;
  TStroke stroke;
  std::uint32_t color = 0;
  std::vector<double> v;  // coordinates and angles as passed
  // Points of Polyline, Polygon and Fill calls, copied out of the caller's span so they outlive
  // it.
  std::vector<TPolyPt> pts;
  TFontSpec font;
  // Text of a Text call, or the path of an Image call.
  std::u16string text;
  // Text box of a Text call, or the destination rectangle of an Image call.
  TRectD box;
  TRectD src;
  TAffine m;
};

// Fills only the fields shared by all kinds; callers add points, font, text, boxes or the
// transform afterwards.
inline CanvasCall MakeCall(CallKind kind, const TStroke& stroke = {}, std::uint32_t color = 0,
                           std::vector<double> v = {}) {
  CanvasCall c;
  c.kind = kind;
  c.stroke = stroke;
  c.color = color;
  c.v = std::move(v);
  return c;
}

// Draws nothing: each drawing override appends a CanvasCall to calls in the order received, so
// tests can check both what was drawn and the order of the layers.
class RecordingCanvas : public TCanvas {
 public:
  std::vector<CanvasCall> calls;
  // Images the canvas can "decode": path -> pixel size.
  std::map<std::u16string, std::pair<int, int>> images;
  // Counts only successful ImageSize lookups; DrawImage and unknown paths leave it unchanged.
  int decodes = 0;

  void Clear(std::uint32_t color) override { calls.push_back(MakeCall(CallKind::Clear, {}, color)); }
  void DrawLine(const TStroke& s, double x1, double y1, double x2, double y2) override {
    calls.push_back(MakeCall(CallKind::Line, s, 0, {x1, y1, x2, y2}));
  }
  void DrawRect(const TStroke& s, double x1, double y1, double x2, double y2, double rx, double ry) override {
    calls.push_back(MakeCall(CallKind::Rect, s, 0, {x1, y1, x2, y2, rx, ry}));
  }
  void DrawEllipse(const TStroke& s, double x1, double y1, double x2, double y2) override {
    calls.push_back(MakeCall(CallKind::Ellipse, s, 0, {x1, y1, x2, y2}));
  }
  void DrawArc(const TStroke& s, double cx, double cy, double rx, double ry, double sa, double da) override {
    calls.push_back(MakeCall(CallKind::Arc, s, 0, {cx, cy, rx, ry, sa, da}));
  }
  void DrawPolyline(const TStroke& s, std::span<const TPolyPt> pts) override {
    CanvasCall c = MakeCall(CallKind::Polyline, s);
    c.pts.assign(pts.begin(), pts.end());
    calls.push_back(c);
  }
  void DrawPolygon(const TStroke& s, std::span<const TPolyPt> pts) override {
    CanvasCall c = MakeCall(CallKind::Polygon, s);
    c.pts.assign(pts.begin(), pts.end());
    calls.push_back(c);
  }
  void FillPolygon(std::uint32_t color, std::span<const TPolyPt> pts) override {
    CanvasCall c = MakeCall(CallKind::Fill, {}, color);
    c.pts.assign(pts.begin(), pts.end());
    calls.push_back(c);
  }
  void FillText(std::uint32_t color, const TFontSpec& font, std::u16string_view text, const TRectD& box,
                const TAffine& m) override {
    CanvasCall c = MakeCall(CallKind::Text, {}, color);
    c.font = font;
    c.text = text;
    c.box = box;
    c.m = m;
    calls.push_back(c);
  }
  // An unknown path returns false and leaves w and h untouched.
  bool ImageSize(const std::u16string& path, int& w, int& h) override {
    auto it = images.find(path);
    if (it == images.end()) return false;
    ++decodes;
    w = it->second.first;
    h = it->second.second;
    return true;
  }
  // An unknown path is neither recorded nor drawn, and returns false; src is kept in src and dst
  // in box.
  bool DrawImage(const std::u16string& path, const TRectD& src, const TRectD& dst, const TAffine& m) override {
    if (!images.count(path)) return false;
    CanvasCall c = MakeCall(CallKind::Image);
    c.text = path;
    c.src = src;
    c.box = dst;
    c.m = m;
    calls.push_back(c);
    return true;
  }

  // Copies the matching calls in recorded order: after Clear, Line, Rect, Line, Of(Line) holds the
  // two lines.
  std::vector<CanvasCall> Of(CallKind kind) const {
    std::vector<CanvasCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  // Dots are one-pixel lines from (x, y) to (x + 1, y).
  static bool IsDot(const CanvasCall& c) {
    // The kind test comes first, so v is indexed only for Line calls, which always carry four
    // values. The comparison is exact: (5, 7)-(6, 7) with thickness 1 is a dot, (5, 7)-(6, 8) is
    // not.
    return c.kind == CallKind::Line && c.stroke.thickness == 1 && c.v[2] == c.v[0] + 1 && c.v[3] == c.v[1];
  }
  // Joins the texts of all Text calls with no separator, in drawing order; Image paths are skipped
  // although they share the text field.
  std::u16string Texts() const {
    std::u16string s;
    for (const auto& c : calls) {
      if (c.kind == CallKind::Text) s += c.text;
    }
    return s;
  }
};

// A 100 x 100 pixel view of the window starting at (0, 0).
inline void SetView(double scale) {
  // The window spans 100 / scale units, so at scale 2 it covers (0, 0)-(50, 50).
  DspScale = scale;
  DspWidth = 100;
  DspHeight = 100;
  DspMinX = 0;
  DspMinY = 0;
  DspMaxX = 100 / scale;
  DspMaxY = 100 / scale;
}

// Each test gets a one-unit-per-pixel view, fresh display-mode attributes in GraAtt and a TGraph
// drawing into canvas.
class GraphTest : public ::testing::Test {
 protected:
  RecordingCanvas canvas;
  std::unique_ptr<TGraph> g;

  void SetUp() override {
    SetView(1);
    GraAtt = std::make_unique<TgraAttribute>();
    GraAtt->SetDisplayMode(true);
    g = std::make_unique<TGraph>(&canvas);
  }
  // Releases g before GraAtt, the reverse of SetUp, and clears the global GraAtt so no attributes
  // carry into other tests.
  void TearDown() override {
    g.reset();
    GraAtt.reset();
  }
};
