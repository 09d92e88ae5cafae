// The element list: every kind, the short layouts of old versions, class
// tags, damaged lists and the preview.
#include <gtest/gtest.h>

#include <cmath>

#include "formats/jww/jww_data.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

// One element of every kind, in a default drawing.
TJwwData EveryKind() {
  TJwwData d;
  d.DataDefaultSet();
  EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B"));
  EXPECT_TRUE(d.AddBlkLine(0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 5, 5));
  EXPECT_TRUE(d.AddEntLine(7, 1, 2, 3, 2, 5, 0x1, 1, 2, 3, 4));
  EXPECT_TRUE(d.AddEntArc(0, 0, 0, 2, 1, 0, 0, 10, 20, 5, 0.5, 30, 90, 15));
  EXPECT_TRUE(d.AddEntTen(0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0));
  EXPECT_TRUE(d.AddEntTen(0, 0, 0, 3, 5, 0, 0, 2, 2, 45, 2));
  EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 10, 0, 4, 4, 1, 0, u"ＭＳ ゴシック", u"文字 text"));
  EXPECT_TRUE(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 100, 0, 2, 1, 0, 0, 0, 40, 1, 60, 1, 3, 3, 0, 0, u"ＭＳ 明朝",
                            u"100"));
  EXPECT_TRUE(d.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x00FF00, 0, 0, 1, 0, 1, 1, 0, 1));
  EXPECT_TRUE(d.AddEntSolid(0, 0, 0, 9, 1, 0, 0, 0x00FF00, 0, 0, 1, 0, 1, 1, 0, 1));
  EXPECT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 50, 60, 2, 3, 90));
  EXPECT_TRUE(d.AddEntPost());
  return d;
}

template <class Rec>
void ExpectSame(const std::vector<Rec>& a, const std::vector<Rec>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i] == b[i]) << "entry " << i;
}

TEST(JwwElements, EveryKindRoundTripsAtVersions420AndLater) {
  TJwwData src = EveryKind();
  for (const int ver : {420, 600, 700}) {
    SCOPED_TRACE(ver);
    TJwwData d;
    ASSERT_TRUE(d.FileInBytes(JwwBytes(src, ver)));
    ExpectSame(d.EntLine, src.EntLine);
    ExpectSame(d.EntEnko, src.EntEnko);
    ExpectSame(d.EntTen, src.EntTen);
    ExpectSame(d.EntMoji, src.EntMoji);
    ExpectSame(d.EntSunpo, src.EntSunpo);
    ExpectSame(d.EntSolid, src.EntSolid);
    ExpectSame(d.EntBlock, src.EntBlock);
    EXPECT_EQ(d.EntNo.size(), src.EntNo.size());
    for (std::size_t i = 0; i < d.EntNo.size(); ++i) EXPECT_TRUE(d.EntNo[i] == src.EntNo[i]);
    EXPECT_EQ(d.Enthd.n1, 9);
    EXPECT_EQ(d.Enthd.n2, 1);
  }
}

TEST(JwwElements, FilesBefore351HaveNoPenWidthAndBefore420NoDimensionParts) {
  TJwwData src = EveryKind();
  // From 351 to 350 only the attribute blocks shrink, by two bytes each:
  // nine elements, the dimension's line and text, the definition and its line.
  const std::size_t w351 = JwwBytes(src, 351).size();
  const std::size_t w350 = JwwBytes(src, 350).size();
  EXPECT_EQ(w351 - w350, 13u * 2);
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(JwwBytes(src, 350)));
  ASSERT_EQ(d.EntLineN(), 1);
  EXPECT_EQ(d.EntLine[0].att.nPenWidth, 0);
  EXPECT_EQ(d.EntLine[0].end_y, 4);
  EXPECT_EQ(d.EntLine[0].att.sFlg, src.EntLine[0].att.sFlg);
  const TEntJwwSunpo& s = d.EntSunpo[0];
  EXPECT_EQ(s.bSxfMode, 0);
  EXPECT_EQ(s.Ho1.att.nPenColor, s.att.nPenColor);
  EXPECT_EQ(s.Kt2.att.nPenStyle, 0);
  EXPECT_EQ(s.Te1.dBairitsu, 0);
  EXPECT_EQ(s.Moji.str, u"100");
  EXPECT_EQ(d.EntTen[1].nCode, 5u);
  EXPECT_EQ(d.EntTen[0].dBairitsu, 1.0);
  EXPECT_EQ(d.EntSolid[0].Color, 0x00FF00u);
}

