// The JWW signature test, the header of every version and the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formats/jww/archive_reader.h"
#include "formats/jww/jww_data.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

// The signature's raw bytes come first and the version follows as a 32-bit value, low byte first,
// so after the eight-byte "JwwData." it starts at offset 8, the bytes BadSignatureOrVersionFails
// patches.
Bytes Signature(std::string_view sig, std::int32_t ver) {
  return ByteBuilder().Raw(sig).U32(static_cast<std::uint32_t>(ver)).bytes();
}

TEST(JwwFileCheck, AcceptsTheSignatureWithVersions220To700) {
  // Each pair of cases brackets one limit, 219 and 220, 700 and 701; the last two keep a valid
  // version and change a single character of the signature.
  const struct {
    const char* sig;
    std::int32_t ver;
    bool ok;
  } cases[] = {
      {"JwwData.", 219, false}, {"JwwData.", 220, true},  {"JwwData.", 700, true},
      {"JwwData.", 701, false}, {"JwwData,", 600, false}, {"JwsData.", 600, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sig << " " << c.ver);
    EXPECT_EQ(TJwwData::FileCheckBytes(Signature(c.sig, c.ver)), c.ok);
  }
  // Three bytes are shorter than the signature and fail; a path that does not exist makes
  // FileCheck return false instead of failing the test.
  EXPECT_FALSE(TJwwData::FileCheckBytes(Bytes{'J', 'w', 'w'}));
  EXPECT_FALSE(TJwwData().FileCheck(u"/nonexistent/file.jww"));
}

TEST(JwwFileCheck, ReadsTheFile) {
  TempDir dir;
  WriteFile(dir.path() / "a.jww", DefaultJwwHeader(600));
  // The file holds nothing but a version 600 header, which is enough for FileCheck to accept it.
  EXPECT_TRUE(TJwwData().FileCheck(dir.Folder() + u"a.jww"));
}

// What each version's header holds, seen through a default drawing written
// at that version and read back.
TEST(JwwHeader, VersionLayoutsRoundTrip) {
  // The versions sit on both sides of each layout change the checks below depend on: 230 and 231,
  // 300, 350 and 351, 419 and 420.
  for (const int ver : {230, 231, 300, 350, 351, 419, 420, 600, 700}) {
    SCOPED_TRACE(ver);
    TJwwData src;
    src.DataDefaultSet();
    // Every field set here differs from its default, so each value read back shows that its
    // section was written and read at this version.
    src.Enthd.strMemo = u"memo";
    src.Enthd.dTenkuuZuLevel = 2.5;
    src.Enthd.dDm11 = 7;
    src.Enthd.nMojiBG = 4;
    src.Enthd.nZoomJumpGLay[5] = 3;
    src.Enthd.dZoomJumpBairitsu[6] = 2;
    src.Enthd.nSolidNinniColor = 8;
    src.EntColS[120].aPenColor = 0x123456;
    src.EntLay[17].aStrLayName = u"layer 1-1";
    src.EntLgrp[3].adScale = 50;
    src.Enthd.lnDrawTime = 3725;
    const Bytes bytes = JwwBytes(src, ver);
    TJwwData d;
    ASSERT_TRUE(d.FileInBytes(bytes));
    const TEntJwwHeader& h = d.Enthd;
    EXPECT_EQ(h.jwVer, ver);
    EXPECT_EQ(h.strMemo, u"memo");
    EXPECT_EQ(d.EntLay[17].aStrLayName, u"layer 1-1");
    EXPECT_EQ(d.EntLgrp[3].adScale, 50);
    EXPECT_EQ(h.lnDrawTime, 3725);
    EXPECT_EQ(h.nSolidNinniColor, 8);
    EXPECT_EQ(h.dTenkuuZuLevel, ver >= 300 ? 2.5 : 0);
    // 8 zoom jumps with their groups and the dimension fields after 230.
    EXPECT_EQ(h.nZoomJumpGLay[5], ver > 230 ? 3 : -1);
    // At 230 these fields are not stored, so they keep the neutral values DataInit also sets: 1
    // for the zoom factors, -1 for the zoom groups, 0 for the rest.
    EXPECT_EQ(h.dZoomJumpBairitsu[6], ver > 230 ? 2 : 1);
    EXPECT_EQ(h.dDm11, ver > 230 ? 7 : 0);
    EXPECT_EQ(h.nMojiBG, ver > 230 ? 4 : 0);
    // Extended colours and line types from 420 on.
    EXPECT_EQ(d.EntColS[120].aPenColor, ver >= 420 ? 0x123456 : 0);
    // The expected name is the one DataDefaultSet gives line type 4; before 420 the extended line
    // types are not read and the name stays empty.
    EXPECT_EQ(d.EntLtpS[4].astrUDLTypeName, ver >= 420 ? u"long dashed dotted" : u"");
    // The text styles close the header.
    EXPECT_EQ(d.EntMoj[9].adMojiX, 10);
    EXPECT_EQ(h.adMojiKijunZureY2, 1.0);
  }
}

