// JWC drawings and JWK figures into the model.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "model/jw_data.h"
#include "tests/model/model_test_util.h"

namespace {

constexpr double kEps = 1e-6;  // the DOS records are single precision
// Multiplies degrees into radians.
constexpr double kDeg = kPi / 180;

// Elements are added after the AddEntPre here, and each test closes the list with AddEntPost
// before converting.
TJwcData NewJwc() {
  TJwcData d;
  d.DataDefaultSet();
  d.AddEntPre();
  return d;
}

// The sweep is the end angle minus the start angle, taken into 0 to 360 degrees. For end before
// start, 45 - 90 = -45 becomes 315. Equal angles give a sweep of 0 with bZenEnFlg set to mark a
// full ellipse. Crossing 0 degrees, 350 to 10 gives 20 degrees = pi/9.
TEST(JwcToJw, ArcsTakeTheirSweepFromStartAndEndAngles) {
  TJwcData d = NewJwc();
  const struct {
    const char* name;
    double st, et;
    double start, sweep;
    std::uint32_t full;
  } cases[] = {
      {"equal angles: a full ellipse", 30, 30, 30 * kDeg, 0, 1},
      {"across 0 degrees", 350, 10, 350 * kDeg, kPi / 9, 0},
      {"end before start", 90, 45, 90 * kDeg, 315 * kDeg, 0},
  };
  // The first five arguments become nGLayer, nLayer, nPenColor, nPenStyle and nPenWidth, as the
  // checks below show. Then come the centre, radius 5, flatness 0.5, the two angles and a tilt of
  // 15 degrees.
  for (const auto& c : cases) d.AddEntArc(1, 2, 3, 2, 0, 10, 20, 5, 0.5, c.st, c.et, 15);
  d.AddEntPost();
  TJwData jw;
  jw.JwcToJw(d);
  ASSERT_EQ(jw.EntEnkoN(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].name);
    const TEntJwwEnko& e = jw.EntEnko[static_cast<std::size_t>(i)];
    EXPECT_NEAR(e.radKaishiKaku, cases[i].start, kEps);
    EXPECT_NEAR(e.radEnkoKaku, cases[i].sweep, kEps);
    EXPECT_EQ(e.bZenEnFlg, cases[i].full);
    // The tilt is also converted from degrees to radians.
    EXPECT_NEAR(e.radKatamukiKaku, 15 * kDeg, kEps);
    EXPECT_EQ(e.dHankei, 5);
    EXPECT_EQ(e.dHenpeiRitsu, 0.5);
    EXPECT_EQ(e.att.nGLayer, 1);
    EXPECT_EQ(e.att.nLayer, 2);
    EXPECT_EQ(e.att.nPenColor, 3);
    EXPECT_EQ(e.att.nPenStyle, 2);
    EXPECT_EQ(e.att.nPenWidth, 0);
  }
}