// A hand-made list after a default header: the caller appends the count and
// the tagged elements.
Bytes WithList(int ver, const ByteBuilder& list, bool defs = true) {
  ByteBuilder b;
  b.Append(DefaultJwwHeader(ver)).Append(list.bytes());
  if (defs) b.U16(0);
  if (ver >= 700) b.U32(0);
  return b.bytes();
}

ByteBuilder& Line(ByteBuilder& b, double x) { return b.Attr(1, 1).F64(x).F64(0).F64(x).F64(1); }

// A text "x" with an empty font name.
ByteBuilder& Text(ByteBuilder& b) {
  b.Attr(1, 1);
  for (int k = 0; k < 4; ++k) b.F64(0);
  return b.U32(0).F64(3).F64(3).F64(0).F64(0).U8(0).U8(1).Raw("x");
}

TEST(JwwElements, PointMarkerAndSolidColourAddTheirFields) {
  ByteBuilder list;
  list.U16(4);
  list.NewClass("CDataTen").Attr(100, 1).F64(1).F64(2).U32(0).U32(3).F64(0.5).F64(2);
  list.ClassRef(1).Attr(1, 1).F64(3).F64(4).U32(1);
  list.NewClass("CDataSolid").Attr(1, 10);
  for (int k = 0; k < 8; ++k) list.F64(k);
  list.U32(0x112233);
  list.ClassRef(4).Attr(1, 9);
  for (int k = 0; k < 8; ++k) list.F64(k);
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(WithList(600, list)));
  ASSERT_EQ(d.EntTenN(), 2);
  EXPECT_EQ(d.EntTen[0].nCode, 3u);
  EXPECT_EQ(d.EntTen[0].dBairitsu, 2);
  EXPECT_EQ(d.EntTen[1].start_x, 3);
  EXPECT_EQ(d.EntTen[1].bKariten, 1u);
  EXPECT_EQ(d.EntTen[1].dBairitsu, 1.0);
  ASSERT_EQ(d.EntSolidN(), 2);
  EXPECT_EQ(d.EntSolid[0].Color, 0x112233u);
  EXPECT_EQ(d.EntSolid[1].Color, 0u);
  EXPECT_EQ(d.EntSolid[1].DPoint3_y, 7);
}

TEST(JwwElements, NullObjectsTakeAPlaceAndAnIndex) {
  // The line class takes index 1 and its object 2, the null object 3, the
  // second line 4: the text class introduced next is number 5, and the last
  // text refers to it.
  ByteBuilder list;
  list.U16(5);
  Line(list.NewClass("CDataSen"), 1);
  list.U16(0);
  Line(list.ClassRef(1), 2);
  Text(list.NewClass("CDataMoji"));
  Text(list.ClassRef(5));
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(WithList(600, list)));
  EXPECT_EQ(d.Enthd.n1, 5);
  EXPECT_EQ(d.EntLineN(), 2);
  EXPECT_EQ(d.EntMojiN(), 2);
  EXPECT_EQ(d.EntNo.size(), 4u);
}

TEST(JwwElements, TagsOfUnknownClassesAreSkippedWithoutCounting) {
  ByteBuilder list;
  list.U16(2);
  Line(list.NewClass("CDataSen"), 1);
  list.ClassRef(9);   // no class 9: the next tag follows at once
  list.U16(0x1234);   // an object reference: names no class either
  Line(list.ClassRef(1), 2);
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(WithList(600, list)));
  ASSERT_EQ(d.EntLineN(), 2);
  EXPECT_EQ(d.EntLine[1].start_x, 2);
}

TEST(JwwElements, AnUnknownClassNameEndsTheRead) {
  ByteBuilder list;
  list.U16(2);
  Line(list.NewClass("CDataSen"), 1);
  list.NewClass("CDataFoo");
  TJwwData d;
  EXPECT_FALSE(d.FileInBytes(WithList(600, list)));
  EXPECT_EQ(d.EntLineN(), 1);
}

