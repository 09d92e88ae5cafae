// Elements of the model's lists in one line each, for tests that build a
// model by hand: pen colour 2, line type 1, group 0 and layer 0 unless the
// attributes say otherwise.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "formats/jww/jww_records.h"
#include "foundation/geometry.h"

namespace elements {

inline TEntJwwAttr Att(int col = 2, int style = 1, int group = 0, int layer = 0) {
  TEntJwwAttr a;
  a.nPenColor = static_cast<std::uint16_t>(col);
  a.nPenStyle = static_cast<std::uint8_t>(style);
  a.nGLayer = static_cast<std::uint16_t>(group);
  a.nLayer = static_cast<std::uint16_t>(layer);
  return a;
}

inline TEntJwwLine LineOf(double x1, double y1, double x2, double y2, TEntJwwAttr a = Att()) {
  TEntJwwLine e;
  e.att = a;
  e.start_x = x1;
  e.start_y = y1;
  e.end_x = x2;
  e.end_y = y2;
  return e;
}

// An arc of an ellipse of flatness f, angles in radians.
inline TEntJwwEnko ArcOf(double x, double y, double r, double f, double start, double sweep, double tilt = 0,
                         TEntJwwAttr a = Att()) {
  TEntJwwEnko e;
  e.att = a;
  e.start_x = x;
  e.start_y = y;
  e.dHankei = r;
  e.dHenpeiRitsu = f;
  e.radKaishiKaku = start;
  e.radEnkoKaku = sweep;
  e.radKatamukiKaku = tilt;
  return e;
}

inline TEntJwwEnko CircleOf(double x, double y, double r, TEntJwwAttr a = Att()) {
  TEntJwwEnko e = ArcOf(x, y, r, 1, 0, kTwoPi, 0, a);
  e.bZenEnFlg = 1;
  return e;
}

inline TEntJwwTen PointOf(double x, double y, TEntJwwAttr a = Att()) {
  TEntJwwTen e;
  e.att = a;
  e.start_x = x;
  e.start_y = y;
  e.dBairitsu = 1;
  return e;
}

// A text from (x1, y1) towards (x2, y2), characters 8 wide and 10 high.
inline TEntJwwMoji TextOf(double x1, double y1, double x2, double y2, std::u16string s, TEntJwwAttr a = Att()) {
  TEntJwwMoji e;
  e.att = a;
  e.start_x = x1;
  e.start_y = y1;
  e.end_x = x2;
  e.end_y = y2;
  e.dSizeX = 8;
  e.dSizeY = 10;
  e.dKankaku = 0.5;
  e.strFontName = u"ＭＳ ゴシック";
  e.str = std::move(s);
  return e;
}

// A solid of four corners in order.
inline TEntJwwSolid QuadOf(TVec p0, TVec p1, TVec p2, TVec p3, TEntJwwAttr a = Att()) {
  TEntJwwSolid e;
  e.att = a;
  e.start_x = p0.x;
  e.start_y = p0.y;
  e.end_x = p1.x;
  e.end_y = p1.y;
  e.DPoint2_x = p2.x;
  e.DPoint2_y = p2.y;
  e.DPoint3_x = p3.x;
  e.DPoint3_y = p3.y;
  return e;
}

// A square solid with its lower left corner at (x, y).
inline TEntJwwSolid SquareOf(double x, double y, double side, TEntJwwAttr a = Att()) {
  return QuadOf({x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, a);
}

}  // namespace elements
