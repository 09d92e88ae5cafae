// Short forms of the building operations for the model's test drawings:
// group 0, colour 1, line type 1; bdn -1 is the main list, else a block
// definition. Angles in degrees.
#pragma once

#include <string_view>

#include "formats/jww/jww_doc_base.h"
#include "model/jw_data.h"

namespace modeltest {

inline bool Line(TJwwDocBase& d, int bdn, double x1, double y1, double x2, double y2, int lg = 0, int ly = 0) {
  return bdn < 0 ? d.AddEntLine(0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2)
                 : d.AddBlkLine(bdn, 0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2);
}

// A full circle or ellipse when full is set (start and sweep then unused).
inline bool Arc(TJwwDocBase& d, int bdn, double x, double y, double r, double f, double start, double sweep,
                double tilt, bool full = false) {
  const int fl = full ? 0x8 : 0;
  return bdn < 0 ? d.AddEntArc(0, 0, 0, 1, 1, 0, fl, x, y, r, f, start, sweep, tilt)
                 : d.AddBlkArc(bdn, 0, 0, 0, 1, 1, 0, fl, x, y, r, f, start, sweep, tilt);
}

// A marker point (code non-zero) or a plain point.
inline bool Ten(TJwwDocBase& d, int bdn, double x, double y, int code = 0, double angle = 0, double scale = 1) {
  return bdn < 0 ? d.AddEntTen(0, 0, 0, 1, code, 0, 0, x, y, angle, scale)
                 : d.AddBlkTen(bdn, 0, 0, 0, 1, code, 0, 0, x, y, angle, scale);
}

// A text of its own sizes (kind 0) along (x1, y1)-(x2, y2); fl 0x4 vertical.
inline bool Text(TJwwDocBase& d, int bdn, double x1, double y1, double x2, double y2, double w, double h, double sp,
                 std::u16string_view s, int fl = 0, int kind = 0) {
  return bdn < 0 ? d.AddEntMoji(0, 0, 0, 1, 1, 0, fl, kind, x1, y1, x2, y2, w, h, sp, 0, u"ＭＳ ゴシック", s)
                 : d.AddBlkMoji(bdn, 0, 0, 0, 1, 1, 0, fl, kind, x1, y1, x2, y2, w, h, sp, 0, u"ＭＳ ゴシック", s);
}

// A dimension on layer group lg, layer ly, with value text s (format flags
// F) on a base line 1 above the dimension line; with the SXF parts when
// parts is given.
inline bool Dim(TJwwDocBase& d, int bdn, double x1, double y1, double x2, double y2, int F, std::u16string_view s,
                const TSunpoParts* parts = nullptr, int lg = 0, int ly = 0) {
  const double tx2 = x1 + 2 * static_cast<double>(s.size());
  if (parts == nullptr) {
    return bdn < 0 ? d.AddEntSunpo(0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2, 2, 1, F, 0, 0, x1, y1 + 1, tx2, y1 + 1, 2, 2,
                                   0, 0, u"ＭＳ ゴシック", s)
                   : d.AddBlkSunpo(bdn, 0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2, 2, 1, F, 0, 0, x1, y1 + 1, tx2, y1 + 1,
                                   2, 2, 0, 0, u"ＭＳ ゴシック", s);
  }
  return bdn < 0 ? d.AddEntSunpo(0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2, 2, 1, F, 0, 0, x1, y1 + 1, tx2, y1 + 1, 2, 2, 0,
                                 0, u"ＭＳ ゴシック", s, *parts)
                 : d.AddBlkSunpo(bdn, 0, lg, ly, 1, 1, 0, 0, x1, y1, x2, y2, 2, 1, F, 0, 0, x1, y1 + 1, tx2, y1 + 1, 2,
                                 2, 0, 0, u"ＭＳ ゴシック", s, *parts);
}

inline bool Solid(TJwwDocBase& d, int bdn, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4) {
  return bdn < 0 ? d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4)
                 : d.AddBlkSolid(bdn, 0, 0, 0, 1, 1, 0, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4);
}

// Places definition def at (x, y), scaled (sx, sy) and turned by deg.
inline bool Place(TJwwDocBase& d, int bdn, int def, double x, double y, double sx = 1, double sy = 1, double deg = 0) {
  return bdn < 0 ? d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, def, x, y, sx, sy, deg)
                 : d.AddBlkBlock(bdn, 0, 0, 0, 1, 1, 0, 0, def, x, y, sx, sy, deg);
}

// Every entity-list entry addresses an element of its kind, and every
// element has exactly one entry.
void ExpectConsistentEntityList(const TJwData& jw);

}  // namespace modeltest
