#include "model/spatial_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <thread>

#include "foundation/geometry.h"
#include "foundation/image_ref.h"
#include "model/jw_data.h"

namespace {

// Extents reaching beyond this many millimetres from the origin are not
// placed in the grid but returned by every query: a grid over them would
// have cells too coarse for anything else.
constexpr double kMaxIndexedCoord = 1e9;
// The finest grid has at most this many cells per side, and about
// kEntriesPerCell entries per cell on average.
constexpr int kMaxLevel = 10;
constexpr double kEntriesPerCell = 8;
// Lists of more than this many entries per thread are measured on several.
constexpr std::size_t kEntriesPerThread = 1 << 18;
// The cell of an entry the grid does not hold.
constexpr std::uint32_t kNotPlaced = 0xFFFFFFFF;
// Widest reach of a point marker, in marker units: the arrowheads are 7.5
// long and 1.25 wide.
constexpr double kMarkerReach = 8;
// The marker code of a dot as wide as the pen.
constexpr int kPenDot = -3;

// What an extent is.
enum class TReach { None, Box, Everywhere };

class TBoxBuilder {
 public:
  void Add(double x, double y) {
    box_.minX = std::min(box_.minX, x);
    box_.minY = std::min(box_.minY, y);
    box_.maxX = std::max(box_.maxX, x);
    box_.maxY = std::max(box_.maxY, y);
    finite_ = finite_ && std::isfinite(x) && std::isfinite(y);
  }
  void Widen(double d) {
    box_.minX -= d;
    box_.minY -= d;
    box_.maxX += d;
    box_.maxY += d;
    finite_ = finite_ && std::isfinite(d);
  }
  // A box within reach of the grid, or everywhere.
  TReach Result(TIndexBox& box) const {
    box = box_;
    const bool near = finite_ && box_.minX >= -kMaxIndexedCoord && box_.minY >= -kMaxIndexedCoord &&
                      box_.maxX <= kMaxIndexedCoord && box_.maxY <= kMaxIndexedCoord;
    return near ? TReach::Box : TReach::Everywhere;
  }

