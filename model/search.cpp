// Picking on what the last whole-drawing pass drew: the element under the
// cursor, a characteristic point near it, and the crossing of two lines or
// arcs near it.
#include <cmath>
#include <vector>

#include "foundation/curves.h"
#include "model/jw_data.h"
#include "model/search_geometry.h"
#include "model/search_visibility.h"
#include "render/view_state.h"

namespace {

// Catch distance in screen pixels.
constexpr double kCatchPixels = 20;
// Crossings are looked for only on elements drawn in the largest size class.
constexpr int kCrossEdf = 3;

// Kind mask bits per model kind; texts answer to either of two bits.
int KindBits(int kind) {
  switch (kind) {
    case kJwLine: return 1;
    case kJwEnko: return 2;
    case kJwTen: return 4;
    case kJwMoji: return 8 | 16;
    case kJwSolid: return 32;
    default: return 0;
  }
}

// False while no view scale is set: nothing has been drawn at it.
bool MakeCursor(double kx, double ky, TSearchCursor& c) {
  if (!(DspScale > 0) || !std::isfinite(DspScale)) return false;
  c = TSearchCursor{kx, ky, kCatchPixels / DspScale};
  return true;
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

const TEntJwwAttr* AttOf(const TJwData& jw, const TEntJwNo& n) {
  switch (n.EntType) {
    case kJwLine:
      if (const auto* e = At(jw.EntLine, n.EntNo)) return &e->att;
      break;
    case kJwEnko:
      if (const auto* e = At(jw.EntEnko, n.EntNo)) return &e->att;
      break;
    case kJwTen:
      if (const auto* e = At(jw.EntTen, n.EntNo)) return &e->att;
      break;
    case kJwMoji:
      if (const auto* e = At(jw.EntMoji, n.EntNo)) return &e->att;
      break;
    case kJwSolid:
      if (const auto* e = At(jw.EntSolid, n.EntNo)) return &e->att;
      break;
    default: break;
  }
  return nullptr;
}

// The smallest draw result the hit and snap searches accept: points drawn
// as more than a dot, other kinds from size class 2.
int PickableEdf(int kind) { return kind == kJwTen ? 1 : 2; }

// Selected by the mask, visible, and drawn by the last pass with a result of
// at least lowest.
bool Eligible(const TJwData& jw, const TEntJwNo& n, int etp, int lowest) {
  if ((KindBits(n.EntType) & etp) == 0 || n.edf < lowest) return false;
  const TEntJwwAttr* att = AttOf(jw, n);
  return att != nullptr && EntVisible(n.EntType, *att);
}

bool Hit(const TJwData& jw, const TEntJwNo& n, const TSearchCursor& c) {
  switch (n.EntType) {
    case kJwLine: {
      const TEntJwwLine& e = jw.EntLine[static_cast<std::size_t>(n.EntNo)];
      return HitLine(c, e.start_x, e.start_y, e.end_x, e.end_y);
    }
    case kJwEnko: return HitArc(c, ArcOf(jw.EntEnko[static_cast<std::size_t>(n.EntNo)]));
    case kJwTen: {
      const TEntJwwTen& e = jw.EntTen[static_cast<std::size_t>(n.EntNo)];
      return HitTen(c, e.start_x, e.start_y);
    }
    case kJwMoji: return HitMoji(c, jw.EntMoji[static_cast<std::size_t>(n.EntNo)]);
    case kJwSolid: return HitSolid(c, jw.EntSolid[static_cast<std::size_t>(n.EntNo)]);
    default: return false;
  }
}

bool Snap(const TJwData& jw, const TEntJwNo& n, const TSearchCursor& c, TVec& p) {
  switch (n.EntType) {
    case kJwLine: {
      const TEntJwwLine& e = jw.EntLine[static_cast<std::size_t>(n.EntNo)];
      return SnapLine(c, e.start_x, e.start_y, e.end_x, e.end_y, p);
    }
    case kJwEnko: return SnapArc(c, ArcOf(jw.EntEnko[static_cast<std::size_t>(n.EntNo)]), p);
    case kJwTen: {
      const TEntJwwTen& e = jw.EntTen[static_cast<std::size_t>(n.EntNo)];
      return SnapTen(c, e.start_x, e.start_y, p);
    }
    case kJwMoji: return SnapMoji(c, jw.EntMoji[static_cast<std::size_t>(n.EntNo)], p);
    case kJwSolid: return SnapSolid(c, jw.EntSolid[static_cast<std::size_t>(n.EntNo)], p);
    default: return false;
  }
}

bool IsCircle(const TArcShape& a) { return std::fabs(a.f - 1) <= 1e-10; }

// The crossings of a line with an arc's whole circle or ellipse.
int CrossLineArc(const TEntJwwLine& l, const TArcShape& a, TVec (&pts)[4]) {
  if (IsCircle(a)) {
    return LineCircleCross(l.start_x, l.start_y, l.end_x, l.end_y, a.cx, a.cy, a.r, pts[0].x, pts[0].y, pts[1].x,
                           pts[1].y);
  }
  return LineEllipseCross(l.start_x, l.start_y, l.end_x, l.end_y, a.cx, a.cy, a.r, a.f, a.tilt, pts[0].x, pts[0].y,
                          pts[1].x, pts[1].y);
}

// The crossings of two candidates: line and line only on both segments;
// otherwise the whole circles and ellipses.
int Cross(const TJwData& jw, const TEntJwNo& m, const TEntJwNo& n, TVec (&pts)[4]) {
  const bool mLine = m.EntType == kJwLine;
  const bool nLine = n.EntType == kJwLine;
  if (mLine && nLine) {
    const TEntJwwLine& a = jw.EntLine[static_cast<std::size_t>(m.EntNo)];
    const TEntJwwLine& b = jw.EntLine[static_cast<std::size_t>(n.EntNo)];
    return LineCross(a.start_x, a.start_y, a.end_x, a.end_y, b.start_x, b.start_y, b.end_x, b.end_y, pts[0].x,
                     pts[0].y) == 1
               ? 1
               : 0;
  }
  if (mLine || nLine) {
    const TEntJwNo& line = mLine ? m : n;
    const TEntJwNo& arc = mLine ? n : m;
    return CrossLineArc(jw.EntLine[static_cast<std::size_t>(line.EntNo)],
                        ArcOf(jw.EntEnko[static_cast<std::size_t>(arc.EntNo)]), pts);
  }
  const TArcShape a = ArcOf(jw.EntEnko[static_cast<std::size_t>(m.EntNo)]);
  const TArcShape b = ArcOf(jw.EntEnko[static_cast<std::size_t>(n.EntNo)]);
  if (IsCircle(a) && IsCircle(b)) {
    return CircleCross(a.cx, a.cy, a.r, b.cx, b.cy, b.r, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
  }
  return EllipseCross(TEllipse{a.cx, a.cy, a.r, a.f, a.tilt}, TEllipse{b.cx, b.cy, b.r, b.f, b.tilt}, pts);
}

}  // namespace

int TJwData::SearchEnt(int etp, double kx, double ky) const {
  TSearchCursor c;
  if (!MakeCursor(kx, ky, c)) return -1;
  for (int i = 0; i < EntNoN(); ++i) {
    const TEntJwNo& n = EntNo[static_cast<std::size_t>(i)];
    if (Eligible(*this, n, etp, PickableEdf(n.EntType)) && Hit(*this, n, c)) return i;
  }
  return -1;
}

int TJwData::SearchTTen(int etp, double kx, double ky, double& tx, double& ty) const {
  tx = 0;
  ty = 0;
  TSearchCursor c;
  if (!MakeCursor(kx, ky, c)) return -1;
  for (int i = 0; i < EntNoN(); ++i) {
    const TEntJwNo& n = EntNo[static_cast<std::size_t>(i)];
    TVec p;
    if (Eligible(*this, n, etp, PickableEdf(n.EntType)) && Snap(*this, n, c, p)) {
      tx = p.x;
      ty = p.y;
      return i;
    }
  }
  return -1;
}

bool TJwData::SearchCTen(int etp, double kx, double ky, double& tx, double& ty, int& id1, int& id2) const {
  tx = 0;
  ty = 0;
  id1 = -1;
  id2 = -1;
  TSearchCursor c;
  if (!MakeCursor(kx, ky, c)) return false;
  std::vector<int> candidates;
  for (int i = 0; i < EntNoN(); ++i) {
    const TEntJwNo& n = EntNo[static_cast<std::size_t>(i)];
    if ((n.EntType != kJwLine && n.EntType != kJwEnko) || !Eligible(*this, n, etp, kCrossEdf)) continue;
    if (Hit(*this, n, c)) candidates.push_back(i);
  }
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      TVec pts[4];
      const int count = Cross(*this, EntNo[static_cast<std::size_t>(candidates[i])],
                              EntNo[static_cast<std::size_t>(candidates[j])], pts);
      if (count <= 0) continue;
      int best = 0;
      for (int k = 1; k < count && k < 4; ++k) {
        if (GetDist(kx, ky, pts[k].x, pts[k].y) < GetDist(kx, ky, pts[best].x, pts[best].y)) best = k;
      }
      tx = pts[best].x;
      ty = pts[best].y;
      id1 = candidates[j];
      id2 = candidates[i];
      return true;
    }
  }
  return false;
}
