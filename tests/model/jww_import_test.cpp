// JWW and JWS documents into the model: tables, dimensions split into their
// parts, block instances flattened through their placements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/sjis.h"
#include "model/jw_data.h"
#include "tests/model/model_test_util.h"

namespace {

using namespace modeltest;

constexpr double kEps = 1e-9;

TJwwData NewDrawing() {
  TJwwData d;
  d.DataDefaultSet();
  return d;
}

void ExpectPoint(double x, double y, double ex, double ey) {
  EXPECT_NEAR(x, ex, kEps);
  EXPECT_NEAR(y, ey, kEps);
}

TEST(JwwToJw, TablesComeFromTheDocument) {
  TJwwData d = NewDrawing();
  d.EntLgrp[3].adScale = 50;
  d.EntLgrp[3].aStrGLayName = u"平面";
  d.EntLay[3 * 16 + 2].aStrLayName = u"壁";
  d.EntCol[4].aPrtPenColor = 0x123456;
  d.EntLtpS[20].anUDLTypeSegment = 4;
  d.EntMoj[9].adMojiX = 12;
  TJwData jw;
  jw.JwwToJw(d);
  EXPECT_EQ(jw.EntLgrp, d.EntLgrp);
  EXPECT_EQ(jw.EntLay, d.EntLay);
  EXPECT_EQ(jw.EntCol, d.EntCol);
  EXPECT_EQ(jw.EntLtp1, d.EntLtp1);
  EXPECT_EQ(jw.EntLtp2, d.EntLtp2);
  EXPECT_EQ(jw.EntLtp3, d.EntLtp3);
  EXPECT_EQ(jw.EntColS, d.EntColS);
  EXPECT_EQ(jw.EntLtpS, d.EntLtpS);
  EXPECT_EQ(jw.EntMoj, d.EntMoj);
}

TEST(JwwToJw, ElementsKeepTheirOrderAndSourcePositions) {
  TJwwData d = NewDrawing();
  Line(d, -1, 0, 0, 1, 1);
  Text(d, -1, 0, 0, 10, 0, 3, 3, 0, u"文字列");
  Arc(d, -1, 5, 5, 2, 1, 0, 90, 0);
  Solid(d, -1, 0, 0, 1, 0, 1, 1, 0, 1);
  Ten(d, -1, 3, 4);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntNoN(), 5);
  const int kinds[] = {kJwLine, kJwMoji, kJwEnko, kJwSolid, kJwTen};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].EntType, kinds[i]);
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].EntNo, 0);
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].SrcBNo, -1);
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].SrcENo, i);
  }
  EXPECT_EQ(jw.EntLine[0], d.EntLine[0]);
  EXPECT_EQ(jw.EntMoji[0], d.EntMoji[0]);
  EXPECT_EQ(jw.EntEnko[0], d.EntEnko[0]);
  EXPECT_EQ(jw.EntSolid[0], d.EntSolid[0]);
  EXPECT_EQ(jw.EntTen[0], d.EntTen[0]);
}

// Without the SXF parts a dimension is its line and its text; with them,
// extension lines of no length and end marks of no scale are left out.
// Every part lies on the dimension's own layer, and all share its position.
TEST(JwwToJw, DimensionsSplitIntoTheirParts) {
  TJwwData d = NewDrawing();
  Line(d, -1, 0, 0, 1, 0);
  Dim(d, -1, 0, 0, 40, 0, 0, u"40", nullptr, 3, 5);
  TSunpoParts parts;
  parts.ho1 = {1, 3, 1, 0, 0, 0, -5, 0, -1};
  parts.te1 = {1, 3, 1.0};
  Dim(d, -1, 0, 10, 60, 10, 0, u"60", &parts, 3, 5);
  d.AddEntPost();
  // Part records that name other layers.
  TEntJwwSunpo& s = d.EntSunpo[1];
  s.Moji.att.nGLayer = 7;
  s.Moji.att.nLayer = 1;
  s.Ho1.att.nLayer = 9;
  s.Te1.att.nGLayer = 12;
  s.Sen.att.lGroup = 44;

  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntLineN(), 4);
  ASSERT_EQ(jw.EntMojiN(), 2);
  ASSERT_EQ(jw.EntTenN(), 1);
  ExpectConsistentEntityList(jw);
  const int kinds[] = {kJwLine, kJwLine, kJwMoji, kJwLine, kJwMoji, kJwLine, kJwTen};
  const int srcs[] = {0, 1, 1, 2, 2, 2, 2};
  ASSERT_EQ(jw.EntNoN(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].EntType, kinds[i]);
    EXPECT_EQ(jw.EntNo[static_cast<std::size_t>(i)].SrcENo, srcs[i]);
  }
  EXPECT_EQ(jw.EntMoji[1].str, u"60");
  ExpectPoint(jw.EntLine[3].start_x, jw.EntLine[3].start_y, 0, -5);
  for (const TEntJwwLine& l : {jw.EntLine[1], jw.EntLine[2], jw.EntLine[3]}) {
    EXPECT_EQ(l.att.nGLayer, 3);
    EXPECT_EQ(l.att.nLayer, 5);
    EXPECT_EQ(l.att.lGroup, 0u);
  }
  for (const TEntJwwMoji& m : jw.EntMoji) {
    EXPECT_EQ(m.att.nGLayer, 3);
    EXPECT_EQ(m.att.nLayer, 5);
  }
  EXPECT_EQ(jw.EntTen[0].att.nGLayer, 3);
  // The parts keep their own pens.
  EXPECT_EQ(jw.EntMoji[1].att.nPenColor, 2);
}

