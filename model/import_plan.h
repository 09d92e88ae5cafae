// What an import of a JWW or JWS document adds to the model, counted before
// it runs: the lists are reserved once at their final sizes, and block
// instances stop where they would take more memory than allowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/jww/jww_records.h"

class TJwwDocBase;

// An element list of a document: its main list or that of one definition,
// the entries cut to the number the list announces.
struct TSourceList {
  std::span<const TEntJwwNo> no;
  std::span<const TEntJwwLine> line;
  std::span<const TEntJwwEnko> enko;
  std::span<const TEntJwwTen> ten;
  std::span<const TEntJwwMoji> moji;
  std::span<const TEntJwwSunpo> sunpo;
  std::span<const TEntJwwSolid> solid;
};
TSourceList MainSourceList(const TJwwDocBase& doc);
TSourceList DefSourceList(const TEntJwwBlockDef& d);

// Record i of a list; nullptr when the list has no such record.
template <class T>
const T* SourceAt(std::span<const T> s, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < s.size() ? &s[static_cast<std::size_t>(i)] : nullptr;
}

// Top-level dimension parts beyond the dimension line and its text: the
// extension lines that have a length and the end marks that have a scale.
bool SunpoHasHo(const TEntJwwLine& ho);
bool SunpoHasTe(const TEntJwwTen& te);

// A dimension part lies on the dimension's own layer and group.
template <class R>
R OnDimLayer(R r, const TEntJwwAttr& dim) {
  r.att.lGroup = dim.lGroup;
  r.att.nLayer = dim.nLayer;
  r.att.nGLayer = dim.nGLayer;
  return r;
}

struct TImportCounts {
  std::int64_t line = 0;
  std::int64_t enko = 0;
  std::int64_t ten = 0;
  std::int64_t moji = 0;
  std::int64_t solid = 0;
  std::int64_t bytes = 0;  // records, entity-list entries and text characters
  TImportCounts& operator+=(const TImportCounts& o);
};

// The top-level list.
TImportCounts CountEntList(const TJwwDocBase& doc);

// Block instances: the first `nodes` nodes of the block tree fit in the
// budget and add `counts`. The budget is BlockModelBudget of what the
// document's own records take in the model, and at most maxBytes.
struct TBlkTreePlan {
  TImportCounts counts;
  int nodes = 0;
};
TBlkTreePlan PlanBlkTree(const TJwwDocBase& doc, std::int64_t maxBytes);

// Large arrays are filled once, front to back: huge pages spare the kernel
// most page faults of filling them. Only a hint.
void AdviseHugePages(void* p, std::size_t bytes);

// Room for n more elements; throws std::bad_alloc as reserve does.
template <class T>
void ReserveMore(std::vector<T>& v, std::int64_t n) {
  v.reserve(v.size() + static_cast<std::size_t>(n));
  AdviseHugePages(v.data(), v.capacity() * sizeof(T));
}