TEST(JwwHeader, LineWidthModeIsDerivedFromTheMaximumWidth) {
  const struct {
    std::int32_t wid;
    bool mode;
    std::int32_t bak;
  } cases[] = {{-450, true, -50}, {-250, true, 50}, {-150, true, -100}, {-100, false, -100}, {-101, true, -100}};
  // Only -100 leaves the mode off; -101, one past it, already turns it on, and the backup width
  // read back follows the written width as the table shows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wid);
    TJwwData src;
    src.DataDefaultSet();
    src.Enthd.nMaxDrawWid = c.wid;
    TJwwData d;
    ASSERT_TRUE(d.FileInBytes(JwwBytes(src, 600)));
    // The width itself comes back unchanged in every case; the mode and the backup width are
    // worked out while reading.
    EXPECT_EQ(d.Enthd.nMaxDrawWid, c.wid);
    EXPECT_EQ(d.Enthd.bSenHaba100, c.mode);
    EXPECT_EQ(d.Enthd.nMaxDrawWidBak, c.bak);
  }
}

TEST(JwwHeader, TextSizesThatAreNotNumbersReadAsDefaults) {
  TJwwData src;
  src.DataDefaultSet();
  src.EntMoj[2].adMojiD = std::numeric_limits<double>::infinity();
  src.Enthd.dMojiKankaku = std::numeric_limits<double>::quiet_NaN();
  Bytes bytes = JwwBytes(src, 600);
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(bytes));
  // Reading turns both the infinite height and the NaN spacing into 0.
  EXPECT_EQ(d.EntMoj[2].adMojiD, 0);
  EXPECT_EQ(d.Enthd.dMojiKankaku, 0);
  // A width of NaN: the writer clamps widths, so patch the bytes. The ten
  // text styles (28 bytes each) are followed by 100 bytes that end the header.
  const Bytes header = DefaultJwwHeader(600);
  // 10 × 28 = 280 plus 24 + 4 + 4 + 8 + 8 + 4 + 48 = 100 gives 380 bytes from the end, so style0
  // is the first byte of text style 0, where its width is read.
  const std::size_t style0 = header.size() - (10 * 28 + 3 * 8 + 4 + 4 + 8 + 8 + 4 + 6 * 8);
  Bytes patched = header;
  const auto nan = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
  // The NaN's eight bytes are stored low byte first, the order in which the reader takes a double.
  for (int k = 0; k < 8; ++k) patched[style0 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(nan >> (8 * k));
  TJwwData p;
  // FileHeaderInBytes reads only the header, so the patched copy needs no element list after it.
  ASSERT_TRUE(p.FileHeaderInBytes(patched));
  // The NaN width reads as 3.0 while the height stored beside it keeps 2.0.
  EXPECT_EQ(p.EntMoj[0].adMojiX, 3.0);
  EXPECT_EQ(p.EntMoj[0].adMojiY, 2.0);
}

TEST(JwwHeader, EveryShortHeaderFailsAndKeepsWhatWasRead) {
  const Bytes header = DefaultJwwHeader(600);
  // Every proper prefix, the empty one included, must fail.
  for (std::size_t n = 0; n < header.size(); ++n) {
    TJwwData d;
    ASSERT_FALSE(d.FileHeaderInBytes(std::span(header).first(n))) << n;
  }
  TJwwData d;
  EXPECT_TRUE(d.FileHeaderInBytes(header));
  TJwwData part;
  EXPECT_FALSE(part.FileHeaderInBytes(std::span(header).first(header.size() / 2)));
  // What was read before the cut stays in place: the version and the first layer group already
  // hold the file's values.
  EXPECT_EQ(part.Enthd.jwVer, 600);
  EXPECT_EQ(part.EntLgrp[0].anGLay, 3);
}