TEST(JwwToJw, ADrawingOfOnlyBlockPlacementsStartsWithBlockElements) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A");
  Line(d, 0, 0, 0, 1, 0);
  Place(d, -1, 0, 10, 0);
  Place(d, -1, 0, 20, 0);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntLineN(), 2);
  EXPECT_EQ(jw.EntNo[0].SrcBNo, 0);
  EXPECT_EQ(jw.EntNo[1].SrcBNo, 1);
  ExpectPoint(jw.EntLine[1].start_x, jw.EntLine[1].start_y, 20, 0);
  ExpectConsistentEntityList(jw);
}

// B holds a line and places A; B is placed twice, once turned by 90
// degrees: A's line arrives twice, through both placements.
TEST(BlockFlattening, ABlockInsideABlockPlacedTwice) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"A");
  Line(d, 0, 0, 0, 1, 0);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
  Line(d, 1, 0, 0, 0, 1);
  Place(d, 1, 0, 10, 0);
  Line(d, -1, 0, 0, 0, 0);
  Place(d, -1, 1, 0, 0);
  Place(d, -1, 1, 0, 100, 1, 1, 90);
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), 4);

  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntLineN(), 5);
  ExpectConsistentEntityList(jw);
  // Tree order: the two placements of B, then A inside each.
  const struct {
    int src_b, src_e;
    double x1, y1, x2, y2;
  } want[] = {
      {-1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {1, 0, 0, 100, -1, 100}, {2, 0, 10, 0, 11, 0}, {3, 0, 0, 110, 0, 111},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TEntJwNo& e = jw.EntNo[static_cast<std::size_t>(i)];
    const TEntJwwLine& l = jw.EntLine[static_cast<std::size_t>(e.EntNo)];
    EXPECT_EQ(e.SrcBNo, want[i].src_b);
    EXPECT_EQ(e.SrcENo, want[i].src_e);
    ExpectPoint(l.start_x, l.start_y, want[i].x1, want[i].y1);
    ExpectPoint(l.end_x, l.end_y, want[i].x2, want[i].y2);
  }
}