// The size, spacing and colour of a text come from its kind's EntMjtp entry, with lengths divided
// by 10. For example, kind 4's {7, 40, 40, 5} gives size 4, spacing 0.5 and pen colour 7.
TEST(JwcToJw, TextsTakeTheirKindsSizesAndColours) {
  TJwcData d = NewJwc();
  d.EntMjtp[1] = {5, 20, 25, 3};
  d.EntMjtp[4] = {7, 40, 40, 5};
  // This text has flag 0x4 and runs from (0, 0) to (0, 10). The model gives it sFlg 0x20, an angle
  // of 90 degrees and its own font name.
  d.AddEntMoji(0, 0, 4, 0x4, 0, 0, 0, 10, u"縦書き");
  d.AddEntMoji(0, 0, 1, 0, 0, 0, 10, 0, u"zero");
  d.AddEntMoji(0, 0, 1, 0, 0, 0, 10, 0, u"eleven");
  // Kind numbers 0 and 11 lie outside the table, so both texts fall back to kind 1's sizes and
  // colour, and their nMojiShu becomes 1.
  d.EntMoji[1].no = 0;
  d.EntMoji[2].no = 11;
  d.AddEntPost();
  TJwData jw;
  jw.JwcToJw(d);
  ASSERT_EQ(jw.EntMojiN(), 3);
  const TEntJwwMoji& v = jw.EntMoji[0];
  EXPECT_EQ(v.nMojiShu, 4u);
  EXPECT_NEAR(v.dSizeX, 4, kEps);
  EXPECT_NEAR(v.dKankaku, 0.5, kEps);
  EXPECT_EQ(v.att.nPenColor, 7);
  EXPECT_EQ(v.att.sFlg, 0x20);
  EXPECT_NEAR(v.degKakudo, 90, kEps);
  EXPECT_EQ(v.strFontName, u"ＭＳ ゴシック");
  EXPECT_EQ(v.str, u"縦書き");
  for (int i = 1; i <= 2; ++i) {
    const TEntJwwMoji& m = jw.EntMoji[static_cast<std::size_t>(i)];
    EXPECT_EQ(m.nMojiShu, 1u);
    EXPECT_NEAR(m.dSizeX, 2, kEps);
    EXPECT_NEAR(m.dSizeY, 2.5, kEps);
    EXPECT_EQ(m.att.nPenColor, 5);
    EXPECT_EQ(m.att.sFlg, 0);
  }
  // JWC kind 4 lands at index 3 of the model's EntMoj table, so its Y size 40 / 10 = 4 appears
  // there.
  EXPECT_NEAR(jw.EntMoj[3].adMojiY, 4, kEps);
}

// Hidden layers and groups become state 0, display-only ones state 1, and those that are displayed
// and searchable state 2. Only the header's write group and its write layer become state 3.
TEST(JwcToJw, LayerStatesAndNames) {
  TJwcData d = NewJwc();
  // wLayNo = group * 16 + layer, so group 2 and layer 5 are the write group and write layer.
  d.Enthd.wLayNo = 2 * 16 + 5;
  // Group i: (dispF, srchF) and the state the model gives it.
  const struct {
    int group, disp, srch, state;
  } groups[] = {
      {0, 0, 1, 0},
      {1, 1, 0, 1},
      {2, 1, 1, 3},
      {3, 1, 1, 2},
  };
  for (const auto& g : groups) {
    d.EntLgrp[static_cast<std::size_t>(g.group)].dispF = static_cast<std::uint8_t>(g.disp);
    d.EntLgrp[static_cast<std::size_t>(g.group)].srchF = static_cast<std::uint8_t>(g.srch);
  }
  d.EntLgrp[2].w_lay = 2 * 16 + 5;
  d.EntLgrp[2].scale = 50;
  d.EntLgrp[2].name = u"平面図";
  d.EntLay[2 * 16 + 5] = {.srchF = 1, .dispF = 1, .name = u"壁"};
  d.EntLay[2 * 16 + 6] = {.srchF = 1, .dispF = 1, .name = u""};
  d.EntLay[2 * 16 + 7] = {.srchF = 1, .dispF = 0, .name = u""};
  d.EntLay[2 * 16 + 8] = {.srchF = 0, .dispF = 1, .name = u""};
  d.AddEntPost();
  TJwData jw;
  jw.JwcToJw(d);
  for (const auto& g : groups) {
    SCOPED_TRACE(g.group);
    EXPECT_EQ(jw.EntLgrp[static_cast<std::size_t>(g.group)].anGLay, g.state);
  }
  // w_lay 2 * 16 + 5 keeps only the layer within the group, which is 5.
  EXPECT_EQ(jw.EntLgrp[2].anWriteLay, 5);
  EXPECT_EQ(jw.EntLgrp[2].adScale, 50);
  EXPECT_EQ(jw.EntLgrp[2].aStrGLayName, u"平面図");
  EXPECT_EQ(jw.EntLay[2 * 16 + 5].aanLay, 3);
  EXPECT_EQ(jw.EntLay[2 * 16 + 5].aStrLayName, u"壁");
  EXPECT_EQ(jw.EntLay[2 * 16 + 6].aanLay, 2);
  EXPECT_EQ(jw.EntLay[2 * 16 + 7].aanLay, 0);
  EXPECT_EQ(jw.EntLay[2 * 16 + 8].aanLay, 1);
}

