// The file's pens, line types and layer states moved into GraAtt, and the
// model's life cycle around GraAtt.
#include <gtest/gtest.h>

#include "formats/jww/jww_data.h"
#include "foundation/colors.h"
#include "model/jw_data.h"
#include "model/model_globals.h"
#include "render/attributes.h"
#include "tests/model/model_test_util.h"

namespace {

// Applies DataDefaultSet so the pen, line-type and layer tables hold the defaults that the
// expected values below are computed from. A bare TJwwData is used where a document without a pen
// table is wanted.
TJwwData NewDrawing() {
  TJwwData d;
  d.DataDefaultSet();
  return d;
}

// Constructing a TJwData creates the global GraAtt with the default display settings. DataInit
// resets the globals changed afterwards and points TextRefList at this model's RefList. DataFree
// deletes GraAtt, leaving it null, and empties the element list.
TEST(TJwData, DataInitSetsUpAFreshGraAttAndDataFreeReleasesIt) {
  TJwData jw;
  ASSERT_NE(GraAtt, nullptr);
  EXPECT_TRUE(GraAtt->GetDisplayMode());
  EXPECT_EQ(GraAtt->GetDispHojo(), 1);
  EXPECT_EQ(GraAtt->GetDispKijun(), 1);
  EXPECT_EQ(GraAtt->GetGrayColor(), RgbToArgb(128, 128, 128));
  EXPECT_FALSE(GraAtt->GetAll1ColorState());
  JwFileName = u"old";
  BackColorNo = 1;
  // Layer 3 is set to state 0 here so that the later check shows DataInit returned it to 2.
  GraAtt->SetAttrLayer(3, 0);
  jw.DataInit();
  EXPECT_EQ(GraAtt->GetAttrLayerState(3), 2);
  EXPECT_TRUE(JwFileName.empty());
  EXPECT_EQ(BackColorNo, 0);
  // TextRefList is a global pointer, so it can only be compared while jw is alive.
  EXPECT_EQ(TextRefList, &jw.RefList);
  jw.DataFree();
  EXPECT_EQ(GraAtt, nullptr);
  EXPECT_EQ(jw.EntNoN(), 0);
}

// Each case gives the value of one stored printer pen-width step. For example, with nMaxDrawWid
// -20 a stored width of 10 becomes 10 * 1/20 = 0.5 mm. Negative headers use mm steps, and headers
// of 0 or more use printer dots chosen by nPrtDpi. For jwVer 420, JwwDpiFlag picks between the two
// dot sizes.
TEST(JwwFileColorSet, PenWidthUnitFollowsTheHeader) {
  const struct {
    const char* name;
    int maxDrawWid, ver, prtDpi, dpiFlag;
    double unit;
  } cases[] = {
      {"steps of 1/20 mm", -20, 600, 1, 0, 1.0 / 20}, {"steps of 1/100 mm beyond -100", -200, 600, 1, 0, 0.01},
      {"printer dots, class 1", 0, 600, 1, 0, 0.085}, {"printer dots, other class", 5, 600, 2, 0, 0.042},
      {"old files: small dots", 0, 420, 1, 0, 0.042}, {"old files: large dots when asked", 0, 420, 1, 1, 0.085},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData d = NewDrawing();
    d.Enthd.nMaxDrawWid = c.maxDrawWid;
    d.Enthd.jwVer = c.ver;
    d.Enthd.nPrtDpi = c.prtDpi;
    TJwData jw;
    // JwwDpiFlag is a global read by JwwFileColorSet, so it is set before each call. Nothing here
    // restores it.
    JwwDpiFlag = c.dpiFlag;
    jw.JwwFileColorSet(d);
    // Pens 1 to 8 take their width, colour and point radius from the printer columns of EntCol at
    // the same index.
    for (int n = 1; n <= 8; ++n) {
      const TEntJwwColorNo& p = d.EntCol[static_cast<std::size_t>(n)];
      EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(n), p.anPrtPenWidth * c.unit);
      // The stored printer colour is a COLORREF, which is converted to ARGB before comparing.
      EXPECT_EQ(GraAtt->GetAttrColcol(n), ColorRefToArgb(static_cast<std::uint32_t>(p.aPrtPenColor)));
      EXPECT_EQ(GraAtt->GetAttrColten(n), p.adPrtTenHankei);
    }
    // Pen 9 (auxiliary) keeps its default.
    EXPECT_EQ(GraAtt->GetAttrColwid(9), 0.01);
    // GraAtt pen n + 100 is filled from entry n of EntColS, so pen 356 comes from entry 256. Its
    // width unit is 0.01 in every case, whatever the header says.
    EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(356), d.EntColS[256].anPrtPenWidth * 0.01);
  }
}

