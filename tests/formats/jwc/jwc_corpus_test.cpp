// The DOS-era files of the corpus: JWC drawings written by Jw_cad 7.11 and
// the JWK symbols shipped with Jw_cad. Expected values are those Jw_cad
// wrote into the headers and shows in its status bar (paper and the scale
// of the write layer's group).
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "tests/formats/jwc/jwc_compare.h"
#include "tests/support/test_data.h"

namespace {

// Expected header counts, titles, paper code and size, write-group scale and first text of one
// corpus drawing.
struct JwcCase {
  const char* file;
  std::int32_t lines, arcs, texts, points, vpoints;
  const char16_t* comment1;
  const char16_t* comment2;
  int psize;
  double paperW, paperH;
  float scale;  // of the group holding the write layer
  const char16_t* firstText;
};

const JwcCase kJwcFiles[] = {
    {"2blocks.jwc", 2, 2, 6, 0, 0, u"", u"", 3, 420, 297, 50, u"Printer_Orientation = 0"},
    {"Test1.jwc", 1642, 4, 36, 4, 0, u"日影図　ＴＥＳＴ用データ", u"（陸屋根）", 2, 594, 420, 100, u"５ｍラインの書き方"},
    {"Test3.jwc", 104, 6, 56, 22, 11, u"日影図ＴＥＳＴ用データ", u"（ドーム屋根の概略日影図）", 2, 594, 420, 200,
     u"10,000"},
    {"Test6.jwc", 1641, 67, 235, 19, 0, u"２．５用ＴＥＳＴデータ", u"", 2, 594, 420, 200, u"2.7,.2"},
    // The second comment fills its slot without a zero byte.
    {"ref_dim_img_textvar.jwc", 10, 0, 11, 6, 0, u"", u"reference: dimensions, bound ima", 2, 594, 420, 100,
     u"20,567.87"},
    {"木造平面例.jwc", 751, 20, 9, 0, 0, u"木造平面図", u" ", 4, 297, 210, 100, u"ＤＫ"},
    {"Ａマンション平面例.jwc", 1710, 215, 56, 10, 0, u"マンション", u"基準階平面図　１／１００", 3, 420, 297, 100,
     u"洋室"},
};

// Drawings sit under the corpus directory in jwcad711/jwc; the path is returned as UTF-16 for the
// FileIn and FileCheck calls.
std::u16string JwcPath(const char* file) {
  return (testdata::CorpusDir() / "jwcad711" / "jwc" / file).u16string();
}

// strSpace is the header field that the file-size check adds as its final term.
struct JwkCase {
  const char* file;
  std::int32_t lines, arcs, points, texts, strSpace;
  const char16_t* comment1;
  float dispScale;
};

const JwkCase kJwkFiles[] = {
    {"《図形01》建築１/B-KIT.JWK", 22, 6, 0, 0, 0, u"押入　建具準備", 0.048889f},
    {"《図形01》建築１/DESK.JWK", 13, 18, 0, 0, 0, u"", 0.060274f},
    {"《図形01》建築１/TEL_P.JWK", 13, 20, 0, 0, 0, u"", 0.362671f},
    {"《図形02》建築２/選択拡張子.jwk", 0, 0, 0, 5, 41, u"                                ", 0.053233f},
};

std::u16string JwkPath(const char* file) {
  return (testdata::CorpusDir() / "KEINOS+Jw_cad-for-Mac" / "JW-CAD.7.11_for_Mac.app" / "Contents" / "Resources" /
          "drive_c" / "jww" / file)
      .u16string();
}

}  // namespace

