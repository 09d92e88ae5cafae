// JWS figures: signature, header, reading, writing and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "formats/jww/jws_data.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

// Builds the smallest input the signature check reads: the seven signature characters and 193
// filler bytes, so 7 + 193 = 200 bytes precede the version, which follows as a little-endian
// 32-bit value.
Bytes JwsSignature(std::int32_t ver) {
  ByteBuilder b;
  b.Raw("JwsData");
  for (int i = 0; i < 193; ++i) b.U8(0x2E);
  return b.U32(static_cast<std::uint32_t>(ver)).bytes();
}

// Accepted versions run from 230 through 700 inclusive; one past either bound fails.
TEST(JwsFileCheck, VersionSitsAtOffset200AndRangesFrom230To700) {
  EXPECT_FALSE(TJwsData::FileCheckBytes(JwsSignature(229)));
  EXPECT_TRUE(TJwsData::FileCheckBytes(JwsSignature(230)));
  EXPECT_TRUE(TJwsData::FileCheckBytes(JwsSignature(700)));
  EXPECT_FALSE(TJwsData::FileCheckBytes(JwsSignature(701)));
  Bytes wrong = JwsSignature(600);
  // Changing one character of the signature makes the check fail even though version 600 is in
  // range.
  wrong[3] = 'X';
  EXPECT_FALSE(TJwsData::FileCheckBytes(wrong));
}

// A figure holding a line, a text with a %temp% image reference, a block definition with its own
// text and line, one placement of it, and a dimension whose text is the reference key %%KEY.
// AddEntPost runs after all additions and stores Mx2, which is checked later.
TJwsData Figure() {
  TJwsData d;
  d.DataDefaultSet();
  d.Enthd.BasePoint_x = 5;
  d.EntLgrp[2].adScale = 20;
  d.AddEntLine(0, 0, 0, 2, 1, 3, 0, 0, 0, 10, 0);
  d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 10, 0, 3, 3, 0, 0, u"F", u"^@BM%temp%a.png,10,5");
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B");
  d.AddBlkMoji(0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"F", u"^@BM%temp%b.png,1,1");
  d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 100, 100, 2, 2, 0);
  d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 1, 1, 0, 0, 0, 40, 1, 60, 1, 3, 3, 0, 0, u"", u"%%KEY");
  d.AddEntPost();
  return d;
}

TEST(JwsData, RoundTripsHeaderElementsAndBlocks) {
  TJwsData src = Figure();
  // Set after Figure so the round trip is shown to carry this header field and not only its
  // default.
  src.Enthd.dmy13 = 3.5;
  TJwsData d;
  ASSERT_TRUE(d.FileInBytes(JwsBytes(src, 600)));
  EXPECT_EQ(d.Enthd.jwVer, 600);
  EXPECT_EQ(d.Enthd.BasePoint_x, 5);
  EXPECT_EQ(d.Enthd.dmy13, 3.5);
  EXPECT_EQ(d.Enthd.Mx2, src.Enthd.Mx2);
  // The figure read back holds 16 layer groups; group 2 keeps its scale of 20 and carries 2 as its
  // group number.
  ASSERT_EQ(d.EntLgrp.size(), 16u);
  EXPECT_EQ(d.EntLgrp[2].adScale, 20);
  EXPECT_EQ(d.EntLgrp[2].anGLay, 2);
  // The separate EntMoj list stays empty; the text element lands in EntMoji.
  EXPECT_TRUE(d.EntMoj.empty());
  EXPECT_TRUE(d.EntLine[0] == src.EntLine[0]);
  // The one block definition gives one entry in the block tree after reading.
  EXPECT_EQ(d.EntBlockTreeN(), 1);
  // References in the main list lose the marker, those in blocks keep it.
  EXPECT_EQ(d.EntMoji[0].str, u"^@BMa.png,10,5");
  EXPECT_EQ(d.EntBlockDef[0].mMoji[0].str, u"^@BM%temp%b.png,1,1");
}

