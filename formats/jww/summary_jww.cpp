/*
 * Builds the lines of a text summary for a JWW drawing or a JWS figure. Memo1jww lists the type,
 * version, memo lines, paper and paper range; Memo1jws lists the type, version and figure range.
 * Both then add one scale line per layer group and the output of AppendCounts, a template that
 * reads the same members from either document class. The final totals add, for each block-tree
 * node, the elements of the definition it places.
 */
#include "formats/jww/summary_jww.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/numbers.h"

namespace {

constexpr std::u16string_view kCountTotal = u"要素数　　　　：";
constexpr std::u16string_view kDefsTotal = u"ブロック定義数：";
constexpr std::u16string_view kLines = u"直線要素の数：";
constexpr std::u16string_view kArcs = u"円弧要素の数：";
constexpr std::u16string_view kPoints = u"点　要素の数：";
constexpr std::u16string_view kTexts = u"文字要素の数：";
constexpr std::u16string_view kDims = u"寸法要素の数：";
constexpr std::u16string_view kSolids = u"ソリッドの数：";
constexpr std::u16string_view kBlocks = u"ブロックの数：";
constexpr std::u16string_view kSep = u"--------------";
constexpr std::u16string_view kBname = u"ブロック名：";
constexpr std::u16string_view kBnumber = u"ブロック通し番号：";
constexpr std::u16string_view kBcount = u"ブロック内要素数：";
constexpr std::u16string_view kTotals = u"----- 総合計 -----";
constexpr std::u16string_view kSum = u"　　　　合計：";
constexpr std::u16string_view kTypeJww = u"タイプ　　　　：Jw_cad図面データ";
constexpr std::u16string_view kTypeJws = u"タイプ　　　　：Jw_cad図形データ";
constexpr std::u16string_view kVersion = u"バージョン　　：";
constexpr std::u16string_view kMemo = u"図面メモ　　　：";
constexpr std::u16string_view kPaper = u"用紙サイズ　　：";
constexpr std::u16string_view kRangeJww = u"用紙範囲　　　：0，0 ～ ";
constexpr std::u16string_view kRangeJws = u"図形範囲　　　：0，0 ～ ";
constexpr std::u16string_view kComma = u"，";
constexpr std::u16string_view kGroup = u"レイヤグループ[";
constexpr std::u16string_view kScale = u"] 縮尺：";

// Totals over the block tree may pass the 32-bit range.
std::u16string Count64(std::int64_t n) {
  // std::to_string yields only ASCII digits and a minus sign, so widening each char to char16_t is
  // exact.
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Codes 5..7 and anything outside the listed ones show " - ".
std::u16string_view PaperName(int code) {
  switch (code) {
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

// The scale shown is 1 / denominator; a denominator of 0 has none.
std::u16string ScaleText(double denominator) {
  // A denominator of 0 makes s infinite and a NaN makes it NaN, so both show "-". A denominator of
  // 50 gives 0.02 before formatting.
  const double s = 1.0 / denominator;
  return std::isfinite(s) ? FloatToFixed(s, 5) : std::u16string(u"-");
}

// One line per layer group 0..F with its scale; a group the table lacks has none.
void AppendScales(std::vector<std::u16string>& out, const std::vector<TEntJwwLayerGroup>& groups) {
  for (std::size_t g = 0; g < 16; ++g) {
    // A group missing from the table uses 0, which shows as "-". IntToHex with width 1 gives group
    // digits 0..F.
    const double scale = g < groups.size() ? groups[g].adScale : 0;
    out.push_back(std::u16string(kGroup) + IntToHex(static_cast<std::uint32_t>(g), 1) + std::u16string(kScale) +
                  ScaleText(scale));
  }
}

// Lines of a memo: CR LF, CR and LF all break it.
std::vector<std::u16string> SplitLines(std::u16string_view s) {
  // Starts with one empty line, so the result is never empty and an empty memo still gives one
  // line. For example, "a\r\nb\rc" gives a, b, c, and a trailing break adds an empty last line.
  std::vector<std::u16string> out(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\r' || s[i] == u'\n') {
      if (s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      out.emplace_back();
    } else {
      out.back().push_back(s[i]);
    }
  }
  return out;
}

// The element counts, the block definitions and the totals over every
// placement of the block tree: the part both summaries share.
template <class Doc>
void AppendCounts(std::vector<std::u16string>& out, const Doc& d) {
  // The first two lines show the header's counts n1 and n2, while the lines after them count the
  // arrays actually held.
  out.push_back(std::u16string(kCountTotal) + IntToText(d.Enthd.n1));
  out.push_back(std::u16string(kDefsTotal) + IntToText(d.Enthd.n2));
  out.push_back(std::u16string(kLines) + IntToText(d.EntLineN()));
  out.push_back(std::u16string(kArcs) + IntToText(d.EntEnkoN()));
  out.push_back(std::u16string(kPoints) + IntToText(d.EntTenN()));
  out.push_back(std::u16string(kTexts) + IntToText(d.EntMojiN()));
  out.push_back(std::u16string(kDims) + IntToText(d.EntSunpoN()));
  out.push_back(std::u16string(kSolids) + IntToText(d.EntSolidN()));
  out.push_back(std::u16string(kBlocks) + IntToText(d.EntBlockN()));
  out.push_back(std::u16string(kSep));
  for (const TEntJwwBlockDef& b : d.EntBlockDef) {
    out.push_back(std::u16string(kBname) + b.strName);
    out.push_back(std::u16string(kBnumber) + IntToText(static_cast<std::int32_t>(b.nNumber)));
    out.push_back(std::u16string(kBcount) + IntToText(b.N));
    out.push_back(std::u16string(kLines) + IntToText(b.mLineN()));
    out.push_back(std::u16string(kArcs) + IntToText(b.mEnkoN()));
    out.push_back(std::u16string(kPoints) + IntToText(b.mTenN()));
    out.push_back(std::u16string(kTexts) + IntToText(b.mMojiN()));
    out.push_back(std::u16string(kDims) + IntToText(b.mSunpoN()));
    out.push_back(std::u16string(kSolids) + IntToText(b.mSolidN()));
    out.push_back(std::u16string(kBlocks) + IntToText(b.mBlockN()));
    out.push_back(u"-");
  }
  out.push_back(std::u16string(kSep));
  out.push_back(std::u16string(kTotals));
  // The totals are 64-bit sums: the main-list counts plus, for each tree node whose defno is a
  // valid index, its definition's counts. Nodes with defno out of range add nothing. Block
  // placements are not part of the six kinds or the sum.
  std::int64_t t[6] = {d.EntLineN(), d.EntEnkoN(), d.EntTenN(), d.EntMojiN(), d.EntSunpoN(), d.EntSolidN()};
  for (const TEntJwwBlockTree& node : d.EntBlockTree) {
    if (node.defno < 0 || node.defno >= d.EntBlockDefN()) continue;
    const TEntJwwBlockDef& b = d.EntBlockDef[static_cast<std::size_t>(node.defno)];
    t[0] += b.mLineN();
    t[1] += b.mEnkoN();
    t[2] += b.mTenN();
    t[3] += b.mMojiN();
    t[4] += b.mSunpoN();
    t[5] += b.mSolidN();
  }
  const std::u16string_view labels[6] = {kLines, kArcs, kPoints, kTexts, kDims, kSolids};
  std::int64_t sum = 0;
  for (int k = 0; k < 6; ++k) {
    out.push_back(std::u16string(labels[k]) + Count64(t[k]));
    sum += t[k];
  }
  out.push_back(std::u16string(kSum) + Count64(sum));
}

}  // namespace

std::vector<std::u16string> Memo1jww(const TJwwData& JWW, double PaperWidth, double PaperHeight) {
  const TEntJwwHeader& h = JWW.Enthd;
  std::vector<std::u16string> out;
  out.push_back(std::u16string(kTypeJww));
  out.push_back(std::u16string(kVersion) + IntToText(h.jwVer));
  const std::vector<std::u16string> memo = SplitLines(h.strMemo);
  // The first memo line shares the label line and later lines follow unlabelled; front() is always
  // valid because SplitLines never returns an empty list.
  out.push_back(std::u16string(kMemo) + memo.front());
  out.insert(out.end(), memo.begin() + 1, memo.end());
  out.push_back(std::u16string(kPaper) + std::u16string(PaperName(h.nZumen)));
  out.push_back(std::u16string(kRangeJww) + FloatToText(PaperWidth) + std::u16string(kComma) + FloatToText(PaperHeight));
  AppendScales(out, JWW.EntLgrp);
  AppendCounts(out, JWW);
  return out;
}

std::vector<std::u16string> Memo1jws(const TJwsData& JWS, double PaperWidth, double PaperHeight) {
  std::vector<std::u16string> out;
  out.push_back(std::u16string(kTypeJws));
  out.push_back(std::u16string(kVersion) + IntToText(JWS.Enthd.jwVer));
  // A JWS summary has no memo or paper line.
  out.push_back(std::u16string(kRangeJws) + FloatToText(PaperWidth) + std::u16string(kComma) + FloatToText(PaperHeight));
  AppendScales(out, JWS.EntLgrp);
  AppendCounts(out, JWS);
  return out;
}
