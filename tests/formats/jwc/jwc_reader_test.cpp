/*
 * Feeds TJwcData byte images that BuildJwc assembles from JwcParts, and checks what FileInBytes,
 * FileHeaderInBytes, FilePrevInBytes and FileCheckBytes make of them. It then tests the
 * bounding-box and paper-size helpers. Coordinates in the file are drawing units scaled by
 * dataUnit, the paper width over the drawing width, so most expectations multiply by 420 / 518.
 * Texts point into a string pool through segment:offset addresses based at 4000:0000. Damaged
 * input is covered by cutting a valid file at every length and by counts far larger than the data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry.h"
#include "formats/jwc/jwc_data.h"
#include "tests/formats/jwc/jwc_test_files.h"

using namespace jwctest;

namespace {

// Two lines, an arc, two texts, a point and names: every part of the file.
JwcParts SmallDrawing() {
  JwcParts p;
  p.psize = 3;  // A3: 420 mm over 518 units
  p.comment1 = Bytes("first");
  // The first line ends at (518, 259), which scales to (420, 210); the second sets every attribute
  // byte.
  p.lines = {LineRecord(0, 0, 518, 259), LineRecord(10, 20, 30, 40, 11, 6, 0xF3, 1, 2, 3)};
  // Flatness is stored per 10000 and angles per 65536 of a degree: 5000 reads as 0.5, and 30 *
  // 65536 + 32768 as 30.5.
  p.arcs = {ArcRecord(100, 50, 25, 5000, 90 * 65536, -45 * 65536, 30 * 65536 + 32768)};
  // Pool of "ab", a zero, "cd" and a zero, so "cd" starts at position 3.
  p.pool = Bytes(std::string("ab\0cd", 5) + '\0');
  // The first text points at offset 3 and the second at 0, so the strings come out in the reverse
  // of pool order.
  p.texts = {TextRecord(1, 2, 3, 4, 3, 0x4000), TextRecord(5, 6, 5, 6, 0, 0x4000)};
  p.points = {PointRecord(7, 8)};
  // The bytes after the zero in the second name must be cut off.
  p.layerNames = {Bytes("lay0"), Bytes(std::string("L1\0junk", 7))};
  p.groupNames = {Bytes("group0")};
  return p;
}

}  // namespace

TEST(JwcFileIn, ReadsEveryPartOfASmallDrawing) {
  const ByteString file = BuildJwc(SmallDrawing());
  TJwcData d;
  ASSERT_TRUE(d.FileInBytes(file));

  // Paper code 3 is 420 wide, over the default drawing width of 518.
  const double unit = 420.0 / 518.0;
  EXPECT_FLOAT_EQ(d.Enthd.dataUnit, static_cast<float>(unit));
  EXPECT_EQ(d.Enthd.comment1, u"first");
  ASSERT_EQ(d.lineN(), 2);
  EXPECT_FLOAT_EQ(d.EntLine[0].x2, 420.0f);
  EXPECT_FLOAT_EQ(d.EntLine[0].y2, 210.0f);
  const TEntJwcLine& l = d.EntLine[1];
  // Every coordinate is scaled, not only those of the first line.
  EXPECT_FLOAT_EQ(l.y2, static_cast<float>(40 * unit));
  EXPECT_EQ((std::array{l.typ, l.col, l.lay, l.flg1, l.flg2, l.flg3}),
            (std::array<std::uint8_t, 6>{11, 6, 0xF3, 1, 2, 3}));

  ASSERT_EQ(d.arcN(), 1);
  const TEntJwcArc2& a = d.EntArc[0];
  EXPECT_FLOAT_EQ(a.r, static_cast<float>(25 * unit));
  EXPECT_FLOAT_EQ(a.h, 0.5f);
  EXPECT_FLOAT_EQ(a.st, 90.0f);
  EXPECT_FLOAT_EQ(a.et, -45.0f);
  EXPECT_FLOAT_EQ(a.tt, 30.5f);
  EXPECT_EQ((std::array{a.typ, a.col, a.lay}), (std::array<std::uint8_t, 3>{2, 3, 0x34}));

  ASSERT_EQ(d.mojiN(), 2);
  // Address 4000:0003 is pool position 3.
  EXPECT_EQ(d.EntMoji[0].p, 0x40003);
  EXPECT_EQ(d.EntMoji[0].s, u"cd");
  EXPECT_EQ(d.EntMoji[1].s, u"ab");
  EXPECT_EQ((std::array{d.EntMoji[0].no, d.EntMoji[0].lay, d.EntMoji[0].flg1, d.EntMoji[0].flg2}),
            (std::array<std::uint8_t, 4>{5, 0x56, 0x20, 0x01}));

  ASSERT_EQ(d.tenN(), 1);
  EXPECT_FLOAT_EQ(d.EntTen[0].x, static_cast<float>(7 * unit));
  EXPECT_EQ(d.EntTen[0].col, 4);

  EXPECT_EQ(d.EntLay[0].name, u"lay0");
  EXPECT_EQ(d.EntLay[1].name, u"L1");  // what follows the zero byte is not part of the name
  EXPECT_EQ(d.EntLgrp[0].name, u"group0");
  EXPECT_EQ(d.EntLgrp[3].w_lay, 0x31);
  EXPECT_EQ(d.EntLay[255].dispF, 2);
  // Text types are stored as four columns: pens, widths, heights, spacings.
  EXPECT_EQ(d.EntMjtp[10].penNo, 4);
  EXPECT_EQ(d.EntMjtp[10].width, 101);
  EXPECT_EQ(d.EntMjtp[10].height, 102);
  EXPECT_EQ(d.EntMjtp[10].dist, 103);
}

TEST(JwcFileIn, HeaderBlocks) {
  struct Case {
    const char* name;
    std::string block2;
    std::int32_t lineCount, psize, drawWidth;
    float gridOrgY, dataUnit;
  };
  // Block 2 is read by position: 0 is the line count, 11 the paper code, 28 the grid origin y and
  // 30 the drawing width. dataUnit is the paper width over the drawing width, e.g. 594 / 1000 for
  // code 2 with width 1000. A zero or missing width means 518, and paper code 5 gives unit 1
  // whatever the width. A field such as 2a or 1.5.2 reads as 0, so 2a gives code 0 and width 1189.
  const Case cases[] = {
      {"full list", "0,0,0,0,0,3,2,1,1,50,0,2,2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,259,183.15,0,1000,0", 0, 2, 1000, 183.15f,
       594.0f / 1000},
      {"missing values read as 0", "0,0,0,0,0,3,2,1,1,50,0,4", 0, 4, 518, 0, 297.0f / 518},
      {"extra values ignored", "0,0,0,0,0,3,2,1,1,50,0,1,2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,0,7.5,0,518,0,99,98", 0, 1,
       518, 7.5f, 841.0f / 518},
      {"drawWidth 0 is 518", "0,0,0,0,0,3,2,1,1,50,0,14,2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,0,0,0,0,0", 0, 14, 518, 0,
       100000.0f / 518},
      {"size without paper gives unit 1", "0,0,0,0,0,3,2,1,1,50,0,5,2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,0,0,0,700,0", 0,
       5, 700, 0, 1},
      {"unclean numbers read as 0", "x,0,0,0,0,3,2,1,1,50,0,2a,2,1,0,0,5,10,56,1,2,3,4,5,6,5,5,0,1.5.2,0,518,0", 0, 0,
       518, 0, 1189.0f / 518},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JwcParts p;
    p.block2 = c.block2;
    TJwcData d;
    ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
    EXPECT_EQ(d.Enthd.lineCount, c.lineCount);
    EXPECT_EQ(d.Enthd.psize, c.psize);
    EXPECT_EQ(d.Enthd.drawWidth, c.drawWidth);
    EXPECT_FLOAT_EQ(d.Enthd.gridOrgY, c.gridOrgY);
    EXPECT_FLOAT_EQ(d.Enthd.dataUnit, c.dataUnit);
  }
}

TEST(JwcFileIn, HeaderBlocksThreeAndFour) {
  JwcParts p;
  // Block 3 is read by position too; the 20th value is dlinDistB and the next five fill dlinDist.
  p.block3 = "0.5,0.25,3.0,15.0,1,1,0,0,0,2,0,0,0,0,0,0,7,0,0,1000.000,100,200,300,400,500.5,0,0,2";
  // Block 4 starts with the two pool addresses, and its signed values such as -23.45 and -1 keep
  // their sign.
  p.block4 = "4000:0000,4000:0000,1,2,3,0,0,1,0,0,1,0,0,1,0,0,1.5,36,-23.45,1.5,0,-1,14,0";
  TJwcData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
  const TEntJwcHeader& h = d.Enthd;
  EXPECT_FLOAT_EQ(h.mtDist, 0.25f);
  EXPECT_EQ(h.s1len, 7);
  EXPECT_FLOAT_EQ(h.dlinDistB, 1000.0f);
  EXPECT_FLOAT_EQ(h.dlinDist[4], 500.5f);
  EXPECT_FLOAT_EQ(h.svScrnScl, 2.0f);
  EXPECT_FLOAT_EQ(h.subZm0X, 1.0f);
  EXPECT_FLOAT_EQ(h.subZm0S, 3.0f);
  EXPECT_FLOAT_EQ(h.subZm4S, 1.5f);
  EXPECT_FLOAT_EQ(h.hiHi, -23.45f);
  EXPECT_EQ(h.flg25Dm, -1);
}

TEST(JwcFileIn, SegmentOffsetAddresses) {
  struct Case {
    std::string text;
    std::int32_t value;
  };
  // Hex segment:offset gives segment * 16 + offset: 0004:0010 is 0x40 + 0x10 = 0x50. FFFF:FFFF is
  // not wrapped to 20 bits, and text without a colon is a segment alone. Unreadable segment digits
  // count as 0, leaving the offset, and empty text gives 0.
  const Case cases[] = {
      {"0004:0010", 0x50},      {"4000:007b", 0x4007B},   {"FFFF:FFFF", 0xFFFF0 + 0xFFFF},
      {"4000", 0x40000},        {"zz00:0010", 0x10},      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JwcParts p;
    p.block4 = c.text + ",4000:0000";
    TJwcData d;
    // Only the header is read, so the file needs no elements.
    ASSERT_TRUE(d.FileHeaderInBytes(BuildJwc(p)));
    EXPECT_EQ(d.Enthd.sBufAdr1, c.value);
  }
}

TEST(JwcFileIn, BothScaleProfiles) {
  // Character 23 of the signature decides whether the group scales are
  // Singles (64 bytes) or words (32 bytes); everything after them shifts.
  struct Case {
    const char* jwID;
    bool scaleF;
  };
  for (const Case c : {Case{"jw_cad(c)data.......a.f.m...............", true},
                       Case{"jw_cad(c)data.......a...m...............", false}}) {
    SCOPED_TRACE(c.jwID);
    JwcParts p;
    p.jwID = c.jwID;
    p.groupScales = {50, 200, 1, 100};
    p.lines = {LineRecord(1, 2, 3, 4)};
    p.layerNames = {Bytes("name")};
    TJwcData d;
    ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
    EXPECT_EQ(d.Enthd.scaleF, c.scaleF);
    EXPECT_FLOAT_EQ(d.EntLgrp[0].scale, 50);
    EXPECT_FLOAT_EQ(d.EntLgrp[1].scale, 200);
    EXPECT_FLOAT_EQ(d.EntLgrp[3].scale, 100);
    EXPECT_EQ(d.EntLgrp[5].srchF, 1);
    EXPECT_EQ(d.EntLgrp[5].w_lay, 0x51);
    // Lines and layer names read correctly in both profiles, so the reader found where each later
    // part starts after the shift.
    ASSERT_EQ(d.lineN(), 1);
    EXPECT_FLOAT_EQ(d.EntLine[0].y2, static_cast<float>(4 * 420.0 / 518));
    EXPECT_EQ(d.EntLay[0].name, u"name");
  }
}

// A 32-byte title slot ends at its first zero byte; a slot with no zero keeps all 32 characters.
TEST(JwcFileIn, TitleSlotsEndAtTheirFirstZeroByte) {
  JwcParts p;
  p.comment1 = Bytes(std::string("memo\0garbage", 12));
  p.comment2 = Bytes(std::string(32, 'x'));  // a full slot has no zero byte
  TJwcData d;
  ASSERT_TRUE(d.FileHeaderInBytes(BuildJwc(p)));
  EXPECT_EQ(d.Enthd.comment1, u"memo");
  EXPECT_EQ(d.Enthd.comment2, std::u16string(32, u'x'));
}

// Control characters are dropped wherever they sit in a name, rather than ending it: here tab,
// 0x01, CR and LF.
TEST(JwcFileIn, NamesLoseControlCharacters) {
  JwcParts p;
  p.layerNames = {Bytes("a\tb\x01")};
  p.groupNames = {Bytes("g\r\nh")};
  TJwcData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
  EXPECT_EQ(d.EntLay[0].name, u"ab");
  EXPECT_EQ(d.EntLgrp[0].name, u"gh");
}

TEST(JwcFileIn, StringPool) {
  // Pool "one\0two" at 4000:0000, five bytes of padding after nothing.
  struct Case {
    const char* name;
    std::uint16_t off, seg;
    std::u16string s;
  };
  // An address maps to pool position segment * 16 + offset - 0x40000, so 3FFF:0014 is 0x3FFF0 +
  // 0x14 = 0x40004, position 4. 3FFF:000F lies one byte before the pool and offset 7 is the pool's
  // length, so both give an empty string. A string without a closing zero runs to the end of the
  // pool.
  const Case cases[] = {
      {"first string", 0, 0x4000, u"one"},
      {"inside a string", 1, 0x4000, u"ne"},
      {"last string runs to the end of the pool", 4, 0x4000, u"two"},
      {"at the end of the pool", 7, 0x4000, u""},
      {"beyond the pool", 0x100, 0x4000, u""},
      {"before the pool", 0xF, 0x3FFF, u""},
      {"same address by another segment", 0x14, 0x3FFF, u"two"},
  };
  JwcParts p;
  p.pool = Bytes(std::string("one\0two", 7));
  for (const Case& c : cases) p.texts.push_back(TextRecord(0, 0, 1, 0, c.off, c.seg));
  TJwcData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
  ASSERT_EQ(d.mojiN(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(d.EntMoji[i].s, cases[i].s);
  }
}

// Without a pool every text reads as empty, and the point after the texts is still read at its
// scaled position.
TEST(JwcFileIn, EmptyPoolLeavesStringsEmpty) {
  JwcParts p;
  p.texts = {TextRecord(0, 0, 1, 0, 0, 0x4000)};
  p.points = {PointRecord(1, 2)};
  TJwcData d;
  ASSERT_TRUE(d.FileInBytes(BuildJwc(p)));
  ASSERT_EQ(d.mojiN(), 1);
  EXPECT_EQ(d.EntMoji[0].s, u"");
  ASSERT_EQ(d.tenN(), 1);
  EXPECT_FLOAT_EQ(d.EntTen[0].y, static_cast<float>(2 * 420.0 / 518));
}

// Every cut-short file fails, holds no more than the two lines of the whole, and records a stop
// offset no greater than its length; the whole file records none.
TEST(JwcFileIn, EveryPrefixFailsAndKeepsWhatWasRead) {
  const ByteString file = BuildJwc(SmallDrawing());
  TJwcData whole;
  ASSERT_TRUE(whole.FileInBytes(file));
  for (std::size_t n = 0; n < file.size(); ++n) {
    TJwcData d;
    ASSERT_FALSE(d.FileInBytes(std::span(file).first(n))) << "prefix of " << n << " bytes";
    EXPECT_LE(d.lineN(), 2);
    ASSERT_TRUE(d.ReadStoppedAt.has_value()) << n;
    EXPECT_LE(*d.ReadStoppedAt, n);
  }
  EXPECT_FALSE(whole.ReadStoppedAt.has_value());
  // Cut inside the second line record: the first line stays, and reading
  // stopped where the second one begins.
  const std::size_t secondLine = 800 + 101 * 9 + 88 + 64 + 560 + 22;
  TJwcData d;
  // The header already counts two lines, but only the complete first record is kept.
  EXPECT_FALSE(d.FileInBytes(std::span(file).first(secondLine + 10)));
  ASSERT_EQ(d.lineN(), 1);
  EXPECT_FLOAT_EQ(d.EntLine[0].x2, 420.0f);
  EXPECT_EQ(d.Enthd.lineCount, 2);
  EXPECT_EQ(d.ReadStoppedAt, secondLine);
}

TEST(JwcFileIn, CountsBeyondTheDataAreNotTrusted) {
  JwcParts p;
  p.lines = {LineRecord(0, 0, 1, 1), LineRecord(0, 0, 2, 2)};
  // A line count of 2147483647 and a virtual-point count of 100000, far beyond the two lines
  // actually present.
  p.block2 = "2147483647,2147483647,2147483647,2147483647,100000";
  TJwcData d;
  EXPECT_FALSE(d.FileInBytes(BuildJwc(p)));
  // The records that fit in the rest of the file are read: the two lines
  // and what the 2,304 bytes of names make of 22-byte records. The
  // virtual-point count is held to the table's size.
  EXPECT_EQ(d.lineN(), 2 + 2304 / 22);
  EXPECT_EQ(d.Enthd.lineCount, 2147483647);
  EXPECT_EQ(d.Enthd.vtenCount, kJwcVtenMax);
}

TEST(JwcFilePrevIn, StopsAfterZMaxNPlusOneElements) {
  // Two lines, one arc, two texts, one point, then names.
  JwcParts p = SmallDrawing();
  const ByteString file = BuildJwc(p);
  struct Case {
    int zMaxN;
    int lines, arcs, texts, points;
    bool strings, names;
  };
  // Elements are read in file order, lines, arcs, texts, points, up to zMaxN + 1: 2 allows three,
  // the two lines and the arc, and -1 reads none. The pool is read once all six elements fit (5);
  // layer names only when the cap exceeds the element total (6).
  const Case cases[] = {
      {-1, 0, 0, 0, 0, false, false}, {0, 1, 0, 0, 0, false, false}, {2, 2, 1, 0, 0, false, false},
      {4, 2, 1, 2, 0, false, false},  {5, 2, 1, 2, 1, true, false},  {6, 2, 1, 2, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zMaxN);
    TJwcData d;
    // A preview cut short by the cap still reports success.
    ASSERT_TRUE(d.FilePrevInBytes(file, c.zMaxN));
    EXPECT_EQ(d.lineN(), c.lines);
    EXPECT_EQ(d.arcN(), c.arcs);
    EXPECT_EQ(d.mojiN(), c.texts);
    EXPECT_EQ(d.tenN(), c.points);
    if (c.texts > 0) {
      EXPECT_EQ(d.EntMoji[0].s, c.strings ? u"cd" : u"");
    }
    EXPECT_EQ(d.EntLay[0].name, c.names ? u"lay0" : u"");
  }
}

TEST(JwcFilePrevIn, ZeroReadsTheFirstArcWhenThereAreNoLines) {
  JwcParts p;
  p.arcs = {ArcRecord(1, 2, 3, 10000, 0, 0, 0), ArcRecord(4, 5, 6, 10000, 0, 0, 0)};
  TJwcData d;
  // With no lines, the one element that 0 allows is the first arc.
  ASSERT_TRUE(d.FilePrevInBytes(BuildJwc(p), 0));
  ASSERT_EQ(d.arcN(), 1);
  EXPECT_FLOAT_EQ(d.EntArc[0].r, static_cast<float>(3 * 420.0 / 518));
}

TEST(JwcFileCheck, Signatures) {
  struct Case {
    const char* name;
    ByteString bytes;
    bool jwc;
  };
  // A drawing needs the full 20-character signature; bytes after it don't matter. A shorter input
  // or one with a zero inside fails, and the figure signature is rejected.
  const Case cases[] = {
      {"drawing", Bytes("jw_cad(c)data.......a.f.m"), true},
      {"signature alone", Bytes("jw_cad(c)data......."), true},
      {"figure", Bytes("jw_cad(c)sym........"), false},
      {"short", Bytes("jw_cad(c)data"), false},
      {"zero inside", Bytes(std::string("jw_cad(c)data\0......", 20)), false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TJwcData::FileCheckBytes(c.bytes), c.jwc);
  }
  // A file that cannot be opened gives false.
  EXPECT_FALSE(TJwcData::FileCheck(u"/nonexistent/folder/a.jwc"));
}

TEST(JwcGetMinMaxZahyo, CoversEveryElementKind) {
  TJwcData d;
  // Each kind widens the box: min x 10 comes from the line, min y 5 from the point, max x 60 from
  // the arc's centre 50 plus radius 10, and max y 50 from the virtual point. The text at (-5, 12),
  // whose baseline has zero length, is left out.
  d.DataDefaultSet();
  d.AddEntLine(0, 0, 1, 1, 0, 10, 10, 20, 15);
  // Quarter arc from 0 to 90 degrees reaches its top axis point (50, 40).
  d.AddEntArc(0, 0, 1, 1, 0, 50, 30, 10, 1, 0, 90, 0);
  d.AddEntMoji(0, 0, 1, 0, -5, 12, -5, 12, u"a zero-length baseline does not count");
  d.AddEntTen(0, 0, 1, 0, 30, 5);
  d.AddEntVten(0, 0, 25, 50);
  d.GetMinMaxZahyo();
  EXPECT_DOUBLE_EQ(d.MinWx, 10);
  EXPECT_DOUBLE_EQ(d.MinWy, 5);
  EXPECT_DOUBLE_EQ(d.MaxWx, 60);
  EXPECT_DOUBLE_EQ(d.MaxWy, 50);
}

TEST(JwcGetMinMaxZahyo, ArcExtents) {
  struct Case {
    const char* name;
    double st, et, tilt;
    double minX, minY, maxX, maxY;
  };
  // Radius 10 with flatness 0.5 gives half-axes 10 along x and 5 along y. Equal start and end
  // angles draw the whole ellipse. 270 to 90 passes 0, so x spans 0 to 10. The first-quadrant box
  // includes the centre and reaches 10 cos 10° and 5 sin 80°. Tilt 90 swaps the axes.
  const Case cases[] = {
      {"full circle", 0, 360, 0, -10, -5, 10, 5},
      {"full ellipse by equal angles", 45, 45, 0, -10, -5, 10, 5},
      {"upper half", 0, 180, 0, -10, 0, 10, 5},
      {"through 0 degrees", 270, 90, 0, 0, -5, 10, 5},
      {"first quadrant, box started at the centre", 10, 80, 0, 0, 0, 10 * std::cos(10 * kPi / 180),
       5 * std::sin(80 * kPi / 180)},
      {"tilted full ellipse", 0, 360, 90, -5, -10, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJwcData d;
    d.AddEntArc(0, 0, 1, 1, 0, 0, 0, 10, 0.5, c.st, c.et, c.tilt);
    d.GetMinMaxZahyo();
    EXPECT_NEAR(d.MinWx, c.minX, 1e-5);
    EXPECT_NEAR(d.MinWy, c.minY, 1e-5);
    EXPECT_NEAR(d.MaxWx, c.maxX, 1e-5);
    EXPECT_NEAR(d.MaxWy, c.maxY, 1e-5);
  }
}

// A box of zero size grows by 10 on each side, so the point (3, 4) gives x -7 to 13 and y -6 to
// 14.
TEST(JwcGetMinMaxZahyo, SinglePointBoxIsWidenedByTen) {
  TJwcData d;
  d.AddEntTen(0, 0, 1, 0, 3, 4);
  d.GetMinMaxZahyo();
  EXPECT_DOUBLE_EQ(d.MinWx, -7);
  EXPECT_DOUBLE_EQ(d.MinWy, -6);
  EXPECT_DOUBLE_EQ(d.MaxWx, 13);
  EXPECT_DOUBLE_EQ(d.MaxWy, 14);
}

TEST(JwcGetPaperSize, BySizeCode) {
  struct Case {
    int psize;
    double w, h;
  };
  // Codes outside the table, such as 5 and -1, fall back to code 0's 1189 by 841.
  const Case cases[] = {{0, 1189, 841},  {1, 841, 594},       {3, 420, 297},         {4, 297, 210},
                        {8, 1682, 1189}, {11, 4756, 3364},    {14, 100000, 70732},   {5, 1189, 841},
                        {-1, 1189, 841}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.psize);
    TJwcData d;
    d.Enthd.psize = c.psize;
    double w = 0;
    double h = 0;
    d.GetPaperSize(w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}
