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

int TGraph::GLImage(double x1, double y1, double x2, double y2, int Fm, std::u16string_view fn) {
  if (!AcceptedImageType(fn)) return -2;
  const std::u16string path = FindImage(fn);
  if (path.empty()) return -2;
  double dx = x2 - x1, dy = y2 - y1;
  if (!(std::fabs(dx) * View().DspScale <= kMaxImagePixels && std::fabs(dy) * View().DspScale <= kMaxImagePixels))
    return -2;
  int iw = 0, ih = 0;
  if (!C->ImageSize(path, iw, ih) || iw < 1e-10 || ih < 1e-10) return -2;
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
  if (path.empty()) return -2;
  const double w = std::fabs(x2 - x1);
  const double h = std::fabs(y2 - y1);
  if (!(w * View().DspScale <= kMaxImagePixels && h * View().DspScale <= kMaxImagePixels)) return -2;
  int iw = 0, ih = 0;
  if (!C->ImageSize(path, iw, ih)) return -2;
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
