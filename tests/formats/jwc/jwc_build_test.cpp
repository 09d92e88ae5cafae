/*
 * Checks how TJwcData and TJwkData fill their element vectors from AddEnt* calls. It covers how
 * group and layer pack into one lay byte, which colour, line type and text kind values are kept,
 * how the caller's flag bits spread over flg1 to flg3, and how many virtual points fit. Header
 * counts are written only by AddEntPost, so tests that read them call it last. The final test sets
 * the constructor's header values against those of DataDefaultSet, DataInit and DataFree.
 */
#include <gtest/gtest.h>

#include <array>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"

namespace {

using Flags = std::array<std::uint8_t, 3>;  // flg1, flg2, flg3

// The caller's flag word and the three flag bytes it must produce; kinds without a third byte
// compare it as 0.
struct FlagCase {
  int fl;
  Flags flags;
};

}  // namespace

TEST(JwcBuild, LayerColourAndLineTypeChecks) {
  struct Case {
    int lg, ly, co, tp;
    std::uint8_t lay, col, typ;
  };
  // Group and layer each become one nibble of lay, group high: (1, 2) gives 0x12. A value outside
  // 0 to 15, such as 16 or -1, becomes 0 in its nibble. The colour and type columns record what
  // each input pair yields, e.g. colour 7 with type 10 stores 0 and 0.
  const Case cases[] = {
      {1, 2, 3, 4, 0x12, 3, 4},     {16, 2, 7, 10, 0x02, 0, 0},  {-1, 15, 0, 19, 0x0F, 0, 0},
      {15, 16, 6, 18, 0xF0, 6, 18}, {0, 0, 1, 11, 0x00, 1, 11},  {3, 3, 1, 9, 0x33, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lg " << c.lg << " ly " << c.ly << " co " << c.co << " tp " << c.tp);
    TJwcData d;
    ASSERT_TRUE(d.AddEntLine(c.lg, c.ly, c.co, c.tp, 0, 1, 2, 3, 4));
    ASSERT_TRUE(d.AddEntArc(c.lg, c.ly, c.co, c.tp, 0, 1, 2, 3, 1, 0, 360, 0));
    // Points take no line type and texts neither colour nor type, so only the fields each kind has
    // are compared.
    ASSERT_TRUE(d.AddEntTen(c.lg, c.ly, c.co, 0, 1, 2));
    ASSERT_TRUE(d.AddEntMoji(c.lg, c.ly, 1, 0, 1, 2, 3, 4, u"t"));
    EXPECT_EQ((std::array{d.EntLine[0].lay, d.EntLine[0].col, d.EntLine[0].typ}),
              (std::array{c.lay, c.col, c.typ}));
    EXPECT_EQ((std::array{d.EntArc[0].lay, d.EntArc[0].col, d.EntArc[0].typ}), (std::array{c.lay, c.col, c.typ}));
    EXPECT_EQ((std::array{d.EntTen[0].lay, d.EntTen[0].col}), (std::array{c.lay, c.col}));
    EXPECT_EQ(d.EntMoji[0].lay, c.lay);
  }
}

TEST(JwcBuild, TextKindAndAddress) {
  // Text kinds 1 to 10 are kept; 0, 11 and -5 all become 10.
  for (const auto& [mn, no] : {std::pair{0, 10}, {11, 10}, {-5, 10}, {1, 1}, {10, 10}, {7, 7}}) {
    SCOPED_TRACE(mn);
    TJwcData d;
    ASSERT_TRUE(d.AddEntMoji(0, 0, mn, 0, 1, 2, 3, 4, u"文字"));
    EXPECT_EQ(d.EntMoji[0].no, no);
    // A text added in memory gets pool address 0 and keeps its string as given.
    EXPECT_EQ(d.EntMoji[0].p, 0);
    EXPECT_EQ(d.EntMoji[0].s, u"文字");
  }
}

TEST(JwcBuild, LineFlags) {
  // Bits combine by OR: 0x3F sets flg2 to 0x20|0x40|0x80 = 0xE0 and flg3 to 0x20|0x90|0x40 = 0xF0.
  // Bit 0x40 maps to nothing, and flg1 stays 0 for lines.
  const FlagCase cases[] = {
      {0x00, {0, 0, 0}},    {0x01, {0, 0x20, 0}}, {0x02, {0, 0, 0x20}}, {0x04, {0, 0x40, 0}},
      {0x08, {0, 0x80, 0}}, {0x10, {0, 0, 0x90}}, {0x20, {0, 0, 0x40}}, {0x3F, {0, 0xE0, 0xF0}},
      {0x40, {0, 0, 0}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.fl);
    TJwcData d;
    ASSERT_TRUE(d.AddEntLine(0, 0, 1, 1, c.fl, 0, 0, 1, 1));
    EXPECT_EQ((Flags{d.EntLine[0].flg1, d.EntLine[0].flg2, d.EntLine[0].flg3}), c.flags);
  }
}

TEST(JwcBuild, ArcFlags) {
  // Arcs use flg2 only; bit 0x04 has no effect, so 0x13 gives 0x20|0x40|0x80 = 0xE0.
  const FlagCase cases[] = {
      {0x01, {0, 0x20, 0}}, {0x02, {0, 0x40, 0}}, {0x10, {0, 0x80, 0}}, {0x04, {0, 0, 0}}, {0x13, {0, 0xE0, 0}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.fl);
    TJwcData d;
    ASSERT_TRUE(d.AddEntArc(0, 0, 1, 1, c.fl, 0, 0, 1, 1, 0, 90, 0));
    EXPECT_EQ((Flags{d.EntArc[0].flg1, d.EntArc[0].flg2, d.EntArc[0].flg3}), c.flags);
  }
}

TEST(JwcBuild, PointFlags) {
  // Points map the same three bits as arcs, but into flg1; 0x08 is dropped.
  const FlagCase cases[] = {
      {0x01, {0x20, 0, 0}}, {0x02, {0x40, 0, 0}}, {0x10, {0x80, 0, 0}}, {0x08, {0, 0, 0}}, {0x13, {0xE0, 0, 0}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.fl);
    TJwcData d;
    ASSERT_TRUE(d.AddEntTen(0, 0, 1, c.fl, 0, 0));
    EXPECT_EQ((Flags{d.EntTen[0].flg1, d.EntTen[0].flg2, 0}), c.flags);
  }
}

TEST(JwcBuild, TextFlags) {
  // Bit 0x001 is dropped and 0x002 sets a bit in both bytes; 0x3FE combines to flg1 0xF0 and flg2
  // 0x40|0x01|0x02|0x04|0x10|0x80 = 0xD7.
  const FlagCase cases[] = {
      {0x001, {0, 0, 0}},       {0x002, {0x10, 0x40, 0}}, {0x004, {0x20, 0, 0}}, {0x008, {0x40, 0, 0}},
      {0x010, {0x80, 0, 0}},    {0x020, {0, 0x01, 0}},    {0x040, {0, 0x02, 0}}, {0x080, {0, 0x04, 0}},
      {0x100, {0, 0x10, 0}},    {0x200, {0, 0x80, 0}},    {0x3FE, {0xF0, 0xD7, 0}},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.fl);
    TJwcData d;
    ASSERT_TRUE(d.AddEntMoji(0, 0, 1, c.fl, 0, 0, 1, 0, u"x"));
    EXPECT_EQ((Flags{d.EntMoji[0].flg1, d.EntMoji[0].flg2, 0}), c.flags);
  }
}

