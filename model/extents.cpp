// The drawing extents: a box around every element of the model.
#include <algorithm>
#include <cmath>

#include "foundation/curves.h"
#include "foundation/image_ref.h"
#include "model/jw_data.h"
#include "model/model_globals.h"

namespace {

// Widens the box; the first plausible point starts it. The limits of the
// box helpers apply once at the end: clamping every step gives the same box.
class ExtentBox {
 public:
  void Add(double x, double y) {
    // Written so that NaN is skipped too.
    if (!(std::fabs(x) <= kMaxCoord && std::fabs(y) <= kMaxCoord)) return;
    if (!seeded_) {
      minX_ = maxX_ = x;
      minY_ = maxY_ = y;
      seeded_ = true;
      return;
    }
    minX_ = std::min(minX_, x);
    minY_ = std::min(minY_, y);
    maxX_ = std::max(maxX_, x);
    maxY_ = std::max(maxY_, y);
  }
  // The four ends of the axes of an ellipse.
  void AddAxisEnds(double cx, double cy, double r, double f, double tilt) {
    const double c = std::cos(tilt);
    const double s = std::sin(tilt);
    Add(cx + r * c, cy + r * s);
    Add(cx - r * f * s, cy + r * f * c);
    Add(cx - r * c, cy - r * s);
    Add(cx + r * f * s, cy - r * f * c);
  }
  bool seeded() const { return seeded_; }
  // The box as the box helpers keep it.
  void Get(double& minX, double& minY, double& maxX, double& maxY) const {
    MinMaxInit(minX, minY, maxX, maxY, minX_, minY_, 1.0);
    MinMaxAdd(minX, minY, maxX, maxY, maxX_, maxY_, 1.0);
  }

 private:
  // Coordinates beyond this are damaged data (the box helpers' bound).
  static constexpr double kMaxCoord = 5e11;
  bool seeded_ = false;
  double minX_ = 0;
  double minY_ = 0;
  double maxX_ = 0;
  double maxY_ = 0;
};

void AddArc(ExtentBox& box, const TEntJwwEnko& e) {
  const double cx = e.start_x;
  const double cy = e.start_y;
  const double r = e.dHankei;
  const double f = e.dHenpeiRitsu;
  if (e.bZenEnFlg != 0) {
    box.AddAxisEnds(cx, cy, r, f, e.radKatamukiKaku);
    return;
  }
  const double ch = std::cos(e.radKatamukiKaku);
  const double sh = std::sin(e.radKatamukiKaku);
  // The point of parameter t, given cos t and sin t.
  const auto at = [&](double ct, double st) {
    const double x = r * ct;
    const double y = r * f * st;
    box.Add(cx + x * ch - y * sh, cy + x * sh + y * ch);
  };
  const double end = e.radKaishiKaku + e.radEnkoKaku;
  at(std::cos(e.radKaishiKaku), std::sin(e.radKaishiKaku));
  at(std::cos(end), std::sin(end));
  // The axis ends the arc passes.
  double i = NormAngleDeg(RadToDeg(e.radKaishiKaku));
  double j = RadToDeg(e.radEnkoKaku);
  if (j < 0) {
    i = NormAngleDeg(i + j);
    j = -j;
  }
  const auto reach = [i](double axis) {
    const double d = axis - i;
    return d < 0 ? d + 360 : d;
  };
  if (j >= 360 - i) at(1, 0);
  if (j >= reach(90)) at(0, 1);
  if (j >= reach(180)) at(-1, 0);
  if (j >= reach(270)) at(0, -1);
}

}  // namespace

void TJwData::GetMinMaxZahyo() {
  ExtentBox box;
  // The first element of the first non-empty list starts the box.
  if (!EntLine.empty()) {
    box.Add(EntLine[0].start_x, EntLine[0].start_y);
  } else if (!EntEnko.empty()) {
    box.Add(EntEnko[0].start_x, EntEnko[0].start_y);
  } else if (!EntTen.empty()) {
    box.Add(EntTen[0].start_x, EntTen[0].start_y);
  } else if (!EntMoji.empty() &&
             !SamePoint(EntMoji[0].start_x, EntMoji[0].start_y, EntMoji[0].end_x, EntMoji[0].end_y)) {
    box.Add(EntMoji[0].start_x, EntMoji[0].start_y);
  } else if (!EntSolid.empty()) {
    box.Add(EntSolid[0].start_x, EntSolid[0].start_y);
  }

  for (const TEntJwwLine& e : EntLine) {
    box.Add(e.start_x, e.start_y);
    box.Add(e.end_x, e.end_y);
  }
  for (const TEntJwwEnko& e : EntEnko) AddArc(box, e);
  for (const TEntJwwTen& e : EntTen) box.Add(e.start_x, e.start_y);
  for (const TEntJwwMoji& e : EntMoji) {
    if (SamePoint(e.start_x, e.start_y, e.end_x, e.end_y)) continue;
    box.Add(e.start_x, e.start_y);
    box.Add(e.end_x, e.end_y);
    if (IsImageRef(e.str)) {
      TImageRef ref;
      ParseImageRef(e.str, ref);
      box.Add(e.start_x + ref.width, e.start_y + ref.height);
    }
  }
  for (const TEntJwwSolid& e : EntSolid) {
    box.Add(e.start_x, e.start_y);
    if (IsArcSolid(e.att.nPenStyle)) {
      box.AddAxisEnds(e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_x);
    } else {
      box.Add(e.end_x, e.end_y);
      box.Add(e.DPoint2_x, e.DPoint2_y);
      box.Add(e.DPoint3_x, e.DPoint3_y);
    }
  }

  // An empty model keeps the previous extents.
  if (!box.seeded()) return;
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  box.Get(minX, minY, maxX, maxY);
  if (SamePoint(minX, minY, maxX, maxY)) {
    minX -= 10;
    minY -= 10;
    maxX += 10;
    maxY += 10;
  }
  ZahyoMinX = minX;
  ZahyoMinY = minY;
  ZahyoMaxX = maxX;
  ZahyoMaxY = maxY;
}