// One definition of every kind, placed mirrored in x and placed turned by
// 30 degrees.
TEST(BlockFlattening, MirroredAndRotatedInstances) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"K");
  Line(d, 0, 1, 2, 3, 4);
  Arc(d, 0, 0, 0, 5, 1, 10, 60, 0);
  Ten(d, 0, 1, 1, 3, 0, 2);
  Text(d, 0, 0, 0, 10, 0, 3, 3, 0.5, u"AB", 0, 10005);  // kind 5 in style 10000
  Solid(d, 0, 0, 0, 2, 0, 2, 1, 0, 1);
  Place(d, -1, 0, 100, 0, -1, 1, 0);
  Place(d, -1, 0, 0, 0, 1, 1, 30);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntLineN(), 2);
  ASSERT_EQ(jw.EntMojiN(), 2);
  ExpectConsistentEntityList(jw);

  // Mirrored at x = 100.
  ExpectPoint(jw.EntLine[0].start_x, jw.EntLine[0].start_y, 99, 2);
  ExpectPoint(jw.EntLine[0].end_x, jw.EntLine[0].end_y, 97, 4);
  const TEntJwwMoji& m = jw.EntMoji[0];
  ExpectPoint(m.start_x, m.start_y, 90, 0);  // ends exchanged: still read left to right
  ExpectPoint(m.end_x, m.end_y, 100, 0);
  EXPECT_NEAR(m.degKakudo, 0, kEps);
  EXPECT_EQ(m.nMojiShu, 10000u);
  EXPECT_EQ(m.str, u"AB");
  EXPECT_NEAR(jw.EntEnko[0].radEnkoKaku, 60 * kPi / 180, kEps);
  EXPECT_NEAR(jw.EntTen[0].radKaitenKaku, 2 * kPi, kEps);
  EXPECT_EQ(jw.EntTen[0].nCode, 3u);
  ExpectPoint(jw.EntSolid[0].end_x, jw.EntSolid[0].end_y, 98, 0);

  // Turned by 30 degrees about the origin.
  const double c = std::cos(kPi / 6);
  const double s = std::sin(kPi / 6);
  ExpectPoint(jw.EntLine[1].start_x, jw.EntLine[1].start_y, c - 2 * s, s + 2 * c);
  const TEntJwwMoji& r = jw.EntMoji[1];
  EXPECT_NEAR(r.degKakudo, 30, 1e-7);
  // Text kind 5 of the drawing: 5 x 5, spacing 0.5.
  EXPECT_EQ(r.dSizeX, 5);
  EXPECT_EQ(r.dSizeY, 5);
  EXPECT_EQ(r.dKankaku, 0.5);
  // A circle has no axis of its own: tilt and start together give the
  // direction of the arc's start.
  EXPECT_NEAR(std::remainder(jw.EntEnko[1].radKatamukiKaku + jw.EntEnko[1].radKaishiKaku - 40 * kPi / 180, kTwoPi), 0,
              1e-9);
  EXPECT_NEAR(jw.EntTen[1].radKaitenKaku, kPi / 6, kEps);
  ExpectPoint(jw.EntSolid[1].DPoint2_x, jw.EntSolid[1].DPoint2_y, 2 * c - s, 2 * s + c);
}

TEST(BlockFlattening, CirclesAndTiltedEllipsesUnderNonUniformScale) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"E");
  Arc(d, 0, 0, 0, 10, 1, 0, 0, 0, true);
  Arc(d, 0, 0, 0, 10, 0.5, 0, 0, 45, true);
  Place(d, -1, 0, 0, 0, 2, 1, 0);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntEnkoN(), 2);
  const TEntJwwEnko& circle = jw.EntEnko[0];
  EXPECT_NEAR(circle.dHankei, 20, kEps);
  EXPECT_NEAR(circle.dHenpeiRitsu, 0.5, kEps);
  EXPECT_EQ(circle.bZenEnFlg, 1u);
  // The tilted ellipse's image passes through the placed end of its old
  // major axis, (2 * 10 cos 45, 10 sin 45), and is tilted less.
  const TEntJwwEnko& e = jw.EntEnko[1];
  EXPECT_GT(e.dHankei, 10);
  EXPECT_GT(std::fmod(e.radKatamukiKaku, kPi), 0);
  EXPECT_LT(std::fmod(e.radKatamukiKaku, kPi), kPi / 4);
  const double u = std::cos(kPi / 4) * 10;
  const double dx = 2 * u - e.start_x;
  const double dy = u - e.start_y;
  const double along = dx * std::cos(e.radKatamukiKaku) + dy * std::sin(e.radKatamukiKaku);
  const double across = -dx * std::sin(e.radKatamukiKaku) + dy * std::cos(e.radKatamukiKaku);
  EXPECT_NEAR(std::pow(along / e.dHankei, 2) + std::pow(across / (e.dHankei * e.dHenpeiRitsu), 2), 1, 1e-9);
}