// Real points first, then the virtual points 1 to vtenCount as temporary
// points of pen colour 2.
TEST(JwcToJw, VirtualPointsFollowTheRealPoints) {
  TJwcData d = NewJwc();
  // The line comes first, so the element list reads: line, real point, virtual point 1, virtual
  // point 2.
  d.AddEntLine(0, 1, 2, 1, 0, 0, 0, 10, 0);
  // This is the real point on pen colour 5. It keeps bKariten 0 and scale 1.
  d.AddEntTen(3, 4, 5, 0, 1, 1);
  // AddEntVten takes the group, the layer and then the coordinates. The second call puts virtual
  // point 2 on group 8, layer 9 at (3, 3).
  d.AddEntVten(6, 7, 2, 2);
  d.AddEntVten(8, 9, 3, 3);
  d.AddEntPost();
  TJwData jw;
  jw.JwcToJw(d);
  ASSERT_EQ(jw.EntTenN(), 3);
  ASSERT_EQ(jw.EntNoN(), 4);
  EXPECT_EQ(jw.EntTen[0].bKariten, 0u);
  EXPECT_EQ(jw.EntTen[0].att.nPenColor, 5);
  EXPECT_EQ(jw.EntTen[0].dBairitsu, 1);
  for (int k = 1; k <= 2; ++k) {
    const TEntJwwTen& t = jw.EntTen[static_cast<std::size_t>(k)];
    EXPECT_EQ(t.bKariten, 1u);
    EXPECT_EQ(t.att.nPenColor, 2);
    EXPECT_EQ(t.att.nPenStyle, 1);
    EXPECT_EQ(t.start_x, k + 1);
    // SrcENo holds the virtual point's own number, 1 or 2, not its index in EntTen.
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(k + 1)].SrcENo, k);
  }
  EXPECT_EQ(jw.EntTen[2].att.nGLayer, 8);
  EXPECT_EQ(jw.EntTen[2].att.nLayer, 9);
  modeltest::ExpectConsistentEntityList(jw);
}

// With a scale of 100 every coordinate and length is divided by 100: 1000 becomes 10, the radius
// 200 becomes 2, and the point at 100 becomes 1. Every layer group takes the scale as adScale.
TEST(JwkToJw, CoordinatesAndRadiiAreDividedByTheScale) {
  TJwkData d;
  d.DataDefaultSet();
  d.AddEntPre();
  d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1000, 0);
  d.AddEntArc(0, 0, 1, 1, 0, 500, 0, 200, 1, 0, 90, 0);
  d.AddEntMoji(0, 0, 3, 0, 0, 0, 300, 0, u"部品");
  d.AddEntTen(0, 0, 1, 0, 100, 100);
  d.AddEntPost();
  // The scale is only read by JwkToJw, so setting it after AddEntPost is enough.
  d.Enthd.scale = 100;
  TJwData jw;
  jw.JwkToJw(d);
  EXPECT_NEAR(jw.EntLine[0].end_x, 10, kEps);
  EXPECT_NEAR(jw.EntEnko[0].start_x, 5, kEps);
  EXPECT_NEAR(jw.EntEnko[0].dHankei, 2, kEps);
  EXPECT_NEAR(jw.EntMoji[0].end_x, 3, kEps);
  // Text kind 3 uses index 2 of the model's kind table, as in the JWC import.
  EXPECT_NEAR(jw.EntMoji[0].dSizeX, jw.EntMoj[2].adMojiX, kEps);
  EXPECT_NEAR(jw.EntTen[0].start_y, 1, kEps);
  for (const TEntJwwLayerGroup& g : jw.EntLgrp) EXPECT_EQ(g.adScale, 100);

  // A scale of 0 counts as the smallest one.
  d.Enthd.scale = 0;
  TJwData tiny;
  tiny.JwkToJw(d);
  // 1000 / 1e-6 = 1e9, compared within 1.
  EXPECT_NEAR(tiny.EntLine[0].end_x, 1000 / 1e-6, 1);
  EXPECT_EQ(tiny.EntLgrp[0].adScale, 1e-6);
}

}  // namespace
