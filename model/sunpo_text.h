// The value text of a dimension, recomputed from its placed dimension line.
#pragma once

#include <cstdint>
#include <string>

#include "model/affine.h"

// Format flags F (the value text's nPenWidth):
//   0x0008 full-width characters   0x0010 metres           0x0020 unit appended
//   0x0040 thousands separators    0x0080 keep trailing zeros
//   0x0100 truncate / 0x0200 round up (neither or both: half away from zero)
//   0x0400 mark in front / 0x0800 mark behind; F / 4096 mod 10 decimals.
// Text flags G (its sFlg): 0x0100 radius ("R"), 0x0200 diameter ("φ").
// Scale k is the scale of the dimension's layer group; k <= 0 counts as 1.
std::u16string SunpoText(double x1, double y1, double x2, double y2, std::uint16_t F, std::uint16_t G, double k,
                         double d, const TBlkPlacement& p);
