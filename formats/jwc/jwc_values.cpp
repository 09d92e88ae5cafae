/*
 * Converts between double arithmetic and the file's Single and integer fields. ToSingle and
 * SingleToText take care of infinite and unrepresentable values. The rounding helpers report
 * whether a result fits instead of producing an out-of-range integer.
 */
#include "formats/jwc/jwc_values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "foundation/numbers.h"

float ToSingle(double v) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // A double beyond the float range would be undefined to cast, so it becomes an infinity with its
  // sign; a NaN fails both tests and reaches the cast.
  if (v > kMax) return std::numeric_limits<float>::infinity();
  if (v < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(v);
}

std::u16string SingleToText(float v) {
  // Infinities and NaN skip the decimal round trip.
  if (!std::isfinite(v)) return FloatToText(v);
  char buf[64];
  // to_chars gives the shortest text that reads back as this float; reading that text as a double
  // yields, for 183.15f, the double 183.15 rather than 183.149993896484.
  const auto written = std::to_chars(buf, buf + sizeof buf, v);
  double shortest = 0;
  std::from_chars(buf, written.ptr, shortest);
  return FloatToText(shortest);
}

namespace {

bool RoundInRange(float v, double lo, double hi, double& out) {
  // nearbyint rounds with the current rounding mode, ties to even by default: 2.5f gives 2.
  const double r = std::nearbyint(static_cast<double>(v));
  // Written as a negated test so that NaN also fails; 65535.6f rounds to 65536 and fails the
  // uint16 range, and -0.4f rounds to -0, which passes as 0.
  if (!(r >= lo && r <= hi)) return false;
  out = r;
  return true;
}

}  // namespace

bool RoundToInt32(float v, std::int32_t& out) {
  double r = 0;
  // Floats near the int32 limit are powers of two, so 2147483648.0f rounds to itself, exceeds the
  // maximum and is rejected.
  if (!RoundInRange(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), r))
    return false;
  out = static_cast<std::int32_t>(r);
  return true;
}

bool RoundToUInt16(float v, std::uint16_t& out) {
  double r = 0;
  if (!RoundInRange(v, 0, std::numeric_limits<std::uint16_t>::max(), r)) return false;
  out = static_cast<std::uint16_t>(r);
  return true;
}
