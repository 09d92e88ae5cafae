// Building drawings element by element: checks, flags and derived fields.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "formats/jww/jww_data.h"
#include "foundation/strings.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

// Converts degrees to radians; the builders take degrees and the tests compare the stored radians
// against it.
constexpr double kRad = std::numbers::pi / 180.0;

// A fresh document after DataDefaultSet, so each case's elements start at index 0.
TJwwData Drawing() {
  TJwwData d;
  d.DataDefaultSet();
  return d;
}

// One flag word maps differently per kind. For example, 0x2 gives 0x2000 on a line, 0x40 on an
// arc, 0x4010 on text and 0x2000 on a solid. Bits 0xFE0 map only for text.
TEST(AddEnt, FlagWordsMapToElementFlagsPerKind) {
  struct Case {
    const char* name;
    int fl;
    std::uint16_t line, arc, text, solid;
  } const cases[] = {
      {"0x1", 0x1, 0x20, 0x20, 0, 0x20},
      {"0x2", 0x2, 0x2000, 0x40, 0x4010, 0x2000},
      {"0x4", 0x4, 0x800, 0x10, 0x20, 0x800},
      {"0x8", 0x8, 0x8000, 0, 0x40, 0x1000},
      {"0x10", 0x10, 0x1000, 0x80, 0x80, 0},
      {"text high bits", 0xFE0, 0, 0, 0x100 | 0x200 | 0x400 | 0x1000 | 0x8000 | 0x2000 | 0x800, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData d = Drawing();
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 1, 1));
    // Bit 0x8 is masked off for the arc because on an arc it asks for a full circle, as the
    // full-circle case below shows.
    ASSERT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, c.fl & ~0x8, 0, 0, 1, 1, 0, 90, 0));
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"t"));
    ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 0, 1, 1, 0, 1));
    EXPECT_EQ(d.EntLine[0].att.sFlg, c.line);
    EXPECT_EQ(d.EntEnko[0].att.sFlg, c.arc);
    EXPECT_EQ(d.EntMoji[0].att.sFlg, c.text);
    EXPECT_EQ(d.EntSolid[0].att.sFlg, c.solid);
  }
}

TEST(AddEnt, CommonChecksAndCounts) {
  TJwwData d = Drawing();
  // Group 9 and width 3 are kept, while layer group 16, layer -1, colour 400 and style 10 fall
  // back to 0, 0, 1 and 1.
  ASSERT_TRUE(d.AddEntLine(9, 16, -1, 400, 10, 3, 0, 0, 0, 1, 1));
  const TEntJwwAttr& a = d.EntLine[0].att;
  EXPECT_EQ(a.lGroup, 9u);
  EXPECT_EQ(a.nGLayer, 0);
  EXPECT_EQ(a.nLayer, 0);
  EXPECT_EQ(a.nPenColor, 1);
  EXPECT_EQ(a.nPenStyle, 1);
  EXPECT_EQ(a.nPenWidth, 3);
  // Enthd.n1 counts lines, and EntNo records each element's kind in the order added.
  EXPECT_EQ(d.Enthd.n1, 1);
  EXPECT_EQ(d.EntNo.size(), 1u);
  EXPECT_EQ(d.EntNo[0].EntType, kEntLine);
}

TEST(AddEntArc, AnglesInDegreesAndFullCircles) {
  TJwwData d = Drawing();
  ASSERT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 1, 2, 3, 0.5, 30, 60, 90));
  // Flag 0x8 makes a full circle: the 30 and 60 passed are replaced by start 0 and sweep 2π.
  ASSERT_TRUE(d.AddEntArc(0, 0, 0, 1, 1, 0, 0x8, 1, 2, 3, 1, 30, 60, 0));
  EXPECT_DOUBLE_EQ(d.EntEnko[0].radKaishiKaku, 30 * kRad);
  EXPECT_DOUBLE_EQ(d.EntEnko[0].radEnkoKaku, 60 * kRad);
  EXPECT_DOUBLE_EQ(d.EntEnko[0].radKatamukiKaku, 90 * kRad);
  EXPECT_EQ(d.EntEnko[0].bZenEnFlg, 0u);
  EXPECT_EQ(d.EntEnko[1].radKaishiKaku, 0);
  EXPECT_DOUBLE_EQ(d.EntEnko[1].radEnkoKaku, 2 * std::numbers::pi);
  EXPECT_EQ(d.EntEnko[1].bZenEnFlg, 1u);
}