// With JwwColorMode 1 the screen columns are used instead of the printer columns. 0x0000FF read as
// a COLORREF has 255 in its red byte, and the width 30 at unit 0.01 gives 0.3.
TEST(JwwFileColorSet, ScreenColumnsInScreenMode) {
  TJwwData d = NewDrawing();
  d.Enthd.nMaxDrawWid = -100;
  d.EntCol[2].aPenColor = 0x0000FF;
  d.EntCol[2].anPenWidth = 30;
  TJwData jw;
  JwwColorMode = 1;
  jw.JwwFileColorSet(d);
  EXPECT_EQ(GraAtt->GetAttrColcol(2), RgbToArgb(255, 0, 0));
  EXPECT_DOUBLE_EQ(GraAtt->GetAttrColwid(2), 0.3);
  EXPECT_EQ(GraAtt->GetAttrColcol(101), ColorRefToArgb(static_cast<std::uint32_t>(d.EntColS[1].aPenColor)));
}

// Pen 0's printer colour picks the background number. A near-black pen gives 1 and a near-white
// pen gives 0. Any other colour leaves the starting value, which the grey cases check from both
// starts.
TEST(JwwFileColorSet, ANearlyBlackOrWhiteBackgroundPenSetsTheBackground) {
  const struct {
    std::int32_t pen;
    int start, want;
  } cases[] = {
      {0x0A0A0A, 0, 1}, {0xF0F0F0, 1, 0}, {0x808080, 1, 1}, {0x808080, 0, 0}, {0x14FF14, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pen);
    TJwwData d = NewDrawing();
    d.EntCol[0].aPrtPenColor = c.pen;
    TJwData jw;
    BackColorNo = c.start;
    // Both the global and GraAtt's own background are seeded, so the checks show that both end at
    // the same value.
    GraAtt->SetBackColor(c.start);
    jw.JwwFileColorSet(d);
    EXPECT_EQ(BackColorNo, c.want);
    EXPECT_EQ(GraAtt->GetBackColorNo(), c.want);
  }
}

// Without DataDefaultSet the document has no pen or line-type table. Colours stay at GraAtt's
// defaults, and line type 2 keeps its default of 3 segments.
TEST(JwwFileColorSet, ADocumentWithoutPenTableChangesNothing) {
  TJwwData d;
  TJwData jw;
  const TjwvColor before = GraAtt->jwvCol[3];
  jw.JwwFileColorSet(d);
  jw.JwwFileLtypeSet(d);
  EXPECT_EQ(GraAtt->jwvCol[3].color, before.color);
  EXPECT_EQ(GraAtt->GetAttrTypseg(2), 3);
}

