/*
 * Tests the JWK reader, writer, file check, preview and extents on figures built byte by byte with
 * BuildJwk. SmallFigure is the shared input: two lines, an arc, a point and two texts over a
 * 9-byte pool. The reading tests check the decoded values, and the prefix test cuts the same file
 * at each length. The writer tests build a figure, write it with FileOutBytes and read it back.
 */
#include <gtest/gtest.h>

#include "formats/jwc/jwk_data.h"
#include "tests/formats/jwc/jwc_compare.h"
#include "tests/formats/jwc/jwc_test_files.h"

using namespace jwctest;

namespace {

// Lines, arcs, points and texts in the figure's order, then the pool.
JwkParts SmallFigure() {
  JwkParts p;
  p.comment1 = Bytes("symbol");
  p.lines = {LineRecord(0, 0, 500, 250), LineRecord(-1, -2, 3, 4)};
  // Flatness 10000 reads as 1, and an end angle of 180 x 65536 reads as 180 degrees.
  p.arcs = {ArcRecord(10, 20, 5, 10000, 0, 180 * 65536, 0)};
  p.points = {PointRecord(7, 8)};
  // Bytes 18-19 of a figure's text record are not part of the address.
  p.texts = {TextRecord(1, 2, 3, 4, 4, 0x4000), TextRecord(1, 2, 3, 4, 0, 0x1234)};
  // 9 bytes: abc at offset 0 and defg at offset 4, each followed by a zero byte.
  p.pool = Bytes(std::string("abc\0defg\0", 9));
  return p;
}

}  // namespace

TEST(JwkFileIn, ReadsEveryPartOfASmallFigure) {
  TJwkData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwk(SmallFigure())));
  EXPECT_EQ(d.Enthd.comment1, u"symbol");
  EXPECT_FLOAT_EQ(d.Enthd.dispScale, 0.5f);
  EXPECT_FLOAT_EQ(d.Enthd.scale, 100);
  // The default block 2 stores the pool size, 9.
  EXPECT_EQ(d.Enthd.strSpace, 9);
  ASSERT_EQ(d.lineN(), 2);
  EXPECT_FLOAT_EQ(d.EntLine[0].x2, 500);  // no unit factor
  EXPECT_FLOAT_EQ(d.EntLine[1].y1, -2);
  ASSERT_EQ(d.arcN(), 1);
  EXPECT_FLOAT_EQ(d.EntArc[0].h, 1);
  EXPECT_FLOAT_EQ(d.EntArc[0].et, 180);
  ASSERT_EQ(d.tenN(), 1);
  EXPECT_FLOAT_EQ(d.EntTen[0].y, 8);
  ASSERT_EQ(d.mojiN(), 2);
  EXPECT_EQ(d.EntMoji[0].p, 4);
  // Offset 4 lands on defg and offset 0 on abc; the segment words 0x4000 and 0x1234 change
  // nothing.
  EXPECT_EQ(d.EntMoji[0].s, u"defg");
  EXPECT_EQ(d.EntMoji[1].s, u"abc");
  // The figure format has no text types; reading leaves the defaults.
  EXPECT_EQ(d.EntMjtp[10].height, 100);
}

