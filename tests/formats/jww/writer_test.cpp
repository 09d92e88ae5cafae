// The JWW writer: conversions for older versions, repairs, renumbering of
// definitions, text options, and saving without losing the previous file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/formats/jww/jww_test_util.h"

namespace fs = std::filesystem;

namespace {

TJwwData Drawing() {
  TJwwData d;
  d.DataDefaultSet();
  return d;
}

// Writes d at ver into memory and reads it back. EXPECT rather than ASSERT means a failed read
// still returns the object for the checks that follow.
TJwwData ReadBack(TJwwData& d, int ver) {
  TJwwData back;
  EXPECT_TRUE(back.FileInBytes(JwwBytes(d, ver)));
  return back;
}

// Each case sets one attribute and reads back what the writer stored. For example, line type 33 is
// written as 3 below 420 and kept at 420. Colour 200 becomes 1 below 420 and is kept at 600.
// Colour 10 on a line and 11 on a text become 1, while 10 on a solid is kept.
TEST(JwwWriter, AttributesAreConvertedForOlderVersionsAndRepaired) {
  struct Case {
    const char* name;
    int kind;  // 1 line, 3 point, 4 text, 6 solid
    int color, style;
    int ver;
    int wantColor, wantStyle;
  } const cases[] = {
      {"sxf line type before 420", 1, 1, 33, 400, 1, 3},
      {"sxf line type at 420", 1, 1, 33, 420, 1, 33},
      {"grouped line types", 1, 1, 41, 400, 1, 6},
      {"line type 45", 1, 1, 45, 419, 1, 17},
      {"line type 50 before 420", 1, 1, 50, 400, 1, 1},
      {"sxf colour before 420", 1, 115, 1, 400, 2, 1},
      {"sxf colour 109", 1, 109, 1, 400, 5, 1},
      {"sxf colour 200 before 420", 1, 200, 1, 400, 1, 1},
      {"sxf colour 200 at 600", 1, 200, 1, 600, 200, 1},
      {"text colour 11", 4, 11, 1, 600, 1, 1},
      {"text style 12", 4, 2, 12, 600, 2, 1},
      {"point style 5", 3, 2, 5, 600, 2, 1},
      {"solid colour 10", 6, 10, 1, 600, 10, 1},
      {"line colour 10", 1, 10, 1, 600, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData d = Drawing();
    switch (c.kind) {
      case 1: d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1); break;
      case 3: d.AddEntTen(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0); break;
      case 4: d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", u"t"); break;
      case 6: d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0x0000FF, 0, 0, 1, 0, 1, 1, 0, 1); break;
    }
    // Picks the attribute of the one element this case created, chosen by kind.
    TEntJwwAttr& a = c.kind == 1 ? d.EntLine[0].att : c.kind == 3 ? d.EntTen[0].att
                                                   : c.kind == 4 ? d.EntMoji[0].att : d.EntSolid[0].att;
    a.nPenColor = static_cast<std::uint16_t>(c.color);
    a.nPenStyle = static_cast<std::uint8_t>(c.style);
    // The solid's own colour value is checked separately below and must come back unchanged.
    if (c.kind == 6) d.EntSolid[0].Color = 0x0000FF;
    const TJwwData back = ReadBack(d, c.ver);
    const TEntJwwAttr& b = c.kind == 1 ? back.EntLine[0].att : c.kind == 3 ? back.EntTen[0].att
                                                          : c.kind == 4 ? back.EntMoji[0].att : back.EntSolid[0].att;
    EXPECT_EQ(b.nPenColor, c.wantColor);
    EXPECT_EQ(b.nPenStyle, c.wantStyle);
    if (c.kind == 6) {
      EXPECT_EQ(back.EntSolid[0].Color, 0x0000FFu);
    }
  }
}

// Layer 16, group 40 and pen width 30001 all fall outside what the writer keeps, so each is
// written as 0.
TEST(JwwWriter, LayersAndWidthsOutOfRangeBecomeZero) {
  TJwwData d = Drawing();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  d.EntLine[0].att.nLayer = 16;
  d.EntLine[0].att.nGLayer = 40;
  d.EntLine[0].att.nPenWidth = 30001;
  const TJwwData back = ReadBack(d, 600);
  EXPECT_EQ(back.EntLine[0].att.nLayer, 0);
  EXPECT_EQ(back.EntLine[0].att.nGLayer, 0);
  EXPECT_EQ(back.EntLine[0].att.nPenWidth, 0);
}