 private:
  TIndexBox box_{INFINITY, INFINITY, -INFINITY, -INFINITY};
  bool finite_ = true;
};

double OwnWidth(const TEntJwwAttr& att) { return att.nPenWidth * 0.01; }

// Text whose drawn length the stored characters do not tell: variables and
// reference texts (first character $ & % _ =), control codes.
bool VariableText(std::u16string_view s) {
  if (!s.empty() && (s[0] == u'$' || s[0] == u'&' || s[0] == u'%' || s[0] == u'_' || s[0] == u'=')) return true;
  return s.find(u'^') != std::u16string_view::npos;
}

// The cells of a text run from its start towards its end (from the end
// backwards when its width is negative), each at most as wide as the larger
// size plus the spacing and as high as the larger size; glyphs may overhang
// their cells by up to that size.
TReach TextReach(const TEntJwwMoji& e, TIndexBox& box) {
  if (IsImageRef(e.str) || VariableText(e.str)) return TReach::Everywhere;
  const double size = std::max(std::fabs(e.dSizeX), std::fabs(e.dSizeY));
  const double length = static_cast<double>(e.str.size()) * (size + std::fabs(e.dKankaku));
  double dx = e.end_x - e.start_x, dy = e.end_y - e.start_y;
  const double d = std::hypot(dx, dy);
  TBoxBuilder b;
  b.Add(e.start_x, e.start_y);
  if (!(d > 0)) {
    // No direction (a settings text, drawn as nothing): around the start.
    b.Widen(length + size);
    return b.Result(box);
  }
  dx /= d;
  dy /= d;
  const auto run = [&](double ox, double oy, double ux, double uy) {
    for (const double t : {-size, length + size}) {
      for (const double u : {-size, 2 * size}) b.Add(ox + t * ux - u * uy, oy + t * uy + u * ux);
    }
  };
  run(e.start_x, e.start_y, dx, dy);
  // Vertical texts take their width from the other size.
  if (e.dSizeX < 0 || e.dSizeY < 0) run(e.end_x, e.end_y, -dx, -dy);
  return b.Result(box);
}

TReach PointReach(const TEntJwwTen& e, TIndexBox& box, double& penDotScale) {
  const bool marker = e.att.nPenStyle == kMarkerStyle;
  const double ba = marker ? e.dBairitsu : 1.0;
  const double b = ba <= 1e-8 ? 1 : ba;
  TBoxBuilder builder;
  builder.Add(e.start_x, e.start_y);
  // A plain point's dot has the size of its pen: the caller's margin.
  builder.Widen((marker ? kMarkerReach * std::fabs(b) : 0) + OwnWidth(e.att));
  // Marker codes below 0 are stored as their 32-bit two's complement.
  if (marker && static_cast<std::int32_t>(e.nCode) == kPenDot && std::isfinite(b)) {
    penDotScale = std::max(penDotScale, std::fabs(b));
  }
  return builder.Result(box);
}

TReach ArcReach(const TEntJwwEnko& e, TIndexBox& box) {
  TBoxBuilder b;
  b.Add(e.start_x, e.start_y);
  b.Widen(std::fabs(e.dHankei) * std::max(1.0, std::fabs(e.dHenpeiRitsu)) + OwnWidth(e.att));
  return b.Result(box);
}

TReach SolidReach(const TEntJwwSolid& e, TIndexBox& box) {
  TBoxBuilder b;
  if (IsArcSolid(e.att.nPenStyle)) {
    // Centre start, radius end_x, flatness end_y, inner radius DPoint3_y:
    // both ellipses of a ring lie within this reach.
    const double r = std::fabs(e.end_x), h = std::fabs(e.end_y), zf = std::fabs(e.DPoint3_y);
    b.Add(e.start_x, e.start_y);
    b.Widen((r + zf) * (1 + h) + r);
    if (e.att.nPenStyle == kArcSolid) {
      // The corner shape, where the end tangents meet, may reach far beyond the ellipse.
      double sx, sy, ex, ey, tx, ty;
      EllipseArcPoints(e.start_x, e.start_y, e.end_x, e.end_y, e.DPoint2_y, e.DPoint3_x, e.DPoint2_x, sx, sy, ex, ey,
                       tx, ty);
      b.Add(tx, ty);
    }
  } else {
    b.Add(e.start_x, e.start_y);
    b.Add(e.end_x, e.end_y);
    b.Add(e.DPoint2_x, e.DPoint2_y);
    b.Add(e.DPoint3_x, e.DPoint3_y);
  }
  b.Widen(OwnWidth(e.att));
  return b.Result(box);
}

template <class T>
const T* At(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// The extent of one entry; None for an entry that names no element (it
// draws nothing).
TReach EntryReach(const TJwData& jw, const TEntJwNo& n, TIndexBox& box, double& penDotScale) {
  switch (n.EntType) {
    case kJwLine:
      if (const auto* e = At(jw.EntLine, n.EntNo)) {
        TBoxBuilder b;
        b.Add(e->start_x, e->start_y);
        b.Add(e->end_x, e->end_y);
        b.Widen(OwnWidth(e->att));
        return b.Result(box);
      }
      break;
    case kJwEnko:
      if (const auto* e = At(jw.EntEnko, n.EntNo)) return ArcReach(*e, box);
      break;
    case kJwTen:
      if (const auto* e = At(jw.EntTen, n.EntNo)) return PointReach(*e, box, penDotScale);
      break;
    case kJwMoji:
      if (const auto* e = At(jw.EntMoji, n.EntNo)) return TextReach(*e, box);
      break;
    case kJwSolid:
      if (const auto* e = At(jw.EntSolid, n.EntNo)) return SolidReach(*e, box);
      break;
    default: break;
  }
  return TReach::None;
}

// A coordinate in single precision, rounded down or up (within the
// indexed coordinates, far from infinity and from zero's neighbours: the
// next float is one unit of its bits away).
float Below(double v) {
  const auto f = static_cast<float>(v);
  if (!(static_cast<double>(f) > v)) return f;
  const auto bits = std::bit_cast<std::uint32_t>(f);
  return f > 0 ? std::bit_cast<float>(bits - 1) : f < 0 ? std::bit_cast<float>(bits + 1) : -1e-30f;
}
float Above(double v) { return -Below(-v); }

struct TFloatBox {
  float minX, minY, maxX, maxY;
};

// Steps of 1/255 of two cells from origin (steps to a unit), rounded down
// or up, within 0..255 for an entry (a query may reach beyond).
constexpr double kSteps = 255;
int StepBelow(double v, double origin, double steps) {
  return static_cast<int>(std::clamp(std::floor((v - origin) * steps), -1.0, kSteps + 1));
}
int StepAbove(double v, double origin, double steps) {
  return static_cast<int>(std::clamp(std::ceil((v - origin) * steps), -1.0, kSteps + 1));
}
std::uint8_t EntryStep(int step) { return static_cast<std::uint8_t>(std::clamp(step, 0, static_cast<int>(kSteps))); }

// The cell of coordinate v along an axis of n cells, perCell cells to a
// unit from o.
int CellOf(double v, double o, double perCell, int n) {
  const double c = std::floor((v - o) * perCell);
  return c < 0 ? 0 : c >= n ? n - 1 : static_cast<int>(c);
}

}  // namespace

bool EntryExtent(const TJwData& jw, const TEntJwNo& n, TIndexBox& box) {
  double penDotScale = 0;
  return EntryReach(jw, n, box, penDotScale) == TReach::Box;
}

void TSpatialIndex::Clear() { *this = TSpatialIndex(); }

bool TSpatialIndex::Covers(const TJwData& jw) const { return built_ && entryCount_ == jw.EntNo.size(); }

void TSpatialIndex::Build(const TJwData& jw) {
  Clear();
  const std::size_t n = jw.EntNo.size();
  entryCount_ = n;
  built_ = true;
  // Large lists are worked on in parts, one a thread.
  const std::size_t parts =
      std::clamp<std::size_t>(n / kEntriesPerThread, 1, std::max(1u, std::thread::hardware_concurrency()));
  const auto inParts = [&](auto work) {
    std::vector<std::jthread> helpers;
    for (std::size_t t = 1; t < parts; ++t) helpers.emplace_back(work, t, n * t / parts, n * (t + 1) / parts);
    work(0, 0, n / parts);
  };

  // First the extents, and the root: the box around every one the grid
  // takes. They are measured again when placed rather than kept: a box per
  // entry would add to the peak memory of opening a large drawing.
  const auto floatBox = [](const TIndexBox& box) {
    return TFloatBox{Below(box.minX), Below(box.minY), Above(box.maxX), Above(box.maxY)};
  };
  struct TPart {
    TBoxBuilder root;
    std::size_t count = 0;
    std::vector<std::uint32_t> always;
    double penDotScale = 0;
    std::vector<std::uint32_t> cellCounts;
  };
  std::vector<TPart> part(parts);
  inParts([&](std::size_t t, std::size_t from, std::size_t to) {
    TPart& p = part[t];
    for (std::size_t i = from; i < to; ++i) {
      TIndexBox box;
      const TReach reach = EntryReach(jw, jw.EntNo[i], box, p.penDotScale);
      if (reach == TReach::Everywhere) p.always.push_back(static_cast<std::uint32_t>(i));
      if (reach != TReach::Box) continue;
      const TFloatBox b = floatBox(box);
      p.root.Add(b.minX, b.minY);
      p.root.Add(b.maxX, b.maxY);
      ++p.count;
    }
  });
  TBoxBuilder root;
  std::size_t count = 0;
  for (const TPart& p : part) {
    if (p.count > 0) {
      TIndexBox b;
      p.root.Result(b);
      root.Add(b.minX, b.minY);
      root.Add(b.maxX, b.maxY);
    }
    count += p.count;
    always_.insert(always_.end(), p.always.begin(), p.always.end());
    penDotScale_ = std::max(penDotScale_, p.penDotScale);
  }
  if (count == 0) return;
  root.Result(root_);

  // Levels of 1, 2, 4, ... cells per side, down to about kEntriesPerCell
  // entries per cell of the finest.
  int finest = 0;
  while (finest < kMaxLevel && std::ldexp(1.0, 2 * (finest + 1)) * kEntriesPerCell <= static_cast<double>(count)) {
    ++finest;
  }
  const double width = std::max(root_.maxX - root_.minX, 1e-9), height = std::max(root_.maxY - root_.minY, 1e-9);
  levels_.resize(static_cast<std::size_t>(finest) + 1);
  std::size_t cells = 0;
  for (int k = 0; k <= finest; ++k) {
    TLevel& level = levels_[static_cast<std::size_t>(k)];
    level.cells = 1 << k;
    level.cellW = width / level.cells;
    level.cellH = height / level.cells;
    level.perCellX = level.cells / width;
    level.perCellY = level.cells / height;
    level.stepsX = kSteps / (2 * level.cellW);
    level.stepsY = kSteps / (2 * level.cellH);
    level.first = cells;
    cells += static_cast<std::size_t>(level.cells) * level.cells;
  }

  // Then each box into the finest level whose cells are as large, in the
  // cell of its lower-left corner, in steps from that cell's corner;
  // counted by cell and part, and placed by cell, in list order.
  struct TPlacing {
    std::uint32_t cell = kNotPlaced;
    std::uint8_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  std::vector<TPlacing> placing(n);
  inParts([&](std::size_t t, std::size_t from, std::size_t to) {
    std::vector<std::uint32_t>& counts = part[t].cellCounts;
    counts.assign(cells, 0);
    double penDotScale = 0;  // taken in the first pass
    for (std::size_t i = from; i < to; ++i) {
      TIndexBox box;
      if (EntryReach(jw, jw.EntNo[i], box, penDotScale) != TReach::Box) continue;
      const TFloatBox b = floatBox(box);
      int k = finest;
      while (k > 0 && (b.maxX - b.minX > levels_[static_cast<std::size_t>(k)].cellW ||
                       b.maxY - b.minY > levels_[static_cast<std::size_t>(k)].cellH)) {
        --k;
      }
      const TLevel& level = levels_[static_cast<std::size_t>(k)];
      const int cx = CellOf(b.minX, root_.minX, level.perCellX, level.cells);
      const int cy = CellOf(b.minY, root_.minY, level.perCellY, level.cells);
      const double ox = root_.minX + cx * level.cellW, oy = root_.minY + cy * level.cellH;
      const auto cell = static_cast<std::uint32_t>(level.first + static_cast<std::size_t>(cy) * level.cells + cx);
      placing[i] = {cell, EntryStep(StepBelow(b.minX, ox, level.stepsX)),
                    EntryStep(StepBelow(b.minY, oy, level.stepsY)), EntryStep(StepAbove(b.maxX, ox, level.stepsX)),
                    EntryStep(StepAbove(b.maxY, oy, level.stepsY))};
      ++counts[cell];
    }
  });
  // Where each part's entries of each cell go.
  start_.assign(cells + 1, 0);
  std::uint32_t at = 0;
  for (std::size_t c = 0; c < cells; ++c) {
    start_[c] = at;
    for (TPart& p : part) {
      const std::uint32_t k = p.cellCounts[c];
      p.cellCounts[c] = at;
      at += k;
    }
  }
  start_[cells] = at;
  entries_.resize(at);
  inParts([&](std::size_t t, std::size_t from, std::size_t to) {
    std::vector<std::uint32_t>& next = part[t].cellCounts;
    for (std::size_t i = from; i < to; ++i) {
      const TPlacing& q = placing[i];
      if (q.cell == kNotPlaced) continue;
      entries_[next[q.cell]++] = TEntry{static_cast<std::uint32_t>(i), q.minX, q.minY, q.maxX, q.maxY};
    }
  });
}

void TSpatialIndex::Query(const TIndexBox& box, TEntryBits& hits) const {
  hits.assign((entryCount_ + 63) / 64, 0);
  const auto set = [&](std::uint32_t i) { hits[i / 64] |= std::uint64_t{1} << (i % 64); };
  for (const std::uint32_t i : always_) set(i);
  if (levels_.empty() ||
      !(box.maxX >= root_.minX && box.minX <= root_.maxX && box.maxY >= root_.minY && box.minY <= root_.maxY)) {
    return;
  }
  for (const TLevel& level : levels_) {
    // A box lies in its cell and the next ones up and right: the query
    // reaches one cell further down and left (and one more for rounding).
    const int x0 = std::max(CellOf(box.minX, root_.minX, level.perCellX, level.cells) - 2, 0);
    const int y0 = std::max(CellOf(box.minY, root_.minY, level.perCellY, level.cells) - 2, 0);
    const int x1 = CellOf(box.maxX, root_.minX, level.perCellX, level.cells);
    const int y1 = CellOf(box.maxY, root_.minY, level.perCellY, level.cells);
    for (int cy = y0; cy <= y1; ++cy) {
      const double oy = root_.minY + cy * level.cellH;
      const int qMinY = StepBelow(box.minY, oy, level.stepsY), qMaxY = StepAbove(box.maxY, oy, level.stepsY);
      for (int cx = x0; cx <= x1; ++cx) {
        const std::size_t cell = level.first + static_cast<std::size_t>(cy) * level.cells + cx;
        const double ox = root_.minX + cx * level.cellW;
        const int qMinX = StepBelow(box.minX, ox, level.stepsX), qMaxX = StepAbove(box.maxX, ox, level.stepsX);
        const bool whole = qMinX <= 0 && qMinY <= 0 && qMaxX >= kSteps && qMaxY >= kSteps;
        for (std::uint32_t e = start_[cell]; e < start_[cell + 1]; ++e) {
          const TEntry& t = entries_[e];
          if (whole || (t.maxX >= qMinX && t.minX <= qMaxX && t.maxY >= qMinY && t.minY <= qMaxY)) set(t.index);
        }
      }
    }
  }
}