TEST(JwkFileIn, HeaderValues) {
  struct Case {
    const char* name;
    std::string block2;
    std::int32_t lineCount, strSpace;
    float orgY, scale;
  };
  // Field 6 is org_y and field 9 the scale. A scale of zero, below zero, as small as 1e-20 or
  // absent reads as 1.
  const Case cases[] = {
      {"as Jw_cad writes it", "0,0,0,0,4.000000,-4.5,0.048889,0,100", 0, 0, -4.5f, 100},
      {"scale 0 reads as 1", "0,0,0,0,0,0,1,0,0", 0, 0, 0, 1},
      {"negative scale reads as 1", "0,0,0,0,0,0,1,0,-3", 0, 0, 0, 1},
      {"tiny scale reads as 1", "0,0,0,0,0,0,1,0,1e-20", 0, 0, 0, 1},
      {"missing values", "0,0,0,0,1,2", 0, 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JwkParts p;
    p.block2 = c.block2;
    TJwkData d;
    ASSERT_TRUE(d.FileInBytes(BuildJwk(p)));
    EXPECT_EQ(d.Enthd.lineCount, c.lineCount);
    EXPECT_EQ(d.Enthd.strSpace, c.strSpace);
    EXPECT_FLOAT_EQ(d.Enthd.org_y, c.orgY);
    EXPECT_FLOAT_EQ(d.Enthd.scale, c.scale);
  }
}

TEST(JwkFileIn, PoolPositions) {
  JwkParts p;
  p.texts = {TextRecord(0, 0, 1, 0, 10, 0), TextRecord(0, 0, 1, 0, 12, 0xFFFF), TextRecord(0, 0, 1, 0, 14, 0),
             TextRecord(0, 0, 1, 0, 40, 0)};
  p.pool = Bytes(std::string("0123456789ab\0cd", 15));  // the last string has no zero byte
  TJwkData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwk(p)));
  ASSERT_EQ(d.mojiN(), 4);
  // Offset 10 reads ab up to the zero byte at 12, and offset 12 starts on that zero byte. Offset
  // 14 runs to the pool's end, giving d, and offset 40 lies past all 15 bytes. Segment 0xFFFF is
  // ignored.
  EXPECT_EQ(d.EntMoji[0].s, u"ab");
  EXPECT_EQ(d.EntMoji[1].s, u"");
  EXPECT_EQ(d.EntMoji[2].s, u"d");
  EXPECT_EQ(d.EntMoji[3].s, u"");  // beyond the pool
}

TEST(JwkFileIn, FileWithoutTextsEndsAfterThePoints) {
  JwkParts p;
  p.points = {PointRecord(1, 2)};
  const ByteString file = BuildJwk(p);
  // A 200-byte title and a 200-byte value block, then the one 12-byte point; with no texts there
  // is no pool.
  ASSERT_EQ(file.size(), 400u + 12);
  TJwkData d;
  ASSERT_TRUE(d.FileInBytes(file));
  EXPECT_EQ(d.tenN(), 1);
}

TEST(JwkFileIn, EveryPrefixFails) {
  const ByteString file = BuildJwk(SmallFigure());
  // Every length short of the whole file, from 0 up, must fail and report a stop position no later
  // than the cut.
  for (std::size_t n = 0; n < file.size(); ++n) {
    TJwkData d;
    ASSERT_FALSE(d.FileInBytes(std::span(file).first(n))) << "prefix of " << n << " bytes";
    ASSERT_TRUE(d.ReadStoppedAt.has_value()) << n;
    EXPECT_LE(*d.ReadStoppedAt, n);
  }
  // Cut inside the pool: the texts stay, without their strings, and reading
  // stopped where the pool begins.
  TJwkData d;
  EXPECT_FALSE(d.FileInBytes(std::span(file).first(file.size() - 1)));
  EXPECT_EQ(d.mojiN(), 2);
  EXPECT_EQ(d.EntMoji[0].s, u"");
  // strSpace is 9, so the pool starts 9 bytes before the end of the full file.
  EXPECT_EQ(d.ReadStoppedAt, file.size() - static_cast<std::size_t>(d.Enthd.strSpace));
}

TEST(JwkFilePrevIn, CountsLinesArcsPointsThenTexts) {
  const ByteString file = BuildJwk(SmallFigure());
  struct Case {
    int zMaxN;
    int lines, arcs, points, texts;
    bool strings;
  };
  // Each case reads zMaxN + 1 elements, counted as lines, then arcs, points and texts: zMaxN 3
  // gives 2 + 1 + 1 = 4, and 0 still gives one line. The strings are read only at 6, past the
  // sixth element (index 5).
  const Case cases[] = {
      {0, 1, 0, 0, 0, false}, {2, 2, 1, 0, 0, false}, {3, 2, 1, 1, 0, false},
      {4, 2, 1, 1, 1, false}, {5, 2, 1, 1, 2, false}, {6, 2, 1, 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zMaxN);
    TJwkData d;
    ASSERT_TRUE(d.FilePrevInBytes(file, c.zMaxN));
    EXPECT_EQ(d.lineN(), c.lines);
    EXPECT_EQ(d.arcN(), c.arcs);
    EXPECT_EQ(d.tenN(), c.points);
    EXPECT_EQ(d.mojiN(), c.texts);
    if (c.texts > 0) {
      EXPECT_EQ(d.EntMoji[0].s, c.strings ? u"defg" : u"");
    }
    // A preview does not set the defaults.
    EXPECT_EQ(d.EntMjtp[10].height, 0);
  }
}