// The value text of a placed dimension follows its placed line when the
// placement changes lengths or directions and the text asks for it (format
// bit 0x0002); the SXF parts are all kept, before the line.
TEST(BlockFlattening, DimensionTextsFollowTheScaleOfTheirInstance) {
  TJwwData d = NewDrawing();
  d.EntLgrp[4].adScale = 100;
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"D");
  Dim(d, 0, 0, 0, 50, 0, 0x2002, u"50");
  Dim(d, 0, 0, 10, 50, 10, 0x2000, u"50");              // fixed text
  Dim(d, 0, 0, 20, 50, 20, 0x0022, u"50", nullptr, 4);  // group of scale 100, unit
  TSunpoParts parts;
  parts.ho1 = {1, 3, 1, 0, 0, 0, -5, 0, -1};
  Dim(d, 0, 0, 30, 30, 30, 0x0002, u"30", &parts);
  Place(d, -1, 0, 0, 0, 2, 1, 0);
  Place(d, -1, 0, 0, 100);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ExpectConsistentEntityList(jw);
  ASSERT_EQ(jw.EntMojiN(), 8);
  // Scaled instance.
  EXPECT_EQ(jw.EntMoji[0].str, u"100");
  EXPECT_EQ(jw.EntMoji[1].str, u"50");
  EXPECT_EQ(jw.EntMoji[2].str, u"10000mm");
  EXPECT_EQ(jw.EntMoji[3].str, u"60");
  // The new text is centred on the placed base line of the stored one,
  // (0, 1)-(8, 1), at its placed size 4.
  EXPECT_NEAR((jw.EntMoji[0].start_x + jw.EntMoji[0].end_x) / 2, 4, kEps);
  EXPECT_NEAR(jw.EntMoji[0].end_x - jw.EntMoji[0].start_x, SjisTextWidth(u"100", 4, 0), kEps);
  // Moved only: the stored texts stay where they were.
  EXPECT_EQ(jw.EntMoji[4].str, u"50");
  EXPECT_EQ(jw.EntMoji[6].str, u"50");
  EXPECT_NEAR(jw.EntMoji[4].start_y, 101, kEps);
  EXPECT_NEAR(jw.EntMoji[4].start_x, 0, kEps);
  // The dimension with parts: two extension lines (one of no length), two
  // end marks, then the line and the text.
  const TEntJwNo* first = nullptr;
  int parts_seen = 0;
  for (const TEntJwNo& e : jw.EntNo) {
    if (e.SrcBNo != 0 || e.SrcENo != 3) continue;
    if (first == nullptr) first = &e;
    ++parts_seen;
  }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(parts_seen, 6);
  const int kinds[] = {kJwLine, kJwLine, kJwTen, kJwTen, kJwLine, kJwMoji};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(first[i].EntType, kinds[i]);
  const TEntJwwLine& ho1 = jw.EntLine[static_cast<std::size_t>(first[0].EntNo)];
  ExpectPoint(ho1.start_x, ho1.start_y, 0, -5);
  ExpectPoint(ho1.end_x, ho1.end_y, 0, -1);
}

TEST(BlockFlattening, ImageReferencesInsideBlocksFollowTheirInstance) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"I");
  Text(d, 0, 0, 0, 10, 0, 2, 2, 0, u"^@BM%temp%pic.png,100,50");
  Text(d, 0, 0, 0, 10, 0, 2, 2, 0, u"^@BMa.jpg,40,20,1,2,1.5,350");
  Text(d, 0, 0, 0, 10, 0, 2, 2, 0, u"^@BMz.png,0,40");
  Place(d, -1, 0, 5, 5, 2, 1, 30);
  d.AddEntPost();
  TJwData jw;
  jw.JwwToJw(d);
  ASSERT_EQ(jw.EntMojiN(), 3);
  // Width twice as long; the height keeps the picture's proportions; the
  // angle turns with the base line.
  EXPECT_EQ(jw.EntMoji[0].str, u"^@BM%temp%pic.png,200,100,0,0,1,30");
  EXPECT_EQ(jw.EntMoji[1].str, u"^@BMa.jpg,80,40,1,2,1.5,20");
  // No width to keep proportions with: the height follows the placement.
  EXPECT_EQ(jw.EntMoji[2].str, u"^@BMz.png,0.0001,40,0,0,1,30");
  for (const TEntJwwMoji& m : jw.EntMoji) {
    EXPECT_EQ(m.degKakudo, 0);
    EXPECT_EQ(m.end_y, m.start_y);
    EXPECT_NEAR(m.end_x - m.start_x, SjisTextWidth(m.str, m.dSizeX, m.dKankaku), kEps);
  }
  ExpectPoint(jw.EntMoji[0].start_x, jw.EntMoji[0].start_y, 5, 5);
}