TEST(AddEntTen, MarkerCodesAndTemporaryPoints) {
  struct Case {
    int tp, fl;
    double pb;
    std::uint8_t style;
    std::uint32_t code, kariten;
    double scale;
  } const cases[] = {
      {0, 0, 2, 1, 0, 0, 2},  {5, 0, 0, 100, 5, 0, 1}, {-7, 0, 1, 100, static_cast<std::uint32_t>(-7), 0, 1},
      {12, 0, 1, 1, 0, 0, 1}, {5, 0x8, 1, 1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tp << "/" << c.fl);
    TJwwData d = Drawing();
    ASSERT_TRUE(d.AddEntTen(0, 0, 0, 2, c.tp, 0, c.fl, 1, 2, 45, c.pb));
    const TEntJwwTen& t = d.EntTen[0];
    EXPECT_EQ(t.att.nPenStyle, c.style);
    EXPECT_EQ(t.nCode, c.code);
    EXPECT_EQ(t.bKariten, c.kariten);
    EXPECT_EQ(t.dBairitsu, c.scale);
    EXPECT_DOUBLE_EQ(t.radKaitenKaku, 45 * kRad);
  }
}

TEST(AddEntMoji, StylesOneToTenComeFromTheTable) {
  TJwwData d = Drawing();
  // Text type 10005 ignores the 99s passed and takes width 5, gap 0.5 and colour 3 from the table.
  ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 9, 0, 0, 0, 10005, 0, 0, 1, 0, 99, 99, 99, 0, u"F", u"t"));
  // 20011 is stored as 20000 and keeps its own height 8, colour 9 and angle 30.
  ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 9, 12, 0, 0, 20011, 0, 0, 1, 0, 7, 8, 0.5, 30, u"F", u"t"));
  const TEntJwwMoji& styled = d.EntMoji[0];
  EXPECT_EQ(styled.nMojiShu, 10005u);
  EXPECT_EQ(styled.dSizeX, 5);
  EXPECT_EQ(styled.dKankaku, 0.5);
  EXPECT_EQ(styled.att.nPenColor, 3);
  EXPECT_EQ(styled.att.nPenStyle, 1);
  const TEntJwwMoji& free = d.EntMoji[1];
  EXPECT_EQ(free.nMojiShu, 20000u);
  EXPECT_EQ(free.dSizeY, 8);
  EXPECT_EQ(free.att.nPenColor, 9);
  EXPECT_EQ(free.degKakudo, 30);
}

TEST(AddEntMoji, ReferencePointFormPlacesTheBaseLine) {
  TJwwData d = Drawing();
  // Point 9 is the top right of the text box: "AB" with width 3 and gap 1 is
  // 3.5 long, 3 high.
  ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 9, 0, 0, 0, 10, 10, 3, 3, 1, 0, u"F", u"AB"));
  const TEntJwwMoji& m = d.EntMoji[0];
  EXPECT_NEAR(m.start_x, 10 - TextLengthHW(3, 1, u"AB"), 1e-12);
  // The top right is (10, 10) and the height is 3, so the baseline runs at y 7 and ends at x 10,
  // starting one text length to the left.
  EXPECT_NEAR(m.start_y, 7, 1e-12);
  EXPECT_NEAR(m.end_x, 10, 1e-12);
  EXPECT_NEAR(m.end_y, 7, 1e-12);
}

