/*
 * Builds a dimension's value text from the placed line's length, scaled and optionally converted
 * to metres. The length is rounded to the decimals in F, then formatted, given its R or φ mark,
 * converted to full width and given a unit, in that order.
 */
#include "model/sunpo_text.h"

#include "foundation/numbers.h"
#include "foundation/strings.h"

namespace {

enum : std::uint16_t {
  kFullWidth = 0x0008,
  kMetres = 0x0010,
  kUnit = 0x0020,
  kThousands = 0x0040,
  kKeepZeros = 0x0080,
  kTruncate = 0x0100,
  kRoundUp = 0x0200,
  kMarkFront = 0x0400,
  kMarkBack = 0x0800,
};
enum : std::uint16_t {
  kRadius = 0x0100,
  kDiameter = 0x0200,
};

// RoundDigit modes.
int RoundingMode(std::uint16_t F) {
  const bool down = (F & kTruncate) != 0;
  const bool up = (F & kRoundUp) != 0;
  if (down && !up) return 0;
  if (up && !down) return 1;
  return 2;
}

std::u16string NumberText(double v, std::uint16_t F, int n) {
  // With separators, trailing zeros are stripped only from a number that contains a point: 1.50
  // becomes 1.5.
  if ((F & kThousands) == 0) return (F & kKeepZeros) != 0 ? FloatToFixed(v, n) : FloatToText(v);
  std::u16string s = FloatToNumber(v, n);
  if ((F & kKeepZeros) == 0 && s.find(u'.') != std::u16string::npos) {
    while (!s.empty() && s.back() == u'0') s.pop_back();
  }
  return s;
}

}  // namespace

std::u16string SunpoText(double x1, double y1, double x2, double y2, std::uint16_t F, std::uint16_t G, double k,
                         double d, const TBlkPlacement& p) {
  AffinePt(x1, y1, x2, y2, d, p);
  double len = GetDist(x1, y1, x2, y2) * (k > 0 ? k : 1);  // NaN counts as 1 too
  if ((F & kMetres) != 0) len /= 1000;
  // F = 0x3000 gives 12288 / 4096 = 3 decimals.
  const int n = F / 4096 % 10;
  std::u16string s = NumberText(RoundDigit(len, n, RoundingMode(F)), F, n);

  const char16_t* mark = (G & kRadius) != 0 ? u"R" : (G & kDiameter) != 0 ? u"φ" : nullptr;
  if (mark != nullptr) {
    if ((F & kMarkFront) != 0) {
      s = mark + s;
    } else if ((F & kMarkBack) != 0) {
      s += mark;
    }
  }
  // The mark is added before the conversion so that it is converted with the number; the unit is
  // appended afterwards, in its own form.
  if ((F & kFullWidth) != 0) s = ToFullWidth(s);
  if ((F & kUnit) != 0) s += (F & kMetres) != 0 ? u"ｍ" : u"mm";
  return s;
}