TEST(JwcBuild, VirtualPointsStopAtOneHundred) {
  TJwcData d;
  d.DataDefaultSet();
  // Point i is stored at index i, so slot 0 is never filled and keeps x 0.
  for (int i = 1; i <= kJwcVtenMax; ++i) ASSERT_TRUE(d.AddEntVten(1, 2, i, -i)) << i;
  // One add past the limit fails and leaves the count at the limit.
  EXPECT_FALSE(d.AddEntVten(1, 2, 999, 999));
  EXPECT_EQ(d.Enthd.vtenCount, kJwcVtenMax);
  EXPECT_FLOAT_EQ(d.EntVten[100].x, 100);
  EXPECT_FLOAT_EQ(d.EntVten[100].y, -100);
  EXPECT_EQ(d.EntVten[100].lay, 0x12);
  EXPECT_FLOAT_EQ(d.EntVten[0].x, 0);
}

TEST(JwcBuild, PostCopiesCountsIntoTheHeader) {
  TJwcData d;
  d.DataDefaultSet();
  ASSERT_TRUE(d.AddEntPre());
  // Line i runs from (i, 0) to (i, 1), so the last one has x1 449.
  for (int i = 0; i < 450; ++i) ASSERT_TRUE(d.AddEntLine(0, 0, 1, 1, 0, i, 0, i, 1));
  ASSERT_TRUE(d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 360, 0));
  ASSERT_TRUE(d.AddEntTen(0, 0, 1, 0, 0, 0));
  // Copies each vector's size into the header, including 0 for the texts never added.
  ASSERT_TRUE(d.AddEntPost());
  EXPECT_EQ(d.Enthd.lineCount, 450);
  EXPECT_EQ(d.Enthd.arcCount, 1);
  EXPECT_EQ(d.Enthd.mojiCount, 0);
  EXPECT_EQ(d.Enthd.tenCount, 1);
  EXPECT_FLOAT_EQ(d.EntLine[449].x1, 449);
}