TEST(AddEntSolid, CornerFormsAndArcShapes) {
  TJwwData d = Drawing();
  ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x1000000, 0, 0, 1, 0, 1, 1));
  ASSERT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x123456, 0, 0, 1, 0));
  ASSERT_TRUE(d.AddEntSolidA(0, 0, 0, 10, 1, 0, 0, 0x0000FF, 5, 6, 7, 0.5, 90));
  ASSERT_TRUE(d.AddEntSolidA(0, 0, 0, 2, 1, 0, 0, 0, 5, 6, 7, 0.5, 0, 10, 20));
  ASSERT_TRUE(d.AddEntSolidC(0, 0, 0, 2, 2, 0, 0, 0, 5, 6, 7, 0.5, 0, 10, 20));
  ASSERT_TRUE(d.AddEntSolidC(0, 0, 0, 2, 7, 0, 0, 0, 5, 6, 7, 0.5, 0, 10, 20));
  ASSERT_TRUE(d.AddEntSolidD(0, 0, 0, 2, 2, 0, 0, 0, 5, 6, 7, 4, 0.5, 0, 10, 20));
  // The arc forms reuse corner fields: DPoint2_x holds the start angle, DPoint3_x the sweep and
  // DPoint3_y a colour or shape value. The pen style tells the shape: 111 or 101 for the A and C
  // forms here, 106 for D.
  const auto& s = d.EntSolid;
  EXPECT_EQ(s[0].Color, 0u);  // colour out of range
  EXPECT_EQ(s[0].DPoint3_x, 0);
  EXPECT_EQ(s[0].DPoint3_y, 0);  // three corners: the fourth repeats the first
  EXPECT_EQ(s[1].Color, 0x123456u);
  EXPECT_EQ(s[1].DPoint2_x, 1);  // two corners: the rest repeat the second
  EXPECT_EQ(s[1].DPoint3_x, 1);
  EXPECT_EQ(s[2].att.nPenStyle, 111);
  EXPECT_DOUBLE_EQ(s[2].DPoint2_x, 90 * kRad);
  EXPECT_DOUBLE_EQ(s[2].DPoint3_x, 2 * std::numbers::pi);
  EXPECT_EQ(s[2].DPoint3_y, 100);
  EXPECT_DOUBLE_EQ(s[3].DPoint3_x, 20 * kRad);
  EXPECT_EQ(s[3].Color, 0u);  // not colour 10
  EXPECT_EQ(s[4].att.nPenStyle, 101);
  EXPECT_EQ(s[4].DPoint3_y, 5);
  EXPECT_EQ(s[5].DPoint3_y, 100);
  EXPECT_DOUBLE_EQ(s[5].DPoint3_x, 2 * std::numbers::pi);
  EXPECT_EQ(s[6].att.nPenStyle, 106);
  EXPECT_EQ(s[6].DPoint3_y, 4);
}

TEST(AddEntBlock, RefusesUnknownDefinitionsAndRepairsScales) {
  TJwwData d = Drawing();
  // With no definitions every placement is refused; after one definition, number 1 is still
  // unknown.
  EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B"));
  EXPECT_FALSE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0x10, 0, 0, 0, 0, -2, 45));
  // A zero X scale is repaired to 1, but the negative Y scale -2 is kept, and flag 0x10 adds 0x40
  // to the pen style.
  EXPECT_EQ(d.EntBlock[0].dBairitsuX, 1.0);
  EXPECT_EQ(d.EntBlock[0].dBairitsuY, -2);
  EXPECT_EQ(d.EntBlock[0].att.nPenStyle, 1 | 0x40);
  EXPECT_FALSE(d.AddBlkLine(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(d.AddBlkLine(-1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  EXPECT_FALSE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  EXPECT_EQ(d.EntBlockDef[0].N, 1);
  // The line added inside definition 0 is counted in Enthd.n1 as well as in the definition's N.
  EXPECT_EQ(d.Enthd.n1, 1);
}

TEST(AddEntSunpo, DerivedExtensionLinesStartOffTheReferencePoints) {
  TJwwData d = Drawing();
  TSunpoParts parts;
  parts.kt1 = {1, 0, -10};
  parts.kt2 = {1, 100, -10};
  ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 1, 1, 0, 0, 0, 40, 1, 60, 1, 3, 3, 0, 0, u"", u"100",
                            parts, 2, 3));
  const TEntJwwSunpo& s = d.EntSunpo[0];
  EXPECT_EQ(s.att.sFlg, 0x2000);
  EXPECT_EQ(s.Moji.att.sFlg & 0x4010, 0x4010);
  // Ho1 starts 2 off the reference point at y -10, giving -8, and ends 3 past the dimension line
  // at y 0.
  EXPECT_EQ(s.Ho1.start_y, -8);
  EXPECT_EQ(s.Ho1.end_y, 3);
  EXPECT_EQ(s.Ho2.start_x, 100);
  EXPECT_EQ(s.Kt2.bKariten, 1u);
  EXPECT_EQ(s.Kt2.start_x, 100);
  EXPECT_EQ(s.Te1.start_x, 0);  // no marker asked for: a copy with zero coordinates
  EXPECT_EQ(s.Te1.att.nPenColor, s.att.nPenColor);
}

}  // namespace
