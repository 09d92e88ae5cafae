/*
 * Tests the JWC writer by writing a drawing to bytes or to a file and reading it back with the
 * reader. BuiltDrawing gives every element kind, plus texts and header values that the writer has
 * to work on. Each test changes one thing and writes with FileOutBytes or FileOut. It then either
 * compares the read-back document with ExpectSameJwc or checks that a failed write left no bytes
 * and no changed file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_header_fields.h"
#include "tests/formats/jwc/jwc_compare.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// A drawing with every kind of element, texts that the writer must clean,
// and header values whose plain double text would not fit the header.
TJwcData BuiltDrawing() {
  TJwcData d;
  // Defaults come first, so the changes and AddEnt calls below start from the default header and
  // tables.
  d.DataDefaultSet();
  // A paper chosen after the defaults: the writer works out the unit the
  // readers will use (A3: 420 mm over 518 units), whatever dataUnit holds.
  d.Enthd.psize = 3;
  d.Enthd.comment1 = u"図面メモ";
  d.Enthd.comment2 = u"second line";
  d.Enthd.drawtime = 3723;
  d.Enthd.gridOrgY = 183.15f;
  // Widened to double, -123.456 as a single has many more digits, yet the address test finds these
  // values written as ,-123.456,.
  for (float* v : {&d.Enthd.subZm0X, &d.Enthd.subZm0Y, &d.Enthd.subZm1X, &d.Enthd.subZm1Y, &d.Enthd.subZm2X,
                   &d.Enthd.subZm2Y, &d.Enthd.subZm3X, &d.Enthd.subZm3Y, &d.Enthd.subZm4X, &d.Enthd.subZm4Y})
    *v = -123.456f;
  d.Enthd.subZm4S = 0.3f;
  d.EntLgrp[0].scale = 50;
  d.EntLgrp[1].scale = 0.5f;
  // The tab is removed on writing, and the round-trip test then sees the name without it.
  d.EntLgrp[2].name = u"平面\t図";
  d.EntLay[0x21].name = u"壁";
  d.EntLay[0x21].dispF = 2;
  d.EntMjtp[3].penNo = 9;  // not a pen of the DOS program
  // The additions are bracketed by AddEntPre and AddEntPost, and each call must succeed.
  EXPECT_TRUE(d.AddEntPre());
  EXPECT_TRUE(d.AddEntLine(2, 1, 3, 11, 0x05, 10.1, 20.2, 300.3, -40.4));
  EXPECT_TRUE(d.AddEntArc(0, 0, 1, 2, 0x01, 100, 100, 33.3, 0.625, 12.5, 271.75, -30.125));
  EXPECT_TRUE(d.AddEntArc(1, 1, 6, 18, 0, 5, 5, 1, 1, 0, 360, 0));
  // The carriage return and line feed are dropped on writing, as is the %temp% after ^@BM in the
  // next text. The empty third text still takes one zero byte in the pool.
  EXPECT_TRUE(d.AddEntMoji(0, 1, 3, 0x04, 1, 2, 51, 2, u"文字\r\n列"));
  EXPECT_TRUE(d.AddEntMoji(0, 1, 1, 0, 1, 2, 51, 2, u"^@BM%temp%pic.bmp,100,50"));
  EXPECT_TRUE(d.AddEntMoji(0, 1, 1, 0, 1, 2, 1, 2, u""));
  EXPECT_TRUE(d.AddEntTen(15, 15, 5, 0x01, -1.5, 2.25));
  EXPECT_TRUE(d.AddEntVten(0, 3, 12.5, 7.25));
  EXPECT_TRUE(d.AddEntPost());
  return d;
}

fs::path FreshDir(const std::string& name) {
  // Removing the folder first means a leftover from an earlier run cannot change FileCount.
  const fs::path dir = fs::path(testing::TempDir()) / ("tovik_jwc_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string Slurp(const fs::path& p) {
  const ByteString b = testdata::ReadFileBytes(p);
  return std::string(b.begin(), b.end());
}

int FileCount(const fs::path& dir) {
  // Counts every entry, folders included, which is why the folder case below expects 2.
  return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(JwcFileOut, RoundTripOfABuiltDrawing) {
  TJwcData d = BuiltDrawing();
  ByteString bytes;
  ASSERT_TRUE(d.FileOutBytes(bytes));
  TJwcData r;
  ASSERT_TRUE(r.FileInBytes(bytes));

  // The writer cleaned the document's texts; the file gives them back.
  EXPECT_EQ(d.EntMoji[0].s, u"文字列");
  EXPECT_EQ(d.EntMoji[1].s, u"^@BMpic.bmp,100,50");
  EXPECT_EQ(d.EntLgrp[2].name, u"平面図");
  EXPECT_FLOAT_EQ(r.Enthd.dataUnit, 420.0f / 518);
  jwctest::ExpectSameJwc(d, r);
  // The pen outside 1 to 6 is written as 0.
  EXPECT_EQ(r.EntMjtp[3].penNo, 0);
  // A text type that BuiltDrawing did not touch keeps its pen across the round trip.
  EXPECT_EQ(r.EntMjtp[4].penNo, 2);
}

TEST(JwcFileOut, IntegerScaleProfile) {
  TJwcData d = BuiltDrawing();
  // Byte 22 is '.' instead of 'f', which selects the integer profile, so the group scales are
  // written as words.
  d.Enthd.jwID = u"jw_cad(c)data.......a...m...............";
  d.Enthd.scaleF = false;
  d.EntLgrp[1].scale = 200.4f;
  d.EntLgrp[3].scale = 2.5f;  // ties go to the even integer
  ByteString bytes;
  ASSERT_TRUE(d.FileOutBytes(bytes));
  TJwcData r;
  ASSERT_TRUE(r.FileInBytes(bytes));
  EXPECT_FALSE(r.Enthd.scaleF);
  EXPECT_FLOAT_EQ(r.EntLgrp[0].scale, 50);
  // 200.4 loses its fraction and reads back as 200.
  EXPECT_FLOAT_EQ(r.EntLgrp[1].scale, 200);
  EXPECT_FLOAT_EQ(r.EntLgrp[3].scale, 2);
  // Points still round-trip under this profile.
  ASSERT_EQ(r.tenN(), 1);
  EXPECT_NEAR(r.EntTen[0].y, 2.25, 1e-5);
}

TEST(JwcFileOut, HeaderTextAndAddresses) {
  struct Case {
    std::int32_t sBufAdr1;
    const char* addresses;
  };
  // Pool: "文字列", "^@BMpic.bmp,100,50" and "" with their zero bytes:
  // 7 + 19 + 1 = 27 bytes.
  const Case cases[] = {
      {0x40000, "4000:0000,4000:001B,"},
      {0x4000F, "4000:000F,4000:002A,"},
      {0x12345, "1234:0005,1234:0020,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addresses);
    TJwcData d = BuiltDrawing();
    d.Enthd.sBufAdr1 = c.sBufAdr1;
    ByteString bytes;
    ASSERT_TRUE(d.FileOutBytes(bytes));
    const std::string text(bytes.begin(), bytes.end());
    // Block 4 starts at byte 600. The linear address splits into segment addr >> 4 and offset addr
    // & 0xF, and the end is offset + 27: 0x12345 gives 1234:0005 and 0x05 + 0x1B = 0x20.
    EXPECT_EQ(text.substr(600, 20), c.addresses);
    // Block 2 starts with the counts: 1 line, 2 arcs, 3 texts, 1 point and 1 virtual point.
    EXPECT_EQ(text.substr(200, 12), "1,2,3,1,1,3,");
    // Values are written in their shortest form.
    EXPECT_NE(text.substr(200, 200).find(",183.15,"), std::string::npos);
    EXPECT_NE(text.substr(600, 200).find(",-123.456,"), std::string::npos);
    // Each of the four 200-byte blocks ends in a line feed at its byte 199.
    for (std::size_t block : {0, 200, 400, 600}) EXPECT_EQ(bytes[block + 199], 0x0A);
    // Block 2's text and zero byte end before byte 398, which holds padding.
    EXPECT_EQ(bytes[398], 0x20);
    TJwcData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    // The reader turns the segment and offset back into the same linear address.
    EXPECT_EQ(r.Enthd.sBufAdr1, c.sBufAdr1);
    ASSERT_EQ(r.mojiN(), 3);
    EXPECT_EQ(r.EntMoji[0].s, u"文字列");
    EXPECT_EQ(r.EntMoji[1].s, u"^@BMpic.bmp,100,50");
    EXPECT_EQ(r.EntMoji[2].s, u"");
  }
}

TEST(JwcFileOut, TextCleaning) {
  struct Case {
    std::u16string in, out;
  };
  // Control characters such as tab and 0x1F are removed anywhere. %temp% is removed only in lower
  // case and only when ^@BM is at the start. A leading 0x01 is removed first, which then puts the
  // prefix at the start.
  const Case cases[] = {
      {u"a\tb\x1F", u"ab"},
      {u"^@BM%temp%x.bmp,1,2", u"^@BMx.bmp,1,2"},
      {u"^@BM%temp%", u"^@BM"},
      {u"\x01^@BM%temp%y", u"^@BMy"},
      {u"^@BM%TEMP%x", u"^@BM%TEMP%x"},
      {u"text ^@BM%temp%", u"text ^@BM%temp%"},
  };
  for (const Case& c : cases) {
    // The trace narrows each code unit to a char, so it is readable only for the ASCII parts.
    SCOPED_TRACE(std::string(c.in.begin(), c.in.end()));
    TJwcData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, c.in));
    ByteString bytes;
    ASSERT_TRUE(d.FileOutBytes(bytes));
    TJwcData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    EXPECT_EQ(r.EntMoji[0].s, c.out);
  }
}

TEST(JwcFileOut, PoolMustFitSixteenBitOffsets) {
  struct Case {
    const char* name;
    std::int32_t sBufAdr1;
    std::size_t poolBytes;  // one string and its zero byte
    bool ok;
  };
  // The pool's end offset, start offset plus size, must fit 16 bits: 0 + 0xFFFF fits, while 0x0F +
  // 0xFFF1 = 0x10000 does not. A negative start and a segment of 0x10000 also fail.
  const Case cases[] = {
      {"pool ends at offset FFFF", 0x40000, 0xFFFF, true},
      {"pool end needs offset 10000", 0x40000, 0x10000, false},
      {"start offset counts", 0x4000F, 0xFFF0, true},
      {"start offset pushes past FFFF", 0x4000F, 0xFFF1, false},
      {"negative start", -16, 2, false},
      {"segment beyond FFFF", 0x100000, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJwcData d;
    d.DataDefaultSet();
    d.Enthd.sBufAdr1 = c.sBufAdr1;
    // poolBytes - 1 characters plus the zero byte make exactly poolBytes.
    ASSERT_TRUE(d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, std::u16string(c.poolBytes - 1, u'x')));
    ByteString bytes;
    EXPECT_EQ(d.FileOutBytes(bytes), c.ok);
    if (!c.ok) {
      // A failed write leaves the output empty.
      EXPECT_TRUE(bytes.empty());
      continue;
    }
    TJwcData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    EXPECT_EQ(r.EntMoji[0].s.size(), c.poolBytes - 1);
  }
}

TEST(JwcFileOut, ValuesThatDoNotFitTheirFields) {
  struct Case {
    const char* name;
    void (*change)(TJwcData&);
  };
  // Angles are stored x 65536 in 32 bits, so 32768 degrees and above overflow. Flatness is stored
  // x 10000 in a word, so it must stay within 0 to 6.5535. An integer scale word ends at 65535,
  // and the eight singles print too long for their block.
  const Case cases[] = {
      {"angle beyond 32768 degrees", [](TJwcData& d) { d.EntArc[0].et = 40000; }},
      {"flatness above 6.5535", [](TJwcData& d) { d.EntArc[0].h = 7; }},
      {"negative flatness", [](TJwcData& d) { d.EntArc[0].h = -0.5f; }},
      {"angle not a number", [](TJwcData& d) { d.EntArc[0].tt = std::nanf(""); }},
      {"integer group scale beyond a word",
       [](TJwcData& d) {
         d.Enthd.scaleF = false;
         d.EntLgrp[4].scale = 70000;
       }},
      {"header values too long for their block",
       [](TJwcData& d) {
         for (float* v : {&d.Enthd.hiIdo, &d.Enthd.hiHi, &d.Enthd.hiTaka, &d.Enthd.subZm0S, &d.Enthd.subZm1S,
                          &d.Enthd.subZm2S, &d.Enthd.subZm3S, &d.Enthd.subZm4S})
           *v = -1.2345678e-20f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJwcData d = BuiltDrawing();
    c.change(d);
    ByteString bytes;
    EXPECT_FALSE(d.FileOutBytes(bytes));
    EXPECT_TRUE(bytes.empty());
  }
}

TEST(JwcFileOut, ReplacesTheTargetOnlyWhenComplete) {
  const fs::path dir = FreshDir("replace");
  const fs::path target = dir / "図面.jwc";
  {
    // The target exists beforehand, so the test can tell a replacement from a failed write.
    std::FILE* f = std::fopen(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("old contents", f);
    std::fclose(f);
  }
  const std::u16string name = target.u16string();

  TJwcData bad = BuiltDrawing();
  bad.EntArc[0].h = 7;
  // A flatness of 7 cannot be stored, so the write fails.
  EXPECT_FALSE(bad.FileOut(name));
  EXPECT_EQ(Slurp(target), "old contents");
  // One entry: the failed write left neither a changed target nor another file beside it.
  EXPECT_EQ(FileCount(dir), 1);

  TJwcData good = BuiltDrawing();
  ASSERT_TRUE(good.FileOut(name));
  // Still one file after a successful replacement.
  EXPECT_EQ(FileCount(dir), 1);
  ASSERT_TRUE(TJwcData::FileCheck(name));
  TJwcData r;
  ASSERT_TRUE(r.FileIn(name));
  jwctest::ExpectSameJwc(good, r);

  // A target inside a missing folder fails.
  EXPECT_FALSE(good.FileOut((dir / "missing" / "a.jwc").u16string()));
  // A folder in the target's place is not replaced.
  fs::create_directory(dir / "folder.jwc");
  EXPECT_FALSE(good.FileOut((dir / "folder.jwc").u16string()));
  EXPECT_TRUE(fs::is_directory(dir / "folder.jwc"));
  // The replaced file and the folder.
  EXPECT_EQ(FileCount(dir), 2);
  fs::remove_all(dir);
}