// A definition of 50 lines placed 16 times inside one placed 16 times
// inside one placed 16 times flattens to 204,800 lines: the model stops at
// its memory limit with whole instances.
TEST(BlockFlattening, AnExplodingBlockTreeStopsAtTheMemoryLimit) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"L0");
  for (int i = 0; i < 50; ++i) Line(d, 0, 0, i, 1, i);
  for (int level = 1; level <= 2; ++level) {
    d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, level == 1 ? u"L1" : u"L2");
    for (int i = 0; i < 16; ++i) Place(d, level, level - 1, i * 10, 0);
  }
  for (int i = 0; i < 16; ++i) Place(d, -1, 2, 0, i * 10);
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), 16 + 16 * 16 + 16 * 16 * 16);

  TJwData jw;
  jw.MaxBlockBytes = 1 << 20;
  jw.JwwToJw(d);
  const std::int64_t bytes = static_cast<std::int64_t>(jw.EntLineN()) * (sizeof(TEntJwwLine) + sizeof(TEntJwNo));
  EXPECT_GT(jw.EntLineN(), 0);
  EXPECT_LE(bytes, jw.MaxBlockBytes);
  EXPECT_GT(bytes, jw.MaxBlockBytes - 50 * static_cast<std::int64_t>(sizeof(TEntJwwLine) + sizeof(TEntJwNo)));
  EXPECT_EQ(jw.EntLineN() % 50, 0);
  ExpectConsistentEntityList(jw);
}

// A text of 10,000 characters placed 10,000 times: the tree holds the
// instances, but they would take 200 MB. The model stops at the memory
// bound of the file, about its allowance's worth, with whole instances.
TEST(BlockFlattening, LongTextsPlacedOftenStopAtTheBoundOfTheFile) {
  TJwwData d = NewDrawing();
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"T");
  Text(d, 0, 0, 0, 10, 0, 3, 3, 0, std::u16string(10'000, u'字'));
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"R");
  for (int i = 0; i < 100; ++i) Place(d, 1, 0, i, 0);
  for (int i = 0; i < 100; ++i) Place(d, -1, 1, 0, i);
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), 100 + 100 * 100);
  EXPECT_FALSE(d.BlockTreeLimited);

  TJwData jw;
  jw.JwwToJw(d);
  const std::int64_t placed = jw.EntMojiN();
  // Each instance holds 20,000 bytes of characters and less than 1,000
  // besides; the file's own records, its one text, about as much.
  EXPECT_LE(placed * 20'000, BlockModelBudget(21'000));
  EXPECT_GT(placed * 21'000, BlockModelBudget(20'000));
  EXPECT_TRUE(jw.BlockLimitReached);
  ExpectConsistentEntityList(jw);
}

TEST(JwsToJw, DefaultTablesWithTheFiguresScalesAndItsBlocks) {
  TJwsData d;
  d.DataDefaultSet();
  d.EntLgrp[2].adScale = 20;
  d.BindImageFolder = u"/tmp/images/";
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"S");
  Line(d, 0, 0, 0, 1, 0);
  Dim(d, 0, 0, 0, 10, 0, 0x0002, u"10");
  Place(d, -1, 0, 0, 0, 3, 3, 0);
  d.AddEntPost();
  TJwData jw;
  jw.JwsToJw(d);
  TJwData defaults;
  defaults.JwwToInit();
  EXPECT_EQ(jw.BindImageFolder, u"/tmp/images/");
  EXPECT_EQ(jw.EntLgrp[2].adScale, 20);
  EXPECT_EQ(jw.EntLay, defaults.EntLay);
  EXPECT_EQ(jw.EntCol, defaults.EntCol);
  EXPECT_EQ(jw.EntMoj, defaults.EntMoj);
  ASSERT_EQ(jw.EntLineN(), 2);
  EXPECT_NEAR(jw.EntLine[0].end_x, 3, kEps);
  ASSERT_EQ(jw.EntMojiN(), 1);
  EXPECT_EQ(jw.EntMoji[0].str, u"30");
  EXPECT_EQ(jw.EntNo[0].SrcBNo, 0);
}

TEST(JwwToInit, TheTablesOfANewDrawing) {
  TJwwData d = NewDrawing();
  TJwData jw;
  jw.JwwToInit();
  EXPECT_EQ(jw.EntLgrp, d.EntLgrp);
  EXPECT_EQ(jw.EntLay, d.EntLay);
  EXPECT_EQ(jw.EntCol, d.EntCol);
  EXPECT_EQ(jw.EntColS, d.EntColS);
  EXPECT_EQ(jw.EntLtpS, d.EntLtpS);
  EXPECT_EQ(jw.EntLgrp[0].anGLay, 3);
  EXPECT_EQ(jw.EntCol[8].anPrtPenWidth, 68);
  EXPECT_EQ(jw.EntColS[2].astrUDColorName, u"red");
  EXPECT_EQ(jw.EntLtpS[20].astrUDLTypeName, u"LType_20");
}

}  // namespace