TEST(JwkFileCheck, Signatures) {
  // A 20-byte start with the figure signature passes. The drawing signature fails, and so does the
  // figure signature cut to 13 bytes.
  EXPECT_TRUE(TJwkData::FileCheckBytes(Bytes("jw_cad(c)sym........")));
  EXPECT_TRUE(TJwkData::FileCheckBytes(BuildJwk(SmallFigure())));
  EXPECT_FALSE(TJwkData::FileCheckBytes(Bytes("jw_cad(c)data.......")));
  EXPECT_FALSE(TJwkData::FileCheckBytes(Bytes("jw_cad(c)sym.")));
  EXPECT_FALSE(TJwkData::FileCheck(u"/nonexistent/folder/a.jwk"));
}

TEST(JwkGetMinMaxZahyo, ScaledExtentsFromTheOrigin) {
  TJwkData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwk(SmallFigure())));
  d.GetMinMaxZahyo();
  // Scale 100: the lines reach (500, 250) and (-1, -2).
  EXPECT_DOUBLE_EQ(d.MinWx, -0.01);
  EXPECT_DOUBLE_EQ(d.MinWy, -0.02);
  // Each coordinate is divided by the scale, so 500 / 100 = 5 and -1 / 100 = -0.01. The arc and
  // the point lie inside these bounds.
  EXPECT_DOUBLE_EQ(d.MaxWx, 5);
  EXPECT_DOUBLE_EQ(d.MaxWy, 2.5);
}

TEST(JwkFileOut, RoundTripOfABuiltFigure) {
  TJwkData d;
  d.DataDefaultSet();
  d.Enthd.comment1 = u"記号";
  d.Enthd.scale = 50;
  d.Enthd.org_x = 1.25f;
  ASSERT_TRUE(d.AddEntPre());
  ASSERT_TRUE(d.AddEntLine(0, 0, 2, 1, 0x08, -10.5, 0.1, 30, 40));
  ASSERT_TRUE(d.AddEntArc(0, 0, 3, 9, 0x02, 5, 5, 2.5, 0.5, 0, 90, 45));
  ASSERT_TRUE(d.AddEntTen(0, 0, 1, 0, 1, 1));
  ASSERT_TRUE(d.AddEntMoji(0, 0, 2, 0x04, 0, 0, 10, 0, u"ドア\t"));
  ASSERT_TRUE(d.AddEntMoji(0, 0, 2, 0, 0, 0, 10, 0, u"^@BM%temp%a.bmp"));
  ASSERT_TRUE(d.AddEntPost());
  ByteString bytes;
  ASSERT_TRUE(d.FileOutBytes(bytes));
  // With the tab removed, ドア is 4 Shift_JIS bytes plus a zero byte, 5 in all; ^@BMa.bmp is 9 plus
  // 1, 10 in all.
  EXPECT_EQ(d.Enthd.strSpace, 5 + 10);
  TJwkData r;
  ASSERT_TRUE(r.FileInBytes(bytes));
  EXPECT_EQ(r.EntMoji[0].s, u"ドア");
  EXPECT_EQ(r.EntMoji[1].s, u"^@BMa.bmp");
  ExpectSameJwk(d, r);
}

TEST(JwkFileOut, TextPositionsMustFitSixteenBits) {
  struct Case {
    std::size_t firstBytes;  // the first string and its zero byte
    bool ok;
  };
  // The second text starts right after the first string.
  for (const Case c : {Case{0xFFFF, true}, Case{0x10000, false}}) {
    SCOPED_TRACE(c.firstBytes);
    TJwkData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, std::u16string(c.firstBytes - 1, u'x')));
    ASSERT_TRUE(d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"last"));
    ByteString bytes;
    EXPECT_EQ(d.FileOutBytes(bytes), c.ok);
    if (!c.ok) continue;
    TJwkData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    EXPECT_EQ(r.EntMoji[1].s, u"last");
  }
}
