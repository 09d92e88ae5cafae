// Extents of a JWS figure, stored in its header when it is built.
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "formats/jww/jws_data.h"
#include "foundation/curves.h"
#include "foundation/geometry.h"
#include "foundation/image_ref.h"

namespace {

constexpr double kHalfPi = kPi / 2;
// Points of placed definitions visited one by one; beyond this a definition
// counts by the corners of its own extents, transformed. A definition of
// many elements placed a million times would otherwise take hours.
constexpr std::int64_t kMaxExactBlockPoints = 4'000'000;

// Calls add(x, y) with the points that bound an arc: its ends and every
// axis point of the ellipse within its sweep (all four for a full ellipse).
template <class Add>
void ArcPoints(const TEntJwwEnko& e, Add add) {
  // EllipsePoint takes the ellipse parameter t with centre, radius, flattening and tilt, and
  // returns the point through x and y.
  const auto at = [&](double t) {
    double x = 0;
    double y = 0;
    EllipsePoint(e.start_x, e.start_y, e.dHankei, e.dHenpeiRitsu, e.radKatamukiKaku, t, x, y);
    add(x, y);
  };
  // A full ellipse has no ends, so its four axis points at t = 0, π/2, π and 3π/2 stand for it.
  if (e.bZenEnFlg != 0) {
    for (int q = 0; q < 4; ++q) at(q * kHalfPi);
    return;
  }
  at(e.radKaishiKaku);
  at(e.radKaishiKaku + e.radEnkoKaku);
  double start = NormAngleDeg(RadToDeg(e.radKaishiKaku));
  double sweep = RadToDeg(e.radEnkoKaku);
  // A negative sweep is turned into a positive one that starts at the other end, so the quadrant
  // test below only has to look counter-clockwise.
  if (sweep < 0) {
    start = NormAngleDeg(start + sweep);
    sweep = -sweep;
  }
  // need is how many degrees past start the axis angle q·90 lies. Start 350 with sweep 30: q = 0
  // needs 10 and is added, q = 1 needs 100 and is not. Start 45 with sweep 90 adds only q = 1,
  // which needs 45.
  for (int q = 0; q < 4; ++q) {
    double need = q == 0 ? 360.0 - start : q * 90.0 - start;
    if (q > 0 && need < 0) need += 360.0;
    if (sweep >= need) at(q * kHalfPi);
  }
}

template <class Add>
void TextPoints(const TEntJwwMoji& m, Add add) {
  // A text whose start and end coincide adds no points at all, not even its start.
  if (SamePoint(m.start_x, m.start_y, m.end_x, m.end_y)) return;
  add(m.start_x, m.start_y);
  add(m.end_x, m.end_y);
  // An image reference also adds the corner opposite its start, taken from the width and height in
  // the reference.
  if (IsImageRef(m.str)) {
    TImageRef ref;
    ParseImageRef(m.str, ref);
    add(m.start_x + ref.width, m.start_y + ref.height);
  }
}

template <class Lists, class Add>
void ElementPoints(const Lists& l, Add add) {
  for (const auto& e : *l.line) {
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
  }
  for (const auto& e : *l.enko) ArcPoints(e, add);
  for (const auto& e : *l.ten) add(e.start_x, e.start_y);
  for (const auto& e : *l.moji) TextPoints(e, add);
  for (const auto& e : *l.sunpo) {
    add(e.Sen.start_x, e.Sen.start_y);
    add(e.Sen.end_x, e.Sen.end_y);
    add(e.Moji.start_x, e.Moji.start_y);
    add(e.Moji.end_x, e.Moji.end_y);
    // The auxiliary lines of a dimension are counted only in that mode.
    if (e.bSxfMode != 0) {
      for (const TEntJwwLine* h : {&e.Ho1, &e.Ho2}) {
        add(h->start_x, h->start_y);
        add(h->end_x, h->end_y);
      }
    }
  }
  for (const auto& e : *l.solid) {
    // An arc solid stores its ellipse in the fields of a quadrilateral: end_x is the radius, end_y
    // the flattening and DPoint2_x the tilt, so it is bounded like a full ellipse.
    if (IsArcSolid(e.att.nPenStyle)) {
      TEntJwwEnko disc;
      disc.start_x = e.start_x;
      disc.start_y = e.start_y;
      disc.dHankei = e.end_x;
      disc.dHenpeiRitsu = e.end_y;
      disc.radKatamukiKaku = e.DPoint2_x;
      disc.bZenEnFlg = 1;
      ArcPoints(disc, add);
      continue;
    }
    add(e.start_x, e.start_y);
    add(e.end_x, e.end_y);
    add(e.DPoint2_x, e.DPoint2_y);
    add(e.DPoint3_x, e.DPoint3_y);
  }
}

// Read-only view of one element list.
struct ConstLists {
  const std::vector<TEntJwwLine>* line;
  const std::vector<TEntJwwEnko>* enko;
  const std::vector<TEntJwwTen>* ten;
  const std::vector<TEntJwwMoji>* moji;
  const std::vector<TEntJwwSunpo>* sunpo;
  const std::vector<TEntJwwSolid>* solid;
};

// Points this far out are ignored by the extents.
constexpr double kFarAway = 5e11;

// empty is kept apart from the coordinates, so a box that holds only the point (0, 0) differs from
// one that holds nothing.
struct Box {
  bool empty = true;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

Box BoxOf(const ConstLists& lists) {
  Box b;
  ElementPoints(lists, [&b](double x, double y) {
    // Written as a negation so that NaN coordinates, whose comparisons are all false, are dropped
    // along with points beyond kFarAway. This filter applies only to boxes of definitions counted
    // by their corners.
    if (!(std::abs(x) <= kFarAway && std::abs(y) <= kFarAway)) return;
    if (b.empty) {
      b = {false, x, y, x, y};
    } else {
      MinMaxAdd(b.minX, b.minY, b.maxX, b.maxY, x, y, 1);
    }
  });
  return b;
}

}  // namespace

// The extents start from the base point, add every point of the main lists and then every placed
// block through its node's transform.
void TJwsData::GetMinMaxZahyo() {
  double minX = Enthd.BasePoint_x;
  double minY = Enthd.BasePoint_y;
  double maxX = minX;
  double maxY = minY;
  MinMaxInit(minX, minY, maxX, maxY, Enthd.BasePoint_x, Enthd.BasePoint_y, 1);
  ElementPoints(ConstLists{&EntLine, &EntEnko, &EntTen, &EntMoji, &EntSunpo, &EntSolid},
                [&](double x, double y) { MinMaxAdd(minX, minY, maxX, maxY, x, y, 1); });
  // One budget is shared by all placements: a definition with 3,000,000 entries placed twice is
  // walked point by point the first time (leaving 1,000,000) and counted by its four transformed
  // corners the second time. The budget counts mNo entries, not points.
  std::int64_t exactLeft = kMaxExactBlockPoints;
  std::vector<std::optional<Box>> defBoxes(EntBlockDef.size());
  for (const auto& node : EntBlockTree) {
    // Tree nodes naming no existing definition are skipped.
    if (node.defno < 0 || node.defno >= EntBlockDefN()) continue;
    const auto h = static_cast<std::size_t>(node.defno);
    const TEntJwwBlockDef& d = EntBlockDef[h];
    const ConstLists lists{&d.mLine, &d.mEnko, &d.mTen, &d.mMoji, &d.mSunpo, &d.mSolid};
    const auto add = [&](double x, double y) {
      MinMaxAddAffine(minX, minY, maxX, maxY, x, y, node.x, node.y, node.r1, node.r2, node.r3, node.r4, 1);
    };
    const auto n = static_cast<std::int64_t>(d.mNo.size());
    if (n <= exactLeft) {
      exactLeft -= n;
      ElementPoints(lists, add);
      continue;
    }
    // Each definition's box is computed at most once and reused for all its later placements.
    if (!defBoxes[h]) defBoxes[h] = BoxOf(lists);
    const Box& b = *defBoxes[h];
    // A definition with no usable points adds nothing rather than the corners of an empty box.
    if (b.empty) continue;
    for (const auto& [x, y] : {std::pair(b.minX, b.minY), {b.maxX, b.minY}, {b.minX, b.maxY}, {b.maxX, b.maxY}}) add(x, y);
  }
  MinWx = minX;
  MinWy = minY;
  MaxWx = maxX;
  MaxWy = maxY;
}