TEST(JwcCorpus, DrawingsReadCompletely) {
  TOVIK_REQUIRE_CORPUS();
  for (const JwcCase& c : kJwcFiles) {
    SCOPED_TRACE(c.file);
    const std::u16string path = JwcPath(c.file);
    ASSERT_TRUE(TJwcData::FileCheck(path));
    // The two signature checks must not both accept one file.
    EXPECT_FALSE(TJwkData::FileCheck(path));
    TJwcData d;
    ASSERT_TRUE(d.FileIn(path));
    const TEntJwcHeader& h = d.Enthd;
    EXPECT_EQ((std::array{h.lineCount, h.arcCount, h.mojiCount, h.tenCount, h.vtenCount}),
              (std::array{c.lines, c.arcs, c.texts, c.points, c.vpoints}));
    // Header counts and element vector sizes must agree, so every counted record was read.
    EXPECT_EQ((std::array{d.lineN(), d.arcN(), d.mojiN(), d.tenN()}), (std::array{c.lines, c.arcs, c.texts, c.points}));
    EXPECT_TRUE(h.scaleF);
    EXPECT_EQ(h.comment1, c.comment1);
    EXPECT_EQ(h.comment2, c.comment2);
    EXPECT_EQ(h.psize, c.psize);
    double w = 0;
    double ht = 0;
    d.GetPaperSize(w, ht);
    EXPECT_EQ(w, c.paperW);
    EXPECT_EQ(ht, c.paperH);
    // dataUnit is the paper width over 518 drawing units, e.g. 594 / 518 for paper code 2.
    EXPECT_FLOAT_EQ(h.dataUnit, static_cast<float>(c.paperW / 518));
    EXPECT_EQ(h.wLayScale, c.scale);
    // The write layer number holds its group in the high nibble, so 0x5A would select group 5.
    EXPECT_EQ(d.EntLgrp[(h.wLayNo >> 4) & 15].scale, c.scale);
    ASSERT_GT(d.mojiN(), 0);
    EXPECT_EQ(d.EntMoji[0].s, c.firstText);
    // U+FFFD would mark a byte sequence the text decoder could not map.
    for (const TEntJwcMoji2& m : d.EntMoji) EXPECT_EQ(m.s.find(u'\uFFFD'), std::u16string::npos) << "undecodable text";
  }
}

TEST(JwcCorpus, NamesAndVirtualPoints) {
  TOVIK_REQUIRE_CORPUS();
  TJwcData d;
  ASSERT_TRUE(d.FileIn(JwcPath("2blocks.jwc")));
  EXPECT_EQ(d.EntLay[0x80].name, u"通り芯");
  EXPECT_EQ(d.EntLay[0x86].name, u"見え掛か");  // fills its slot
  ASSERT_TRUE(d.FileIn(JwcPath("Ａマンション平面例.jwc")));
  EXPECT_EQ(d.EntLgrp[0].name, u"一般図");
  // Group scales are read as fractions here, not only whole numbers.
  EXPECT_FLOAT_EQ(d.EntLgrp[12].scale, 0.5f);
  ASSERT_TRUE(d.FileIn(JwcPath("Test3.jwc")));
  // Eleven virtual points, all on the paper.
  for (int i = 1; i <= d.Enthd.vtenCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(d.EntVten[i].x, 0);
    EXPECT_LT(d.EntVten[i].x, 594);
    EXPECT_GT(d.EntVten[i].y, 0);
    EXPECT_LT(d.EntVten[i].y, 420);
  }
}

TEST(JwcCorpus, DrawingsSurviveARoundTrip) {
  TOVIK_REQUIRE_CORPUS();
  for (const JwcCase& c : kJwcFiles) {
    SCOPED_TRACE(c.file);
    TJwcData d;
    ASSERT_TRUE(d.FileIn(JwcPath(c.file)));
    // Only the image references to the temporary folder change size.
    const auto shortened = std::count_if(d.EntMoji.begin(), d.EntMoji.end(),
                                         [](const TEntJwcMoji2& m) { return m.s.starts_with(u"^@BM%temp%"); });
    ByteString bytes;
    ASSERT_TRUE(d.FileOutBytes(bytes));
    // Writing drops the six characters of %temp% from each such reference, so the written file is
    // 6 bytes shorter per reference and otherwise the same size.
    EXPECT_EQ(bytes.size(), testdata::ReadFileBytes(JwcPath(c.file)).size() - 6 * shortened);
    TJwcData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    // The document as read and the same document written and read back must agree.
    jwctest::ExpectSameJwc(d, r);
  }
}

