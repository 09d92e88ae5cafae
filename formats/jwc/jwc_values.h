// Conversions between the in-memory values and their file forms: Singles
// from double arithmetic, header texts, and the fixed-point arc fields.
#pragma once

#include <cstdint>
#include <string>

// Nearest Single; values beyond the Single range become infinite instead of
// being undefined behaviour.
float ToSingle(double v);

// The shortest decimal text that reads back as the same Single, in the
// header's number style ("0.5", "183.15", "1E20"). The plain double form of
// a Single ("183.149993896484") would overflow the fixed-size header blocks.
std::u16string SingleToText(float v);

// Rounds to nearest (ties to even); false when the result does not fit.
bool RoundToInt32(float v, std::int32_t& out);
bool RoundToUInt16(float v, std::uint16_t& out);