// Every run of equal bits from bit 31 down is one dash or gap of run
// length * pitch * dot unit.
TEST(JwwFileLtypeSet, BitPatternsBecomeDashesAndGaps) {
  TJwwData d = NewDrawing();  // dot unit 0.035 (nMaxDrawWid < 0), printer pitch 10
  // EntLtp1[i] feeds line type i + 1, so this pattern becomes type 2, which is checked below.
  d.EntLtp1[1].alLType = static_cast<std::int32_t>(0xFF00F000u);
  // Extended types 30 + k come from EntLtpS[k]. A segment count of 12 is held to 10 and a negative
  // count becomes 0, as types 35 and 36 show.
  d.EntLtpS[5].anUDLTypeSegment = 12;
  d.EntLtpS[6].anUDLTypeSegment = -1;
  TJwData jw;
  jw.JwwFileLtypeSet(d);
  const TgraAttribute& g = *GraAtt;
  // One bit is worth one printer pitch of dots: 10 * 0.035 = 0.35 mm.
  const double u = 10 * 0.035;
  // Type 0 has no segments.
  EXPECT_EQ(g.GetAttrTypseg_(0), 0);
  // 0x99999999: 1, then 2 and 2 fifteen times, then 1.
  ASSERT_EQ(g.GetAttrTypseg_(1), 17);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(1, 0), u);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(1, 1), -2 * u);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(1, 16), u);
  // The pitch is the sum of all run lengths, 32 * 0.35 = 11.2. The sum of 17 doubles is compared
  // with a tolerance.
  EXPECT_NEAR(g.GetAttrTyppit_(1), 32 * u, 1e-12);
  // 0xFF00F000: 8 on, 8 off, 4 on, 12 off.
  ASSERT_EQ(g.GetAttrTypseg_(2), 4);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(2, 0), 8 * u);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(2, 1), -8 * u);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(2, 2), 4 * u);
  EXPECT_DOUBLE_EQ(g.GetAttrTyppa1_(2, 3), -12 * u);
  // Random lines carry their width as amplitude; printer columns: 1 dot.
  EXPECT_DOUBLE_EQ(g.GetAttrTypamp_(9), 1 * 0.035);
  EXPECT_DOUBLE_EQ(g.GetAttrTypamp_(13), 2 * 0.035);
  EXPECT_EQ(g.GetAttrTypamp_(14), 0);
  // Line type 32 ("dashed"): 6 on, 1.5 off, in millimetres.
  ASSERT_EQ(g.GetAttrTypseg(32), 2);
  // These accessors, which have no underscore, return millimetres, with gaps as negative lengths.
  // The pitch is 6 + 1.5 = 7.5.
  EXPECT_EQ(g.GetAttrTyppa1(32, 0), 6);
  EXPECT_EQ(g.GetAttrTyppa1(32, 1), -1.5);
  EXPECT_EQ(g.GetAttrTyppit(32), 7.5);
  EXPECT_EQ(g.GetAttrTypseg(35), 10);
  EXPECT_EQ(g.GetAttrTypseg(36), 0);
}

// Groups are first seeded with states 0 to 3, then groups 0 and 3 are overridden. A group in state
// 3 is the write group: GraAtt shows it as state 2 and builds jwvCLay from it and its anWriteLay.
TEST(SetGAttLayer, StatesNamesScalesAndTheWriteLayer) {
  TJwwData d = NewDrawing();
  const int states[] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) d.EntLgrp[static_cast<std::size_t>(i)].anGLay = states[i];
  d.EntLgrp[0].anGLay = 2;
  d.EntLgrp[3].anGLay = 3;
  d.EntLgrp[3].anWriteLay = 7;
  d.EntLgrp[3].adScale = 50;
  d.EntLgrp[3].aStrGLayName = u"配置";
  d.EntLgrp[4].adScale = 0;
  d.EntLay[3 * 16 + 7] = {3, 0, u"壁"};
  d.EntLay[5] = {0, 0, u""};
  d.EntLay[6] = {1, 0, u""};
  TJwData jw;
  // JwwToJw copies the document into the model first, because SetGAttLayer reads the model's
  // tables, not the document's.
  jw.JwwToJw(d);
  jw.SetGAttLayer();
  const TgraAttribute& g = *GraAtt;
  EXPECT_EQ(g.GetAttrGLayerState(1), 1);
  EXPECT_EQ(g.GetAttrGLayerState(2), 2);
  EXPECT_EQ(g.GetAttrGLayerState(3), 2);
  // The layer index is group * 16 + layer, so 3 * 16 + 7 = 55.
  EXPECT_EQ(g.jwvCLay, 3 * 16 + 7);
  EXPECT_EQ(g.GetAttrGLayerLayer(3), 7);
  // The stored scale is inverted, so 50 becomes 1/50 = 0.02. A zero scale becomes 1, as group 4
  // shows.
  EXPECT_DOUBLE_EQ(g.GetAttrGLayerScale(3), 1.0 / 50);
  EXPECT_EQ(g.GetAttrGLayerScale(4), 1.0);
  EXPECT_EQ(g.GetAttrGLayerName(3), u"[3] 配置");
  // The layer stored with state 3 is shown as state 2, like its group.
  EXPECT_EQ(g.GetAttrLayerState(3 * 16 + 7), 2);
  EXPECT_EQ(g.GetAttrLayerName(3 * 16 + 7), u"(7) 壁");
  EXPECT_EQ(g.GetAttrLayerState(5), 0);
  EXPECT_EQ(g.GetAttrLayerState(6), 1);
  // The D copies of the group states and the current layer mirror the live values right after the
  // transfer.
  EXPECT_EQ(g.jwvGLayD[3].sta, g.jwvGLay[3].sta);
  EXPECT_EQ(g.jwvCLayD, g.jwvCLay);
  EXPECT_FALSE(g.jwvLayFlg);
}