TEST(JwkBuild, PostSetsTheDisplayScale) {
  struct Case {
    const char* name;
    float scale;
    bool elements;
    float dispScale;
  };
  // The figure spans 50 x 20 units from the origin.
  const Case cases[] = {
      {"larger side 50", 1, true, 2},
      {"divided by the scale", 100, true, 200},
      {"no elements keeps it", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJwkData d;
    d.DataDefaultSet();
    d.Enthd.scale = c.scale;
    if (c.elements) {
      ASSERT_TRUE(d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 50, 0));
      ASSERT_TRUE(d.AddEntTen(0, 0, 1, 0, 50, 20));
    }
    ASSERT_TRUE(d.AddEntPost());
    EXPECT_FLOAT_EQ(d.Enthd.dispScale, c.dispScale);
    EXPECT_EQ(d.Enthd.lineCount, c.elements ? 1 : 0);
    EXPECT_EQ(d.Enthd.tenCount, c.elements ? 1 : 0);
  }
}

TEST(JwcDefaults, InitAndDefaultSetDiffer) {
  TJwcData d;
  // The constructor's header differs from DataDefaultSet's: paper code 3 and address 0x60000
  // before, 0 and 0x40000 after.
  EXPECT_EQ(d.Enthd.psize, 3);
  EXPECT_EQ(d.Enthd.sBufAdr1, 0x60000);
  EXPECT_FLOAT_EQ(d.Enthd.dataUnit, 1);
  EXPECT_EQ(d.EntMjtp[1].width, 0);
  d.Enthd.lineCount = 7;
  d.DataDefaultSet();
  EXPECT_EQ(d.Enthd.jwID, u"jw_cad(c)data.......a.f.m...............");
  EXPECT_EQ(d.Enthd.lineCount, 7);  // counts are left to AddEntPost
  EXPECT_EQ(d.Enthd.psize, 0);
  EXPECT_EQ(d.Enthd.sBufAdr1, 0x40000);
  // Paper code 0 is 1189 wide (see GetPaperSize), spread over 518 drawing units.
  EXPECT_FLOAT_EQ(d.Enthd.dataUnit, 1189.0f / 518);
  EXPECT_FLOAT_EQ(d.Enthd.subZm3S, 1);
  EXPECT_EQ(d.Enthd.flg25Dm, -1);
  EXPECT_EQ(d.EntMjtp[2].dist, 0);
  EXPECT_EQ(d.EntMjtp[5].dist, 5);
  EXPECT_EQ(d.EntMjtp[10].height, 100);
  EXPECT_EQ(d.EntLgrp[15].w_lay, 0xF0);
  EXPECT_FLOAT_EQ(d.EntLgrp[15].scale, 1);
  EXPECT_EQ(d.EntLay[200].dispF, 1);
  // Unlike DataDefaultSet, DataInit clears the counts and the group write layers.
  d.DataInit();
  EXPECT_EQ(d.Enthd.lineCount, 0);
  EXPECT_EQ(d.EntLgrp[15].w_lay, 0);

  TJwkData k;
  k.DataDefaultSet();
  EXPECT_EQ(k.Enthd.jwID, u"jw_cad(c)sym...........................");
  // The figure defaults differ from the drawing's in kinds 2 and 5.
  EXPECT_EQ(k.EntMjtp[2].dist, 5);
  EXPECT_EQ(k.EntMjtp[5].dist, 10);
  // DataFree also clears the text-type spacings that DataDefaultSet filled.
  k.DataFree();
  EXPECT_EQ(k.EntMjtp[2].dist, 0);
}
