// Where the elements of the entity list lie, so that a render visits only
// those that may show in its window instead of testing every element.
//
// Each entry's extent is a box in drawing coordinates around everything its
// geometry can draw: a text's cells, a marker's shape, the ellipse of an
// arc, the corners of a solid, widened by the entry's own pen width. What
// the attribute tables or the screen add (pen widths of colours, dots of
// points, line-type waves, antialiasing) is the caller's margin.
//
// A box goes into the finest level of a pyramid of uniform grids whose
// cells are at least as large as the box, in the cell of its lower-left
// corner: every box then lies within its cell and the neighbours above and
// to the right, and a query looks at the cells of each level that its box
// meets, widened by one cell down and to the left, and tests the boxes
// kept there (in 1/255 of the two cells a box may reach, rounded
// outwards). Entries whose extent
// cannot be told in advance (image references, text variables, reference
// texts, control codes) or that reach beyond any plausible drawing are
// returned by every query.
#pragma once

#include <cstdint>
#include <vector>

class TJwData;
struct TEntJwNo;

// A box in drawing coordinates.
struct TIndexBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// One bit per entity-list entry: bit i of word i / 64 for entry i.
using TEntryBits = std::vector<std::uint64_t>;

// The extent of entry n of jw's entity list as the index keeps it; false
// for an entry whose extent cannot be told in advance or that draws
// nothing.
bool EntryExtent(const TJwData& jw, const TEntJwNo& n, TIndexBox& box);

class TSpatialIndex {
 public:
  // Indexes the entity list of jw as it is now.
  void Build(const TJwData& jw);
  void Clear();
  // True when built for an entity list of jw's length: an index left from
  // another drawing, or none, is not used.
  bool Covers(const TJwData& jw) const;
  // Sets in hits (resized to the entity list) the bit of every entry whose
  // extent may meet box, and clears the others.
  void Query(const TIndexBox& box, TEntryBits& hits) const;
  // The largest scale of the points whose marker is a dot as wide as its
  // pen's width times the scale (code -3); 0 when there is none.
  double PenDotScale() const { return penDotScale_; }

 private:
  // An entry's box in steps of 1/255 of the two cells from its cell's
  // lower-left corner.
  struct TEntry {
    std::uint32_t index = 0;  // in the entity list
    std::uint8_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  };
  struct TLevel {
    int cells = 1;  // per side
    double cellW = 0, cellH = 0;
    double perCellX = 0, perCellY = 0;  // cells per unit
    double stepsX = 0, stepsY = 0;      // steps of an entry's box per unit
    std::size_t first = 0;              // of its cells in start_
  };

  std::size_t entryCount_ = 0;
  bool built_ = false;
  TIndexBox root_;
  std::vector<TLevel> levels_;
  // Where each cell's entries begin in entries_, level after level, row
  // after row; one more at the end.
  std::vector<std::uint32_t> start_;
  std::vector<TEntry> entries_;  // by cell, each cell's in list order
  std::vector<std::uint32_t> always_;
  double penDotScale_ = 0;
};
