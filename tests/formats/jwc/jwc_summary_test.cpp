/*
 * Checks the text lines that Memo1jwc and Memo1jwk build to summarise a drawing or a figure. One
 * test reads a corpus drawing and compares every line. The others set header fields on a defaulted
 * document to reach the dash and reciprocal-scale cases.
 */
#include <gtest/gtest.h>

#include "formats/jwc/jwc_summary.h"
#include "tests/support/test_data.h"

TEST(Memo1jwc, SummaryOfARealDrawing) {
  TOVIK_REQUIRE_CORPUS();
  TJwcData d;
  ASSERT_TRUE(d.FileIn((testdata::CorpusDir() / "jwcad711" / "jwc" / "Test3.jwc").u16string()));
  double w = 0;
  double h = 0;
  // The size filled in here is passed back to Memo1jwc, and the range line shows it as 594 by 420.
  d.GetPaperSize(w, h);
  const std::vector<std::u16string> lines = Memo1jwc(d, w, h);
  const std::vector<std::u16string> expected{
      u"タイプ　　　：JW_CAD(DOS版)図面データ",
      u"図面メモ　　：日影図ＴＥＳＴ用データ",
      u"　　　　　　：（ドーム屋根の概略日影図）",
      u"用紙サイズ　：A2",
      u"用紙範囲　　：0，0 ～ 594，420",
      u"レイヤグループ[0] 縮尺：0.00500",
      u"レイヤグループ[1] 縮尺：1.00000",
      u"レイヤグループ[2] 縮尺：1.00000",
      u"レイヤグループ[3] 縮尺：1.00000",
      u"レイヤグループ[4] 縮尺：1.00000",
      u"レイヤグループ[5] 縮尺：1.00000",
      u"レイヤグループ[6] 縮尺：1.00000",
      u"レイヤグループ[7] 縮尺：1.00000",
      u"レイヤグループ[8] 縮尺：1.00000",
      u"レイヤグループ[9] 縮尺：1.00000",
      u"レイヤグループ[A] 縮尺：1.00000",
      u"レイヤグループ[B] 縮尺：1.00000",
      u"レイヤグループ[C] 縮尺：1.00000",
      u"レイヤグループ[D] 縮尺：1.00000",
      u"レイヤグループ[E] 縮尺：1.00000",
      u"レイヤグループ[F] 縮尺：1.00000",
      u"直線要素の数：104",
      u"円弧要素の数：6",
      u"文字要素の数：56",
      u"　点要素の数：22",
      u"　仮想点の数：11",
  };
  EXPECT_EQ(lines, expected);
}

TEST(Memo1jwc, UnknownPaperAndZeroScale) {
  TJwcData d;
  d.DataDefaultSet();
  d.Enthd.psize = 5;
  d.EntLgrp[3].scale = 0;
  d.EntLgrp[15].scale = 100;
  const std::vector<std::u16string> lines = Memo1jwc(d, 1189, 841);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[3], u"用紙サイズ　： - ");
  EXPECT_EQ(lines[4], u"用紙範囲　　：0，0 ～ 1189，841");
  EXPECT_EQ(lines[8], u"レイヤグループ[3] 縮尺：-");
  // A stored scale of 100 is shown as its reciprocal, 1 / 100 = 0.01000, while a scale of 0 above
  // is shown as a dash.
  EXPECT_EQ(lines[20], u"レイヤグループ[F] 縮尺：0.01000");
}

TEST(Memo1jwk, SummaryOfARealSymbol) {
  TOVIK_REQUIRE_CORPUS();
  TJwkData d;
  ASSERT_TRUE(d.FileIn((testdata::CorpusDir() / "KEINOS+Jw_cad-for-Mac" / "JW-CAD.7.11_for_Mac.app" / "Contents" /
                        "Resources" / "drive_c" / "jww" / "《図形01》建築１" / "B-KIT.JWK")
                           .u16string()));
  const std::vector<std::u16string> expected{
      u"タイプ　　　：JW_CAD(DOS版)図形データ",
      u"図形メモ　　：押入　建具準備",
      u"　　　　　　：",
      u"図形範囲　　：0，0 ～ 20.5，7.25",
      u"縮尺値　　　：0.01000",
      u"直線要素の数：22",
      u"円弧要素の数：6",
      u"文字要素の数：0",
      u"　点要素の数：0",
  };
  // A figure has no layer groups, so one scale line and four counts follow the range, nine lines
  // in all.
  EXPECT_EQ(Memo1jwk(d, 20.5, 7.25), expected);
}

// A figure's range comes from its singles: 14.6 as a single, widened, is
// 14.6000006103516 and is shown as 14.6.
TEST(Memo1jwk, RangeWithoutTheNoiseOfSingles) {
  TJwkData d;
  d.DataDefaultSet();
  EXPECT_EQ(Memo1jwk(d, double(14.6f), double(0.3f))[3], u"図形範囲　　：0，0 ～ 14.6，0.3");
}
