// Pieces the measurement texts share: number formats, units, point lines,
// and the solid kinds the element information and the areas tell apart.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/geometry.h"
#include "foundation/numbers.h"

namespace measure {

inline constexpr std::u16string_view kCrLf = u"\r\n";
inline constexpr std::u16string_view kPaperMm = u" [図寸mm]";
inline constexpr std::u16string_view kRealMm = u" [mm]";
inline constexpr std::u16string_view kDegree = u" [°]";

// Tolerance of a circular arc's flatness and of zero angles.
inline constexpr double kTol = 1e-10;

// Layer group and scale of the real values: a real length is a paper length
// divided by r, r = 1 / the group's scale.
struct TScale {
  int group = 0;
  double r = 1;
  double Real(double paper) const { return paper / r; }
  TVec Real(TVec paper) const { return {paper.x / r, paper.y / r}; }
};

// "title　現在レイヤグループ[g] 尺度:r", the first line of a measurement.
std::u16string ResultHeader(std::u16string_view title, const TScale& s);

inline std::u16string F8(double v) { return FloatToFixed(v, 8); }
inline std::u16string F4(double v) { return FloatToFixed(v, 4); }
inline std::u16string Gen(double v) { return FloatToText(v); }
inline std::u16string Int(std::int32_t v) { return IntToText(v); }
inline std::u16string Hex1(std::uint32_t v) { return IntToHex(v, 1); }
inline std::u16string Hex6(std::uint32_t v) { return IntToHex(v, 6); }

inline bool Circular(double flatness) { return std::abs(flatness - 1) <= kTol; }

// label + "x , y" + unit.
inline std::u16string PointLine(std::u16string_view label, TVec p, std::u16string_view unit) {
  std::u16string s(label);
  s += F8(p.x);
  s += u" , ";
  s += F8(p.y);
  s += unit;
  return s;
}

// Appends a line after a line break.
inline void AddLine(std::u16string& text, std::u16string_view line) {
  text += kCrLf;
  text += line;
}

}  // namespace measure
