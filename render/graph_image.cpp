// Pictures referred to by image-reference texts, placed into a rectangle,
// optionally cropped and rotated. Decoding belongs to the canvas.
#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/clip.h"
#include "foundation/geometry.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/model_globals.h"
#include "render/graph.h"

namespace {

// Pictures wider or taller than this on screen are not drawn.
constexpr double kMaxImagePixels = 1000000;
// Pictures at most this many pixels wide or high are outlined instead.
constexpr double kMinImagePixels = 4;
constexpr std::uint32_t kOutlineBlue = 0xFF0000FFu;
// Spacing of the dots of a missing picture's frame, in screen pixels.
constexpr double kMissingDotPixels = 8.5;

bool Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

bool AcceptedImageType(std::u16string_view fn) {
  static constexpr std::array<std::u16string_view, 7> kTypes = {u".bmp", u".png",  u".tif", u".tiff",
                                                                u".jpg", u".jpeg", u".gif"};
  const std::u16string ext = FileExtLower(fn);
  return std::find(kTypes.begin(), kTypes.end(), ext) != kTypes.end();
}

int CommonOutCode(const TDspView& v, std::initializer_list<TVec> pts) {
  int common = 0xF;
  for (const TVec& p : pts) common &= ClipOutCode(p.x, p.y, v.DspMinX, v.DspMinY, v.DspMaxX, v.DspMaxY);
  return common;
}

}  // namespace

// A relative name is looked up in the folder of the open drawing only; the
// process's working folder has nothing to do with the drawing.
std::u16string TGraph::FindImage(std::u16string_view fn) const {
  if (fn.empty()) return u"";
  if (ToFsPath(fn).is_absolute()) return IsFileExists(fn) ? std::u16string(fn) : u"";
  std::u16string path = ExtractDir(JwFileName) + std::u16string(fn);
  return IsFileExists(path) ? path : u"";
}

bool TGraph::GetImageSize(std::u16string_view fn, int& ix, int& iy) {
  ix = 100;
  iy = 100;
  const std::u16string path = FindImage(fn);
  if (path.empty()) return false;
  int w = 0, h = 0;
  if (!C->ImageSize(path, w, h)) return false;
  ix = w;
  iy = h;
  return true;
}

// A picture whose file is missing or cannot be decoded shows as a dotted
// frame of its rectangle in the pen's colour: one-pixel dots every
// kMissingDotPixels screen pixels, as Jw_cad draws it.
int TGraph::MissingImage(double x1, double y1, double x2, double y2, double angle) {
  if (!Finite(x1, y1, x2, y2) || !std::isfinite(angle)) return -1;
  const double c = std::cos(angle), s = std::sin(angle);
  const double w = x2 - x1, h = y2 - y1;
  TVec corners[5] = {{x1, y1}, {x1 + w * c, y1 + w * s}, {x1 + w * c - h * s, y1 + w * s + h * c}, {x1 - h * s, y1 + h * c}};
  corners[4] = corners[0];
  if (CommonOutCode(View(), {corners[0], corners[1], corners[2], corners[3]}) != 0 && !Rotated()) return -1;
  const double step = kMissingDotPixels * PixelRatio;
  const double wpx = std::fabs(w) * View().DspScale, hpx = std::fabs(h) * View().DspScale;
  const int result = SizeClass(wpx, hpx);
  const TDspView& v = View();
  for (int k = 0; k < 4; ++k) {
    double ax = corners[k].x, ay = corners[k].y, bx = corners[k + 1].x, by = corners[k + 1].y;
    RotView(ax, ay);
    RotView(bx, by);
    double sx1, sy1, sx2, sy2;
    GLTransPt(ax, ay, sx1, sy1);
    GLTransPt(bx, by, sx2, sy2);
    const double len = std::hypot(sx2 - sx1, sy2 - sy1);
    // Only the stretch over the picture is walked.
    double cx1 = sx1, cy1 = sy1, cx2 = sx2, cy2 = sy2;
    if (ClipLine(cx1, cy1, cx2, cy2, -1, -1, v.DspWidth + 1.0, v.DspHeight + 1.0) == 2 || !(len > 0)) continue;
    const double t0 = std::hypot(cx1 - sx1, cy1 - sy1), t1 = std::hypot(cx2 - sx1, cy2 - sy1);
    for (double t = std::ceil(std::min(t0, t1) / step) * step; t <= std::max(t0, t1); t += step) {
      GTen(sx1 + (sx2 - sx1) * t / len, sy1 + (sy2 - sy1) * t / len);
    }
  }
  return result;
}