// Versions below 230 are written as 230, and 300 is written as 351; 230, 350, 420 and 700 are
// written as asked.
TEST(JwsData, WrittenVersionsAndTheShortLayout) {
  TJwsData src = Figure();
  const struct {
    int asked, written;
  } cases[] = {{100, 230}, {230, 230}, {300, 351}, {350, 350}, {420, 420}, {700, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    TJwsData d;
    ASSERT_TRUE(d.FileInBytes(JwsBytes(src, c.asked)));
    EXPECT_EQ(d.Enthd.jwVer, c.written);
    // The line's pen width of 3 survives only when the written version is 351 or more. The shorter
    // layout of older versions reads it back as 0, while coordinates such as end_x still survive.
    EXPECT_EQ(d.EntLine[0].att.nPenWidth, c.written >= 351 ? 3 : 0);
    EXPECT_EQ(d.EntLine[0].end_x, 10);
  }
  TempDir dir;
  // 701 is refused on writing, which matches the upper bound of the signature check.
  EXPECT_FALSE(src.FileOut(dir.Folder() + u"x.jws", 701));
  ASSERT_TRUE(src.FileOut(dir.Folder() + u"x.jws", 600));
  TJwsData f;
  EXPECT_TRUE(f.FileCheck(dir.Folder() + u"x.jws"));
  EXPECT_TRUE(f.FileIn(dir.Folder() + u"x.jws"));
}

TEST(JwsData, NeverListsBoundImages) {
  TJwsData src = Figure();
  Bytes b = JwsBytes(src, 700);
  b.insert(b.end(), {1, 0, 0, 0, 1, 'a', 1, 0, 0, 0, 'x'});  // what a JWW image section would look like
  TJwsData d;
  // Both image flags are set, yet the figure reads without listing any image, and the trailing
  // bytes do not make reading fail.
  d.BindImageExp = true;
  d.BindImageExr = true;
  EXPECT_TRUE(d.FileInBytes(b));
  EXPECT_EQ(d.BindImageN(), 0);
}

TEST(JwsData, ReferenceTextsReplaceDimensionTextsOnlyWhenEnabled) {
  TempDir dir;
  // Only the first line yields an entry; the line whose key has a space after %% is not counted.
  WriteFile(dir.path() / "ref.txt", ByteBuilder().Raw("%%KEY\tvalue\r\n%% BAD\tx\r\n").bytes());
  TJwsData src = Figure();
  src.RefFileOpen(dir.Folder() + u"ref.txt");
  EXPECT_EQ(src.RefListN(), 1);
  std::u16string s = u"%%KEY";
  // While defmojref is still 0, neither MojRef_Check nor the writer changes the key text.
  src.MojRef_Check(s);
  EXPECT_EQ(s, u"%%KEY");
  TJwsData plain;
  ASSERT_TRUE(plain.FileInBytes(JwsBytes(src, 600)));
  EXPECT_EQ(plain.EntSunpo[0].Moji.str, u"%%KEY");
  // With defmojref on, both the check and the writer put the looked-up value in place of the key.
  src.defmojref = 1;
  src.MojRef_Check(s);
  EXPECT_EQ(s, u"value");
  TJwsData replaced;
  ASSERT_TRUE(replaced.FileInBytes(JwsBytes(src, 600)));
  EXPECT_EQ(replaced.EntSunpo[0].Moji.str, u"value");
  // An empty name clears the list, and DataInit resets defmojref to 0.
  src.RefFileOpen(u"");
  EXPECT_EQ(src.RefListN(), 0);
  src.DataInit();
  EXPECT_EQ(src.defmojref, 0);
}

TEST(JwsExtents, CoverBasePointElementsImagesAndPlacedBlocks) {
  TJwsData d = Figure();
  // The minimum comes from the line at the origin. The maximum comes from the placed block: 100 +
  // 1 × 2 = 102 on both axes.
  d.GetMinMaxZahyo();
  EXPECT_EQ(d.MinWx, 0);
  EXPECT_EQ(d.MinWy, 0);
  // The block line (0,0)-(1,1) placed at (100, 100) with scale 2.
  EXPECT_EQ(d.MaxWx, 102);
  EXPECT_EQ(d.MaxWy, 102);
  EXPECT_EQ(d.Enthd.Mx2, 102);  // stored by AddEntPost
}

TEST(JwsExtents, ManyPlacementsOfLargeDefinitionsStaySound) {
  // 4,001 placements of 1,000 lines pass the budget of points visited one
  // by one; the last placements count by their definition's corners. The
  // figure holds enough lines of its own for its block bound to admit
  // them.
  TJwsData d;
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B"));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, i * 0.001, 1, i * 0.001));
  for (int i = 0; i <= 4000; ++i) ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, i, 0, 1, 1, 0));
  // 4001 placements times 1001 is the amount the budget must cover before the loop below stops
  // adding lines.
  const std::int64_t placed = 4001 * 1001;
  while (BlockTreeBudget(static_cast<std::int64_t>(d.EntNo.size()) + 1000) < placed) ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0.5));
  // Moving the last placement down to y = -50 shows in MinWy only if the late placements are still
  // counted, here by their definition's corners.
  d.EntBlock.back().DPKijunTen_y = -50;
  // The tree is rebuilt after the direct edit of the placement, before the extents are taken.
  d.MakeBlockTree();
  d.GetMinMaxZahyo();
  // The last placement sits at x = 4000 and its lines reach x = 1, giving 4001. The highest line
  // end is 999 × 0.001 = 0.999.
  EXPECT_EQ(d.MaxWx, 4001);
  EXPECT_EQ(d.MinWy, -50);
  EXPECT_NEAR(d.MaxWy, 0.999, 1e-12);
}

// Each arc has radius 10 around the origin. The sweeps 350 + 20 and 10 − 30 both cross the 0°
// direction, so MaxWx reaches 10, and MinWy is the end at −10° or −20°. The 45 + 90 sweep misses
// 0°, so MaxWx is its 45° end, cos 45° × 10.
TEST(JwsExtents, ArcsAddTheAxisPointsWithinTheirSweep) {
  const struct {
    double start, sweep;
    double maxX, minY;
  } cases[] = {{350, 20, 10, std::sin(-10 * std::numbers::pi / 180) * 10},
               {10, -30, 10, std::sin(-20 * std::numbers::pi / 180) * 10},
               {45, 90, std::cos(45 * std::numbers::pi / 180) * 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    TJwsData d;
    d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 1, c.start, c.sweep, 0);
    d.GetMinMaxZahyo();
    EXPECT_NEAR(d.MaxWx, c.maxX, 1e-9);
    EXPECT_NEAR(d.MinWy, c.minY, 1e-9);
  }
}

}  // namespace
