/*
 * Counts, before a JWW or JWS import runs, what each entity list will add to the model (elements
 * per kind and bytes) so the lists can be reserved once. PlanBlkTree counts every block definition
 * once, derives a memory budget from what the document's own records take, and then walks the
 * block tree, taking nodes in order until the next one would pass that budget. AdviseHugePages
 * asks the kernel for huge pages over the whole 2 MiB pages inside a large array.
 */
#include "model/import_plan.h"

#include <sys/mman.h>

#include <algorithm>
#include <vector>

#include "formats/jww/jww_doc_base.h"
#include "model/jw_data.h"

namespace {

// Arrays of at least this size ask for huge pages of this size.
constexpr std::size_t kHugePageArray = 4u << 20;
// Used as an alignment mask in AdviseHugePages, so it must be a power of two.
constexpr std::uintptr_t kHugePage = 2u << 20;

// Every model element also takes one entity-list entry, so each counted element adds these bytes
// too.
constexpr std::int64_t kEntryBytes = sizeof(TEntJwNo);

// The record plus the characters of its text and its font name; for example, a 10-character text
// with a 4-character font name adds 28 bytes beyond the record.
std::int64_t TextBytes(const TEntJwwMoji& m) {
  return static_cast<std::int64_t>(sizeof(TEntJwwMoji)) +
         static_cast<std::int64_t>((m.str.size() + m.strFontName.size()) * sizeof(char16_t));
}

template <class T>
std::span<const T> Span(const std::vector<T>& v) {
  return {v.data(), v.size()};
}

// Counts the elements the entries of list s add; inBlock selects the
// dimension rule of block instances (every part) or of the top level.
TImportCounts CountList(const TSourceList& s, bool inBlock) {
  TImportCounts c;
  const auto add = [&c](std::int64_t& count, std::int64_t bytes) {
    ++count;
    c.bytes += bytes + kEntryBytes;
  };
  // Entries whose EntNo has no record are skipped, as ImportEntList skips them, so the counts
  // match what the import adds.
  for (const TEntJwwNo& n : s.no) {
    switch (n.EntType) {
      case kEntLine:
        if (SourceAt(s.line, n.EntNo)) add(c.line, sizeof(TEntJwwLine));
        break;
      case kEntEnko:
        if (SourceAt(s.enko, n.EntNo)) add(c.enko, sizeof(TEntJwwEnko));
        break;
      case kEntTen:
        if (SourceAt(s.ten, n.EntNo)) add(c.ten, sizeof(TEntJwwTen));
        break;
      case kEntMoji:
        if (const TEntJwwMoji* m = SourceAt(s.moji, n.EntNo)) add(c.moji, TextBytes(*m));
        break;
      case kEntSunpo:
        if (const TEntJwwSunpo* d = SourceAt(s.sunpo, n.EntNo)) {
          // A dimension always gives one line and one text. With SXF parts, a block counts both
          // extension lines and both marks as an upper bound, while the top level counts only
          // those ImportSunpo keeps; for example, Ho1 with length, Ho2 without and both marks
          // scaled give 2 lines and 2 points.
          std::int64_t lines = 1;
          std::int64_t points = 0;
          if (d->bSxfMode != 0) {
            lines += inBlock ? 2 : SunpoHasHo(d->Ho1) + SunpoHasHo(d->Ho2);
            points += inBlock ? 2 : SunpoHasTe(d->Te1) + SunpoHasTe(d->Te2);
          }
          c.line += lines;
          c.ten += points;
          ++c.moji;
          c.bytes += lines * static_cast<std::int64_t>(sizeof(TEntJwwLine) + kEntryBytes) +
                     points * static_cast<std::int64_t>(sizeof(TEntJwwTen) + kEntryBytes) + TextBytes(d->Moji) +
                     kEntryBytes;
        }
        break;
      case kEntSolid:
        if (SourceAt(s.solid, n.EntNo)) add(c.solid, sizeof(TEntJwwSolid));
        break;
      default:
        break;
    }
  }
  return c;
}

}  // namespace

TImportCounts& TImportCounts::operator+=(const TImportCounts& o) {
  line += o.line;
  enko += o.enko;
  ten += o.ten;
  moji += o.moji;
  solid += o.solid;
  bytes += o.bytes;
  return *this;
}

TSourceList MainSourceList(const TJwwDocBase& doc) {
  return {Span(doc.EntNo),   Span(doc.EntLine),  Span(doc.EntEnko), Span(doc.EntTen),
          Span(doc.EntMoji), Span(doc.EntSunpo), Span(doc.EntSolid)};
}

TSourceList DefSourceList(const TEntJwwBlockDef& d) {
  // A negative N gives no entries, and an N beyond the stored entries is cut to them; for example,
  // N 5 with 3 entries gives 3.
  const std::size_t n = std::min(d.mNo.size(), static_cast<std::size_t>(std::max(d.N, 0)));
  return {Span(d.mNo).first(n), Span(d.mLine),  Span(d.mEnko), Span(d.mTen),
          Span(d.mMoji),        Span(d.mSunpo), Span(d.mSolid)};
}

// An extension line counts only when its length exceeds 1e-10.
bool SunpoHasHo(const TEntJwwLine& ho) { return GetDist(ho.start_x, ho.start_y, ho.end_x, ho.end_y) > 1e-10; }
bool SunpoHasTe(const TEntJwwTen& te) { return te.dBairitsu > 1e-10; }

TImportCounts CountEntList(const TJwwDocBase& doc) { return CountList(MainSourceList(doc), false); }

TBlkTreePlan PlanBlkTree(const TJwwDocBase& doc, std::int64_t maxBytes) {
  // Each definition is counted once and reused for every node that places it.
  std::vector<TImportCounts> defs;
  defs.reserve(doc.EntBlockDef.size());
  for (const TEntJwwBlockDef& d : doc.EntBlockDef) defs.push_back(CountList(DefSourceList(d), true));
  TImportCounts own = CountEntList(doc);
  for (const TImportCounts& c : defs) own += c;
  // The budget also covers the definitions' records, since they are summed into own.
  maxBytes = std::min(maxBytes, BlockModelBudget(own.bytes));
  TBlkTreePlan plan;
  for (const TEntJwwBlockTree& node : doc.EntBlockTree) {
    // A node with no valid definition adds nothing but still counts, so nodes stays the length of
    // a prefix of the tree.
    if (node.defno >= 0 && static_cast<std::size_t>(node.defno) < defs.size()) {
      const TImportCounts& c = defs[static_cast<std::size_t>(node.defno)];
      // Planning stops at the first node that does not fit; later, smaller nodes are not tried.
      if (plan.counts.bytes + c.bytes > maxBytes) break;
      plan.counts += c;
    }
    ++plan.nodes;
  }
  return plan;
}

void AdviseHugePages(void* p, std::size_t bytes) {
  if (bytes < kHugePageArray) return;
  // Start rounded up and end rounded down to 2 MiB; for example, p 0x100000 and 5 MiB give
  // 0x200000 to 0x600000, which is 4 MiB advised.
  const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
  // The result of madvise is ignored.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
