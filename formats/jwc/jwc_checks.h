// Value checks applied to what the building operations and the writers put
// into records: the DOS program knows six pens and line types 1 to 9 and
// 11 to 18; anything else is stored as 0.
#pragma once

#include <cstdint>

constexpr std::uint8_t CheckJwcColor(int c) { return (c >= 1 && c <= 6) ? static_cast<std::uint8_t>(c) : 0; }

constexpr std::uint8_t CheckJwcLtype(int t) {
  return ((t >= 1 && t <= 9) || (t >= 11 && t <= 18)) ? static_cast<std::uint8_t>(t) : 0;
}
