// The summary lines of JWW drawings and JWS figures.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/jww/summary_jww.h"

namespace {

// Returns the last n lines; n must not exceed lines.size().
std::vector<std::u16string> Tail(const std::vector<std::u16string>& lines, std::size_t n) {
  return {lines.end() - static_cast<std::ptrdiff_t>(n), lines.end()};
}

TEST(Memo1jww, HeaderLinesWithPaperMemoAndScales) {
  TJwwData d;
  d.DataDefaultSet();
  d.Enthd.jwVer = 700;
  d.Enthd.nZumen = 5;
  d.Enthd.strMemo = u"first\r\nsecond";
  d.EntLgrp[10].adScale = 100;
  d.EntLgrp[11].adScale = 0;
  // The paper extents 1189 and 841.5 appear in the range line exactly as given.
  const auto lines = Memo1jww(d, 1189, 841.5);
  ASSERT_GE(lines.size(), 24u);
  EXPECT_EQ(lines[0], u"タイプ　　　　：Jw_cad図面データ");
  EXPECT_EQ(lines[1], u"バージョン　　：700");
  EXPECT_EQ(lines[2], u"図面メモ　　　：first");
  // The memo is split at CRLF, giving one summary line per memo line.
  EXPECT_EQ(lines[3], u"second");
  EXPECT_EQ(lines[4], u"用紙サイズ　　： - ");
  EXPECT_EQ(lines[5], u"用紙範囲　　　：0，0 ～ 1189，841.5");
  // Groups are labelled by one hexadecimal digit, so group 10 is A. A scale of 100 shows as its
  // reciprocal 0.01000, and a scale of 0 shows as a dash.
  EXPECT_EQ(lines[6], u"レイヤグループ[0] 縮尺：1.00000");
  EXPECT_EQ(lines[16], u"レイヤグループ[A] 縮尺：0.01000");
  EXPECT_EQ(lines[17], u"レイヤグループ[B] 縮尺：-");
}

TEST(Memo1jww, WithoutBlocksTheSeparatorsMeetAndTotalsEqualTheCounts) {
  TJwwData d;
  d.DataDefaultSet();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntTen(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
  d.AddEntPost();
  const auto lines = Memo1jww(d, 1, 1);
  // Two lines and a point make three elements, with no block definitions.
  EXPECT_EQ(lines[21], u"要素数　　　　：3");
  EXPECT_EQ(lines[22], u"ブロック定義数：0");
  // With no definitions, the two separator lines follow one another and the grand totals equal the
  // plain counts.
  EXPECT_EQ(Tail(lines, 10), (std::vector<std::u16string>{
                                 u"--------------",
                                 u"--------------",
                                 u"----- 総合計 -----",
                                 u"直線要素の数：2",
                                 u"円弧要素の数：0",
                                 u"点　要素の数：1",
                                 u"文字要素の数：0",
                                 u"寸法要素の数：0",
                                 u"ソリッドの数：0",
                                 u"　　　　合計：3",
                             }));
}

TEST(Memo1jww, EveryPlacementCountsItsBlockOnce) {
  TJwwData d;
  d.DataDefaultSet();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
  d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddBlkArc(0, 0, 0, 0, 1, 1, 0, 0x8, 0, 0, 1, 1, 0, 0, 0);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 9, 0, 1, 1, 0);
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntPost();
  // The definition holds one line and one arc and is placed twice. The totals are therefore 1 + 2
  // = 3 lines and 0 + 2 = 2 arcs, 5 elements in all.
  const auto lines = Memo1jww(d, 1, 1);
  // The definition's name is listed with the suffix @@SfigorgFlag@@4 appended.
  const auto at = std::find(lines.begin(), lines.end(), u"ブロック名：B@@SfigorgFlag@@4");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at[1], u"ブロック通し番号：0");
  EXPECT_EQ(at[2], u"ブロック内要素数：2");
  EXPECT_EQ(at[3], u"直線要素の数：1");
  // A dash closes the definition's list of counts.
  EXPECT_EQ(at[10], u"-");
  EXPECT_EQ(lines.back(), u"　　　　合計：5");
  EXPECT_EQ(Tail(lines, 7)[0], u"直線要素の数：3");
  EXPECT_EQ(Tail(lines, 7)[1], u"円弧要素の数：2");
}

TEST(Memo1jws, HasNoMemoOrPaperLines) {
  TJwsData d;
  d.DataDefaultSet();
  d.Enthd.jwVer = 351;
  // A figure summary leaves out the memo and paper lines. The range line follows the version
  // directly, and the element count lands at index 19 instead of 21.
  const auto lines = Memo1jws(d, 20, 10);
  EXPECT_EQ(lines[0], u"タイプ　　　　：Jw_cad図形データ");
  EXPECT_EQ(lines[1], u"バージョン　　：351");
  EXPECT_EQ(lines[2], u"図形範囲　　　：0，0 ～ 20，10");
  EXPECT_EQ(lines[3], u"レイヤグループ[0] 縮尺：1.00000");
  EXPECT_EQ(lines[19], u"要素数　　　　：0");
}

}  // namespace