TEST(JwwHeader, BadSignatureOrVersionFails) {
  Bytes b = DefaultJwwHeader(600);
  b[0] = 'X';
  TJwwData d;
  EXPECT_FALSE(d.FileHeaderInBytes(b));
  Bytes v = DefaultJwwHeader(600);
  // 0x02BE is 702, one past the highest accepted version, stored low byte first at offset 8 after
  // the signature.
  v[8] = 0xBE;  // 702
  v[9] = 0x02;
  EXPECT_FALSE(d.FileHeaderInBytes(v));
  // FileInBytes rejects the same bytes as well.
  EXPECT_FALSE(d.FileInBytes(v));
}

TEST(JwwDataInit, ResetsTheHeaderToItsNeutralValues) {
  TJwwData d;
  d.DataDefaultSet();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  // Elements and a file-out option are set first so the reset has something to clear.
  d.SetFileOutOption(9);
  d.DataInit();
  EXPECT_EQ(d.EntLineN(), 0);
  EXPECT_TRUE(d.EntLgrp.empty());
  EXPECT_EQ(d.Enthd.jwVer, 0);
  // The neutral values are not all zero: scale factors go back to 1.0 and zoom-jump groups to -1.
  EXPECT_EQ(d.Enthd.dBairitsu, 1.0);
  EXPECT_EQ(d.Enthd.dZoomJumpBairitsu[8], 1.0);
  EXPECT_EQ(d.Enthd.nZoomJumpGLay[1], -1);
  EXPECT_EQ(d.FileOutOpt, 0);
}

TEST(JwwDataDefaultSet, MatchesJwCadsDefaultDrawing) {
  TJwwData d;
  d.DataDefaultSet();
  EXPECT_EQ(d.Enthd.jwVer, 600);
  EXPECT_EQ(d.Enthd.lnSunpou3, 50150030);
  EXPECT_EQ(d.EntLgrp[0].anGLay, 3);
  EXPECT_EQ(d.EntLgrp[1].anGLay, 2);
  EXPECT_EQ(d.EntLay[16].aanLay, 3);
  EXPECT_EQ(d.EntLay[17].aanLay, 2);
  EXPECT_EQ(d.EntCol[8].aPenColor, 0x8000FF);
  EXPECT_EQ(d.EntCol[8].anPrtPenWidth, 68);
  // alLType is compared as unsigned because the expected pattern has its top bit set.
  EXPECT_EQ(static_cast<std::uint32_t>(d.EntLtp2[4].alLType), 0xCCB2B32Au);
  EXPECT_EQ(d.EntColS[0].aPrtPenColor, 400);
  EXPECT_EQ(d.EntColS[13].astrUDColorName, u"lightblue");
  // Colours without a name of their own get a generated one from their index; line types do the
  // same at 441.
  EXPECT_EQ(d.EntColS[200].astrUDColorName, u"Color_200");
  EXPECT_EQ(d.EntLtpS[15].anUDLTypeSegment, 10);
  EXPECT_EQ(d.EntLtpS[15].aadUDLTypePitch[10], 1.5);
  EXPECT_EQ(d.EntLtpS[32].astrUDLTypeName, u"LType_32");
  EXPECT_EQ(d.EntLtpS[32].anPrtTokushuSenPich, 48);
  EXPECT_EQ(d.EntMoj[5].adMojiD, 1);
}

TEST(GetPaperSize, KnownCodesAndTheA0Fallback) {
  const struct {
    int code;
    double w, h;
  } cases[] = {{1, 841, 594}, {4, 297, 210}, {8, 1682, 1189}, {14, 100000, 70732},
               {0, 1189, 841}, {5, 1189, 841}, {-1, 1189, 841}, {15, 1189, 841}};
  // Codes 0, 5, -1 and 15 are not among the sizes this table expects and each gives the A0 size
  // 1189 × 841.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TJwwData d;
    d.Enthd.nZumen = c.code;
    // w and h start at 0 so each case shows only what GetPaperSize wrote.
    double w = 0;
    double h = 0;
    d.GetPaperSize(w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

}  // namespace