// The two lines on group 2, layer 3 count 2. The dimension counts its line and its text on layer
// 4. The definition's line, copied once by each of the two placements, counts 2 on index 255.
// Group 2 totals 2 + 2 = 4.
TEST(SetGAttLayerCount, CountsEveryElementOnItsLayer) {
  TJwwData d = NewDrawing();
  modeltest::Line(d, -1, 0, 0, 1, 1, 2, 3);
  modeltest::Line(d, -1, 0, 0, 1, 1, 2, 3);
  modeltest::Dim(d, -1, 0, 0, 10, 0, 0, u"10", nullptr, 2, 4);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
  modeltest::Line(d, 0, 0, 0, 1, 1, 15, 15);
  modeltest::Place(d, -1, 0, 0, 0);
  modeltest::Place(d, -1, 0, 5, 0);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  jw.SetGAttLayerCount();
  EXPECT_EQ(GraAtt->GetAttrLayerCount(2 * 16 + 3), 2);
  EXPECT_EQ(GraAtt->GetAttrLayerCount(2 * 16 + 4), 2);
  EXPECT_EQ(GraAtt->GetAttrLayerCount(255), 2);
  EXPECT_EQ(GraAtt->GetAttrGLayerCount(2), 4);
  // A second call gives the same totals, so the counts are recomputed, not added to.
  jw.SetGAttLayerCount();
  EXPECT_EQ(GraAtt->GetAttrGLayerCount(2), 4);
}

// JwsFileColorSet and JwsFileLtypeSet always restore the defaults. The Jwc versions are checked
// only with their reset globals switched off, and then they leave the changed pens and line types
// as they were. DataInit switches JwcColorReset back on.
TEST(JwsAndJwcColorSet, ResetToTheDefaultsUnlessTurnedOff) {
  TJwData jw;
  GraAtt->SetBackColor(1);
  GraAtt->SetAttrCol(2, RgbToArgb(1, 2, 3), 9.0, 9.0);
  GraAtt->SetAttrTypseg(2, 0);
  jw.JwsFileColorSet();
  jw.JwsFileLtypeSet();
  // The colours follow the background that was set.
  EXPECT_EQ(GraAtt->GetAttrColcol(2), RgbToArgb(255, 255, 255));
  // After the reset, pen 2's default width is 0.15.
  EXPECT_EQ(GraAtt->GetAttrColwid(2), 0.15);
  EXPECT_EQ(GraAtt->GetAttrTypseg(2), 3);

  GraAtt->SetAttrCol(2, RgbToArgb(1, 2, 3), 9.0, 9.0);
  GraAtt->SetAttrTypseg(2, 0);
  // These globals are read by JwcFileColorSet and JwcFileLtypeSet. The DataInit at the end of the
  // test restores JwcColorReset for later tests.
  JwcColorReset = false;
  JwcLtypeReset = false;
  jw.JwcFileColorSet();
  jw.JwcFileLtypeSet();
  EXPECT_EQ(GraAtt->GetAttrColcol(2), RgbToArgb(1, 2, 3));
  EXPECT_EQ(GraAtt->GetAttrTypseg(2), 0);
  jw.DataInit();
  EXPECT_TRUE(JwcColorReset);
}

}  // namespace