int TGraph::GLImage(double x1, double y1, double x2, double y2, int Fm, std::u16string_view fn) {
  if (!AcceptedImageType(fn)) return -2;
  const std::u16string path = FindImage(fn);
  int iw = 0, ih = 0;
  if (path.empty() || !C->ImageSize(path, iw, ih)) return MissingImage(x1, y1, x2, y2, 0);
  double dx = x2 - x1, dy = y2 - y1;
  if (!(std::fabs(dx) * View().DspScale <= kMaxImagePixels && std::fabs(dy) * View().DspScale <= kMaxImagePixels))
    return -2;
  if (iw < 1 || ih < 1) return -2;
  const int W = iw, H = ih;
  const double r = static_cast<double>(W) / H;

  double left = x1, right = x2, bottom = y1, top = y2;
  const bool flipX = !(dx > 0);
  const bool flipY = !(dy > 0);
  if (flipX) {
    left = x2;
    right = x1;
    dx = -dx;
  }
  if (flipY) {
    bottom = y2;
    top = y1;
    dy = -dy;
  }
  if (Fm == 2) {
    if (flipX) {
      left = right - std::fabs(dy) * r;
    } else {
      right = left + std::fabs(dy) * r;
    }
  } else if (Fm == 1) {
    if (flipY) {
      bottom = top - std::fabs(dx) / r;
    } else {
      top = bottom + std::fabs(dx) / r;
    }
  } else if (Fm == 3) {
    const double o = dy * r;
    if (o <= dx) {
      left += (dx - o) / 2;
      right = left + o;
    } else {
      const double t = dx / r;
      bottom += (dy - t) / 2;
      top = bottom + t;
    }
  }

  if (Rotated()) return GLImage2(left, bottom, right, top, 0, 0, 1, 0, fn);
  if (CommonOutCode(View(), {{left, bottom}, {right, bottom}, {right, top}, {left, top}}) != 0) return -1;
  const double sw = (right - left) * View().DspScale;
  const double sh = (top - bottom) * View().DspScale;
  double sl, sb, sr, st;
  GLTransPt(left, bottom, sl, sb);
  GLTransPt(right, top, sr, st);
  const int result = SizeClass(sw, sh);
  if (result == 0) {
    GTen(sl, sb);
    return 0;
  }
  if (sr - sl > kMinImagePixels && sb - st > kMinImagePixels) {
    C->DrawImage(path, TRectD{0, 0, static_cast<double>(W), static_cast<double>(H)}, TRectD{sl, st, sr - sl, sb - st},
                 TAffine{});
  } else {
    Stroke.color = kOutlineBlue;
    GBox(sl, st, sr, sb);
  }
  return result;
}

int TGraph::GLImage2(double x1, double y1, double x2, double y2, double drx, double dry, double drr, double dan,
                     std::u16string_view fn) {
  if (!AcceptedImageType(fn)) return -2;
  const std::u16string path = FindImage(fn);
  int iw = 0, ih = 0;
  if (path.empty() || !C->ImageSize(path, iw, ih)) return MissingImage(x1, y1, x2, y2, DegToRad(dan));
  const double w = std::fabs(x2 - x1);
  const double h = std::fabs(y2 - y1);
  if (!(w * View().DspScale <= kMaxImagePixels && h * View().DspScale <= kMaxImagePixels)) return -2;
  const double W = iw, H = ih;
  double left = std::min(x1, x2), bottom = std::min(y1, y2);
  const double k = h / w;
  // The outline of a tiny picture is drawn through GLBoxA, which applies the
  // view rotation itself: it takes the box and angle before rotation.
  const double plainLeft = left, plainBottom = bottom, plainDan = dan;
  if (Rotated()) {
    RotView(left, bottom);
    dan = NormAngleDeg(dan + RadToDeg(AxisAn));
  }
  const double right = left + w, top = bottom + h;

  double rx, ry, tx, ty, ux, uy;
  RotPointDeg(rx, ry, right, bottom, left, bottom, dan);
  RotPointDeg(tx, ty, right, top, left, bottom, dan);
  RotPointDeg(ux, uy, left, top, left, bottom, dan);
  if (CommonOutCode(View(), {{left, bottom}, {rx, ry}, {tx, ty}, {ux, uy}}) != 0) return -1;
  if (drx <= 1e-10) drx = 0;
  if (dry <= 1e-10) dry = 0;
  if (drr <= 1e-10) drr = 1;

  const double sw = w * View().DspScale;
  const double sh = h * View().DspScale;
  double sl, sb, sr, st;
  GLTransPt(left, bottom, sl, sb);
  GLTransPt(right, top, sr, st);
  const int result = SizeClass(sw, sh);
  if (result == 0) {
    GTen(sl, sb);
    return 0;
  }

  if (sr - sl > kMinImagePixels && sb - st > kMinImagePixels) {
    const TRectD src{W * drx, H - W * k * drr - H * dry, std::fabs(W * drr), std::fabs(W * k * drr)};
    const TRectD dst{sl, st, sr - sl, sb - st};
    TAffine m;
    if (std::fabs(dan) > 1e-12 && std::fabs(std::fabs(dan) - 360) > 1e-12) {
      // A counter-clockwise turn by dan about the bottom-left corner; the
      // device y axis points down.
      const double th = DegToRad(-dan);
      const double c = std::cos(th), s = std::sin(th);
      m = TAffine{c, s, -s, c, sl - c * sl + s * sb, sb - s * sl - c * sb};
    }
    C->DrawImage(path, src, dst, m);
  } else {
    Stroke.color = kOutlineBlue;
    GLBoxA(plainLeft, plainBottom, plainLeft + w, plainBottom + h, DegToRad(plainDan));
  }
  return result;
}
