// A canvas that draws nothing, for tests that need a whole-drawing pass only
// for what it leaves behind: the view scale and window, and the draw result
// (edf) of every element that the searches read.
#pragma once

#include "render/canvas.h"

namespace testdata {

class NullCanvas : public TCanvas {
 public:
  void Clear(std::uint32_t) override {}
  void DrawLine(const TStroke&, double, double, double, double) override {}
  void DrawRect(const TStroke&, double, double, double, double, double, double) override {}
  void DrawEllipse(const TStroke&, double, double, double, double) override {}
  void DrawArc(const TStroke&, double, double, double, double, double, double) override {}
  void DrawPolyline(const TStroke&, std::span<const TPolyPt>) override {}
  void DrawPolygon(const TStroke&, std::span<const TPolyPt>) override {}
  void FillPolygon(std::uint32_t, std::span<const TPolyPt>) override {}
  void FillText(std::uint32_t, const TFontSpec&, std::u16string_view, const TRectD&, const TAffine&) override {}
  bool ImageSize(const std::u16string&, int&, int&) override { return false; }
  bool DrawImage(const std::u16string&, const TRectD&, const TRectD&, const TAffine&) override { return false; }
};

}  // namespace testdata