TEST(JwwElements, ListsThatEndEarlyFailAndKeepWhatWasRead) {
  ByteBuilder list;
  list.U16(60000);  // announced, far more than present
  Line(list.NewClass("CDataSen"), 1);
  Line(list.ClassRef(1), 2);
  list.ClassRef(9).ClassRef(9);  // tags naming nothing, up to the end
  TJwwData d;
  EXPECT_FALSE(d.FileInBytes(WithList(600, list, false)));
  EXPECT_EQ(d.EntLineN(), 2);
  EXPECT_EQ(d.Enthd.n1, 60000);
  EXPECT_EQ(d.EntNo.size(), 2u);
}

// Each prefix also says where reading stopped: within the prefix, never
// before where the shorter prefix stopped, exactly at the cut when it falls
// between two reads (the element count after the header, the image count
// that ends the file).
TEST(JwwElements, EveryPrefixOfADrawingFailsCleanly) {
  TJwwData src = EveryKind();
  const Bytes whole = JwwBytes(src, 700);
  const std::size_t header = DefaultJwwHeader(700).size();
  const std::size_t imageCount = whole.size() - 4;
  std::size_t before = 0;
  for (std::size_t n = header; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    TJwwData d;
    d.BindImageExr = true;
    ASSERT_FALSE(d.FileInBytes(std::span(whole).first(n)));
    ASSERT_TRUE(d.ReadStoppedAt.has_value());
    EXPECT_LE(*d.ReadStoppedAt, n);
    EXPECT_GE(*d.ReadStoppedAt, before);
    if (n == header || n == imageCount) {
      EXPECT_EQ(*d.ReadStoppedAt, n);
    }
    before = *d.ReadStoppedAt;
  }
  TJwwData d;
  d.BindImageExr = true;
  EXPECT_TRUE(d.FileInBytes(whole));
  EXPECT_FALSE(d.ReadStoppedAt.has_value());
}

TEST(JwwElements, CountsBeyond65534UseThe32BitForm) {
  TJwwData src;
  src.DataDefaultSet();
  for (int i = 0; i < 70000; ++i) src.AddEntLine(0, 0, 0, 1, 1, 0, 0, i, 0, i, 1);
  src.AddEntPost();
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(JwwBytes(src, 600)));
  EXPECT_EQ(d.EntLineN(), 70000);
  EXPECT_EQ(d.EntLine[69999].start_x, 69999);
}

TEST(JwwFilePrevIn, StopsAfterTheGivenNumberOfElementTags) {
  TJwwData src = EveryKind();
  const Bytes bytes = JwwBytes(src, 600);
  struct Case {
    int zmax;
    int lines, elements, defs;
  } const cases[] = {{0, 0, 0, 0}, {-5, 0, 0, 0}, {1, 1, 1, 0}, {9, 1, 9, 0}, {10, 1, 9, 1}, {1000, 1, 9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zmax);
    TJwwData d;
    EXPECT_TRUE(d.FilePrevInBytes(bytes, c.zmax));
    EXPECT_EQ(d.EntLineN(), c.lines);
    EXPECT_EQ(static_cast<int>(d.EntNo.size()), c.elements);
    EXPECT_EQ(d.EntBlockDefN(), c.defs);
    if (c.defs > 0) {
      EXPECT_EQ(d.EntBlockDef[0].mLineN(), 1);
    }
  }
}

TEST(GetFontNames, ListsEachFontOnceInOrderOfUse) {
  TJwwData d;
  d.DataDefaultSet();
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"A", u"x");
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"@B", u"x");
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"@B", u"x");
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"@@A", u"x");
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"D");
  d.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"C", u"x");
  d.GetFontNames();
  EXPECT_EQ(d.FontNames, (std::vector<std::u16string>{u"A", u"@B", u"C"}));
  EXPECT_EQ(d.GetFontNamesIndex(u"@@C"), 2);
  EXPECT_EQ(d.GetFontNamesIndex(u"@@@@A"), -1);
  EXPECT_EQ(d.GetFontNamesIndex(u"B"), -1);
}

}  // namespace