TEST(JwwWriter, SxfDimensionsBecomeSevenObjectsBefore420) {
  TJwwData d = Drawing();
  TSunpoParts parts;
  // Two extension lines, two end marks and two text points are the parts that the older layout
  // writes as separate elements.
  parts.ho1 = {1, 1, 1, 0, 0, 0, -5, 0, -1};
  parts.ho2 = {1, 1, 1, 0, 0, 100, -5, 100, -1};
  parts.te1 = {1, 3, 1.0};
  parts.te2 = {2, 3, 1.0};
  parts.kt1 = {1, 0, -6};
  parts.kt2 = {1, 100, -6};
  ASSERT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 1, 1, 0, 0, 0, 40, 1, 60, 1, 3, 3, 0, 0, u"", u"100",
                            parts));
  d.AddEntPost();
  // Passing parts puts the dimension in SXF mode.
  ASSERT_EQ(d.EntSunpo[0].bSxfMode, 1);
  const TJwwData back = ReadBack(d, 400);
  // Below 420 the dimension is followed by its parts: 1 dimension + 2 lines + 4 points = 7
  // objects, read back as separate elements.
  EXPECT_EQ(back.Enthd.n1, 7);
  EXPECT_EQ(back.EntSunpoN(), 1);
  ASSERT_EQ(back.EntLineN(), 2);
  ASSERT_EQ(back.EntTenN(), 4);
  // Values come from the parts; for example, the second line starts at x = 100, as ho2 does.
  EXPECT_EQ(back.EntLine[1].start_x, 100);
  EXPECT_EQ(back.EntTen[0].nCode, 3u);
  EXPECT_EQ(back.EntTen[2].bKariten, 1u);
  EXPECT_EQ(back.EntTen[3].start_x, 100);
  // At 420 the parts stay inside the dimension.
  const TJwwData keep = ReadBack(d, 420);
  EXPECT_EQ(keep.Enthd.n1, 1);
  EXPECT_TRUE(keep.EntSunpo[0] == d.EntSunpo[0]);
}

TEST(JwwWriter, OnlyReachedDefinitionsAreWrittenAndRenumbered) {
  TJwwData d = Drawing();
  // Only reached definitions are kept. "unused" sits at index 0 and no placement names it, so it
  // is dropped, and outer and inner become 0 and 1.
  for (const char16_t* name : {u"unused", u"outer", u"inner"}) ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, name));
  ASSERT_TRUE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 5, 0, 1, 1, 0));
  d.EntBlock[1].nNumber = 99;  // refers to nothing
  d.AddEntPost();
  const TJwwData back = ReadBack(d, 600);
  ASSERT_EQ(back.EntBlockDefN(), 2);
  EXPECT_EQ(back.EntBlockDef[0].strName, u"outer@@SfigorgFlag@@4");
  EXPECT_EQ(back.EntBlockDef[0].nNumber, 0u);
  EXPECT_EQ(back.EntBlockDef[1].nNumber, 1u);
  // The placement inside outer follows inner to its new number 1.
  EXPECT_EQ(back.EntBlockDef[0].mBlock[0].nNumber, 1u);
  EXPECT_EQ(back.EntBlock[0].nNumber, 0u);
  // Still refers to nothing rather than to a definition that happens to be 0.
  EXPECT_EQ(back.EntBlock[1].nNumber, 2u);
  ASSERT_EQ(back.EntBlockTreeN(), 3);
  // Three entries, one for each placement including the one inside outer; the dangling placement's
  // entry has defno -1.
  EXPECT_EQ(back.EntBlockTree[1].defno, -1);
}

// Option 0 leaves the text alone, 8 removes the %temp% marker, 1 removes the folder path of an
// image reference, and 9 does both. A reference without a comma stays as it is, and option 8 also
// turns plain^mtext into plaintext.
TEST(JwwWriter, TextOptionsRewriteImageReferences) {
  const struct {
    int opt;
    const char16_t* in;
    const char16_t* out;
  } cases[] = {
      {0, u"^@BM%temp%a.png,10,5", u"^@BM%temp%a.png,10,5"},
      {8, u"^@BM%temp%a.png,10,5", u"^@BMa.png,10,5"},
      {1, u"^@BMC:\\pics\\a.png,10,5", u"^@BMa.png,10,5"},
      {9, u"^@BM%temp%a.png,10,5", u"^@BMa.png,10,5"},
      {1, u"^@BMno comma", u"^@BMno comma"},
      {8, u"plain^mtext", u"plaintext"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opt);
    TJwwData d = Drawing();
    d.SetFileOutOption(c.opt);
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"", c.in);
    EXPECT_EQ(ReadBack(d, 600).EntMoji[0].str, c.out);
  }
  TJwwData d;
  // An option outside 0–15 resets FileOutOpt to 0; 15 is kept.
  d.SetFileOutOption(16);
  EXPECT_EQ(d.FileOutOpt, 0);
  d.SetFileOutOption(15);
  EXPECT_EQ(d.FileOutOpt, 15);
}