TEST(JwcCorpus, BoundImageReferenceIsShortenedOnWriting) {
  TOVIK_REQUIRE_CORPUS();
  TJwcData d;
  ASSERT_TRUE(d.FileIn(JwcPath("ref_dim_img_textvar.jwc")));
  ASSERT_EQ(d.mojiN(), 11);
  EXPECT_EQ(d.EntMoji[9].s, u"TEXT %f in a sentence");
  EXPECT_EQ(d.EntMoji[10].s, u"^@BM%temp%C__img_img_bmp.bmp,87.2054,58.137,0,0,1,0");
  ByteString bytes;
  ASSERT_TRUE(d.FileOutBytes(bytes));
  TJwcData r;
  ASSERT_TRUE(r.FileInBytes(bytes));
  // The %temp% part is gone after the round trip while the rest of the reference is unchanged.
  EXPECT_EQ(r.EntMoji[10].s, u"^@BMC__img_img_bmp.bmp,87.2054,58.137,0,0,1,0");
}

TEST(JwcCorpus, PreviewOfARealDrawing) {
  TOVIK_REQUIRE_CORPUS();
  TJwcData d;
  // A preview stops after 99 + 1 elements, all lines in this drawing of 104, so no arc, text or
  // layer name is read.
  ASSERT_TRUE(d.FilePrevIn(JwcPath("Test3.jwc"), 99));
  EXPECT_EQ(d.lineN(), 100);
  EXPECT_EQ(d.arcN(), 0);
  EXPECT_EQ(d.EntLay[0].name, u"");
}

TEST(JwkCorpus, SymbolsReadCompletely) {
  TOVIK_REQUIRE_CORPUS();
  for (const JwkCase& c : kJwkFiles) {
    SCOPED_TRACE(c.file);
    const std::u16string path = JwkPath(c.file);
    ASSERT_TRUE(TJwkData::FileCheck(path));
    EXPECT_FALSE(TJwcData::FileCheck(path));
    TJwkData d;
    ASSERT_TRUE(d.FileIn(path));
    const TEntJwkHeader& h = d.Enthd;
    EXPECT_EQ((std::array{h.lineCount, h.arcCount, h.tenCount, h.mojiCount, h.strSpace}),
              (std::array{c.lines, c.arcs, c.points, c.texts, c.strSpace}));
    EXPECT_EQ((std::array{d.lineN(), d.arcN(), d.tenN(), d.mojiN()}), (std::array{c.lines, c.arcs, c.points, c.texts}));
    EXPECT_EQ(h.comment1, c.comment1);
    EXPECT_FLOAT_EQ(h.scale, 100);
    EXPECT_FLOAT_EQ(h.dispScale, c.dispScale);
    // A 400-byte header, then 22 bytes per line, 32 per arc, 12 per point and 24 per text, then
    // the text pool: B-KIT gives 400 + 22 * 22 + 32 * 6 = 1076.
    EXPECT_EQ(testdata::ReadFileBytes(path).size(),
              400u + 22 * c.lines + 32 * c.arcs + 12 * c.points + 24 * c.texts + c.strSpace);

    ByteString bytes;
    ASSERT_TRUE(d.FileOutBytes(bytes));
    TJwkData r;
    ASSERT_TRUE(r.FileInBytes(bytes));
    jwctest::ExpectSameJwk(d, r);
  }
}

TEST(JwkCorpus, SymbolTextsAndArcs) {
  TOVIK_REQUIRE_CORPUS();
  TJwkData d;
  ASSERT_TRUE(d.FileIn(JwkPath("《図形02》建築２/選択拡張子.jwk")));
  std::vector<std::u16string> texts;
  for (const TEntJwcMoji2& m : d.EntMoji) texts.push_back(m.s);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"選択する", u"拡張子を", u"[.jws]", u"にしてく", u"ださい"}));
  ASSERT_TRUE(d.FileIn(JwkPath("《図形01》建築１/B-KIT.JWK")));
  // Radius 30 with flatness 1, drawn from 180 to 270 degrees.
  EXPECT_FLOAT_EQ(d.EntArc[0].r, 30);
  EXPECT_FLOAT_EQ(d.EntArc[0].h, 1);
  EXPECT_FLOAT_EQ(d.EntArc[0].st, 180);
  EXPECT_FLOAT_EQ(d.EntArc[0].et, 270);
}
