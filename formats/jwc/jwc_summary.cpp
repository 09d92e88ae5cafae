/*
 * Builds the Japanese summary lines shown for a JWC drawing or a JWK figure: type, memo lines,
 * paper or figure range, scales and element counts. The counts are read from the header, not from
 * the decoded lists.
 */
#include "formats/jwc/jwc_summary.h"

#include <cmath>
#include <string_view>

#include "foundation/numbers.h"

namespace {

// Codes 5 to 7 and any code not listed show as " - ".
std::u16string PaperName(int psize) {
  switch (psize) {
    case 0: return u"A0";
    case 1: return u"A1";
    case 2: return u"A2";
    case 3: return u"A3";
    case 4: return u"A4";
    case 8: return u"2A";
    case 9: return u"3A";
    case 10: return u"4A";
    case 11: return u"5A";
    case 12: return u"10m";
    case 13: return u"50m";
    case 14: return u"100m";
    default: return u" - ";
  }
}

// 1 / scale with five decimals; a scale of 0 has no such value.
std::u16string ScaleText(double scale) {
  // A scale of 0 gives an infinite value and so "-". A scale of 0.01 gives "100.00000".
  const double s = 1.0 / scale;
  return std::isfinite(s) ? FloatToFixed(s, 5) : u"-";
}

// The range comes from the file's singles: shown at their precision.
std::u16string RangeText(std::u16string_view label, double w, double h) {
  // The width and height are rounded to Single precision before printing, so they do not show
  // double-precision digits.
  return std::u16string(label) + u"0，0 ～ " + FloatToText(SingleRounded(w)) + u"，" + FloatToText(SingleRounded(h));
}

}  // namespace

std::vector<std::u16string> Memo1jwc(const TJwcData& JWC, double PaperWidth, double PaperHeight) {
  const TEntJwcHeader& h = JWC.Enthd;
  std::vector<std::u16string> lines{
      u"タイプ　　　：JW_CAD(DOS版)図面データ",
      u"図面メモ　　：" + h.comment1,
      u"　　　　　　：" + h.comment2,
      u"用紙サイズ　：" + PaperName(h.psize),
      RangeText(u"用紙範囲　　：", PaperWidth, PaperHeight),
  };
  // Each group index 0 to 15 is shown as one hexadecimal digit. The loop expects EntLgrp to hold
  // at least 16 groups.
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  for (int g = 0; g < 16; ++g)
    lines.push_back(u"レイヤグループ[" + std::u16string(1, kHex[g]) + u"] 縮尺：" + ScaleText(JWC.EntLgrp[g].scale));
  // These are the header's announced counts, so a preview that stopped early still shows the
  // file's totals.
  lines.push_back(u"直線要素の数：" + IntToText(h.lineCount));
  lines.push_back(u"円弧要素の数：" + IntToText(h.arcCount));
  lines.push_back(u"文字要素の数：" + IntToText(h.mojiCount));
  lines.push_back(u"　点要素の数：" + IntToText(h.tenCount));
  lines.push_back(u"　仮想点の数：" + IntToText(h.vtenCount));
  return lines;
}

// A JWK figure has one scale and no layer groups, so it shows a single scale line.
std::vector<std::u16string> Memo1jwk(const TJwkData& JWK, double PaperWidth, double PaperHeight) {
  const TEntJwkHeader& h = JWK.Enthd;
  return {
      u"タイプ　　　：JW_CAD(DOS版)図形データ",
      u"図形メモ　　：" + h.comment1,
      u"　　　　　　：" + h.comment2,
      RangeText(u"図形範囲　　：", PaperWidth, PaperHeight),
      u"縮尺値　　　：" + ScaleText(h.scale),
      u"直線要素の数：" + IntToText(h.lineCount),
      u"円弧要素の数：" + IntToText(h.arcCount),
      u"文字要素の数：" + IntToText(h.mojiCount),
      u"　点要素の数：" + IntToText(h.tenCount),
  };
}