// Each value below breaks a table rule, and the writer repairs it. A colour above 24 bits becomes
// 0, width 40 becomes 16, print colour 0x123 becomes 0xFFFFFF, and adPrtTenHankei 20 becomes 10.
// ^m is removed from a layer name, blank user names become Color_20 and LType_20, and line type 0
// becomes -1.
TEST(JwwWriter, TablesAreRepairedOnTheWay) {
  TJwwData d = Drawing();
  d.EntCol[3].aPenColor = 0x1000000;
  d.EntCol[3].anPenWidth = 40;
  d.EntCol[0].aPrtPenColor = 0x123;
  d.EntCol[4].adPrtTenHankei = 20;
  d.EntLay[5].aStrLayName = u"a^mb";
  d.EntColS[20].astrUDColorName = u"  ";
  d.EntLtpS[20].anUDLTypeSegment = 3;
  d.EntLtpS[3].alLType = 0;
  d.Enthd.nMaxDrawWid = -450;
  d.Enthd.nPrtDpi = 0;
  d.Enthd.nPrtDispOnlyNonDraw = 1;
  const TJwwData back = ReadBack(d, 600);
  EXPECT_EQ(back.EntCol[3].aPenColor, 0);
  EXPECT_EQ(back.EntCol[3].anPenWidth, 16);
  EXPECT_EQ(back.EntCol[0].aPrtPenColor, 0xFFFFFF);
  EXPECT_EQ(back.EntCol[4].adPrtTenHankei, 10);
  EXPECT_EQ(back.EntLay[5].aStrLayName, u"ab");
  EXPECT_EQ(back.EntColS[20].astrUDColorName, u"Color_20");
  EXPECT_EQ(back.EntLtpS[20].astrUDLTypeName, u"LType_20");
  EXPECT_EQ(back.EntLtpS[20].anPrtTokushuSenPich, 8);
  EXPECT_EQ(back.EntLtpS[20].aadUDLTypePitch[2], 1);
  EXPECT_EQ(back.EntLtpS[3].alLType, -1);
  // At 600, nMaxDrawWid -450 is kept and nPrtDpi 0 becomes 1. At 420, the width becomes -101 and
  // the dpi stays 0.
  EXPECT_EQ(back.Enthd.nMaxDrawWid, -450);
  EXPECT_EQ(back.Enthd.nPrtDpi, 1);
  EXPECT_EQ(back.Enthd.nPrtDispOnlyNonDraw, 1);
  EXPECT_EQ(ReadBack(d, 420).Enthd.nMaxDrawWid, -101);
  EXPECT_EQ(ReadBack(d, 420).Enthd.nPrtDpi, 0);
}

TEST(JwwFileOut, ReplacesTheTargetOnlyWhenComplete) {
  TempDir dir;
  const fs::path target = dir.path() / "out.jww";
  // An earlier file with mode 0640 stands at the target, so saving must replace the content while
  // keeping the mode.
  WriteFile(target, Bytes{'o', 'l', 'd'});
  ::chmod(target.c_str(), 0640);
  TJwwData d = Drawing();
  d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  ASSERT_TRUE(d.FileOut(FromFsPath(target), 600));
  EXPECT_EQ(testdata::ReadFileBytes(target), JwwBytes(d, 600));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));

  // A version no reader takes, a folder that does not exist, and a name that
  // is a folder all fail; nothing is left behind.
  EXPECT_FALSE(d.FileOut(FromFsPath(target), 219));
  EXPECT_FALSE(d.FileOut(FromFsPath(target), 701));
  EXPECT_FALSE(d.FileOut(FromFsPath(dir.path() / "no" / "x.jww"), 600));
  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(d.FileOut(FromFsPath(dir.path() / "folder"), 600));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
  EXPECT_EQ(testdata::ReadFileBytes(target), JwwBytes(d, 600));
  // Only out.jww and the folder remain, so none of the failed saves left a partial file behind.
  std::size_t entries = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) entries += e.exists() ? 1 : 0;
  EXPECT_EQ(entries, 2u);
}

}  // namespace
