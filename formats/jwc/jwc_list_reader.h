// Reading one element list of a DOS-era file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/jwc/jwc_preview_budget.h"
#include "foundation/byte_reader.h"

// Appends up to count records of recSize bytes, decoded by decode(record),
// while the budget allows. Room is reserved only for the records the data
// can hold, whatever the count announces. False when the data ends first.
template <class Rec, class Decode>
bool ReadJwcList(ByteReader& in, std::int32_t count, std::size_t recSize, JwcPreviewBudget& budget,
                 std::vector<Rec>& list, Decode decode) {
  if (count <= 0) return true;
  list.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), in.Remaining() / recSize));
  for (std::int32_t i = 0; i < count; ++i) {
    if (!budget.Next()) return true;
    std::span<const std::uint8_t> rec;
    if (!in.Take(recSize, rec)) return false;
    list.push_back(decode(rec));
  }
  return true;
}
