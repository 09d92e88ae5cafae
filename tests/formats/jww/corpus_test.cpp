// Every JWW and JWS drawing of the corpus reads completely, survives being
// written back at its own version, and is written again byte for byte the
// same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "tests/formats/jww/jww_test_util.h"
#include "tests/support/test_data.h"

namespace {

// A text starting with this prefix in a figure's main list is expected back with only "^@BM".
constexpr std::u16string_view kTempMark = u"^@BM%temp%";

// What the writer does to a text: line marks go, and in the main list of a
// figure bound-image references lose their marker.
std::u16string Written(const std::u16string& s, bool dropTempMark) {
  std::u16string out = StrRemoveLineMarks(s);
  if (dropTempMark && out.starts_with(kTempMark)) out = u"^@BM" + out.substr(kTempMark.size());
  return out;
}

// The writer stores sizes as absolute values clamped to [1e-10, 1e10]: -3 comes back as 3, and 0
// as 1e-10.
double TextSize(double v) { return std::clamp(std::abs(v), 1e-10, 1e10); }

// Normalises a copy of the original the way the writer does, then compares the whole element.
void ExpectText(const TEntJwwMoji& a, const TEntJwwMoji& b, bool dropTempMark) {
  TEntJwwMoji x = a;
  x.dSizeX = TextSize(a.dSizeX);
  x.dSizeY = TextSize(a.dSizeY);
  x.strFontName = StrRemoveLineMarks(a.strFontName);
  x.str = Written(a.str, dropTempMark);
  EXPECT_TRUE(x == b) << ToUtf8(a.str);
}

// Borrowed references to the eight element vectors, so the main list and each definition share one
// comparison; a Lists value must not outlive its document.
struct Lists {
  const std::vector<TEntJwwNo>& no;
  const std::vector<TEntJwwLine>& line;
  const std::vector<TEntJwwEnko>& enko;
  const std::vector<TEntJwwTen>& ten;
  const std::vector<TEntJwwMoji>& moji;
  const std::vector<TEntJwwSunpo>& sunpo;
  const std::vector<TEntJwwSolid>& solid;
  const std::vector<TEntJwwBlock>& block;
};

Lists MainOf(const TJwwDocBase& d) {
  return {d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
}
Lists DefOf(const TEntJwwBlockDef& d) {
  return {d.mNo, d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, d.mBlock};
}

// The same elements in the same order; placement numbers are compared
// through the block trees instead.
void ExpectSameList(const Lists& a, const Lists& b, bool dropTempMark) {
  ASSERT_EQ(a.no.size(), b.no.size());
  for (std::size_t i = 0; i < a.no.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    const TEntJwwNo& na = a.no[i];
    const TEntJwwNo& nb = b.no[i];
    ASSERT_EQ(na.EntType, nb.EntType);
    // EntNo indexes the per-kind vector, and the two indexes can differ between the documents.
    const auto ia = static_cast<std::size_t>(na.EntNo);
    const auto ib = static_cast<std::size_t>(nb.EntNo);
    switch (na.EntType) {
      case kEntLine: EXPECT_TRUE(a.line[ia] == b.line[ib]); break;
      case kEntEnko: EXPECT_TRUE(a.enko[ia] == b.enko[ib]); break;
      case kEntTen: EXPECT_TRUE(a.ten[ia] == b.ten[ib]); break;
      case kEntMoji: ExpectText(a.moji[ia], b.moji[ib], dropTempMark); break;
      case kEntSunpo: {
        TEntJwwSunpo x = a.sunpo[ia];
        const TEntJwwSunpo& y = b.sunpo[ib];
        ExpectText(x.Moji, y.Moji, dropTempMark);
        // Once the text has been compared alone, y's text is copied over so that == checks only
        // the rest.
        x.Moji = y.Moji;
        EXPECT_TRUE(x == y);
        break;
      }
      case kEntSolid: EXPECT_TRUE(a.solid[ia] == b.solid[ib]); break;
      case kEntBlock: {
        TEntJwwBlock x = a.block[ia];
        // Placement numbers change with renumbering and are checked through the trees, so b's
        // number is taken.
        x.nNumber = b.block[ib].nNumber;
        EXPECT_TRUE(x == b.block[ib]);
        break;
      }
      default: ADD_FAILURE() << "entry without element";
    }
  }
}

// Same elements, the definitions the tree reaches (renumbered, names
// cleaned), and the same placed blocks.
void ExpectSameDrawing(const TJwwDocBase& a, const TJwwDocBase& b, bool figure) {
  ExpectSameList(MainOf(a), MainOf(b), figure);
  // Only definitions with ref_flag are expected in b, in the same relative order, each renumbered
  // to its ref_no.
  std::vector<const TEntJwwBlockDef*> kept;
  for (const auto& d : a.EntBlockDef) {
    if (d.ref_flag) kept.push_back(&d);
  }
  ASSERT_EQ(kept.size(), b.EntBlockDef.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "definition " << k);
    const TEntJwwBlockDef& x = *kept[k];
    const TEntJwwBlockDef& y = b.EntBlockDef[k];
    EXPECT_EQ(y.nNumber, static_cast<std::uint32_t>(x.ref_no));
    EXPECT_EQ(y.strName, StrRemoveLineMarks(x.strName));
    EXPECT_TRUE(x.att == y.att);
    EXPECT_EQ(x.dtime, y.dtime);
    // The temp-mark rewrite applies only to the main list of a figure, never inside definitions.
    ExpectSameList(DefOf(x), DefOf(y), false);
  }
  ASSERT_EQ(a.EntBlockTreeN(), b.EntBlockTreeN());
  for (std::size_t i = 0; i < a.EntBlockTree.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "placed block " << i);
    TEntJwwBlockTree x = a.EntBlockTree[i];
    const TEntJwwBlockTree& y = b.EntBlockTree[i];
    ASSERT_EQ(x.defno < 0, y.defno < 0);
    if (x.defno >= 0) {
      EXPECT_EQ(b.EntBlockDef[static_cast<std::size_t>(y.defno)].nNumber,
                static_cast<std::uint32_t>(a.EntBlockDef[static_cast<std::size_t>(x.defno)].ref_no));
    }
    x.name = StrRemoveLineMarks(x.name);
    // no and defno are overwritten only after defno's number has been matched above, so ==
    // compares the rest.
    x.no = y.no;
    x.defno = y.defno;
    EXPECT_TRUE(x == y);
  }
}

TEST(JwwCorpus, EveryDrawingReadsRoundTripsAndRewritesIdentically) {
  TOVIK_REQUIRE_CORPUS();
  const auto files = testdata::CorpusFiles({".jww"});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    TempDir images;
    TJwwData a;
    // Both documents use one temp folder: a has BindImageExp set, and b has BindImageExr set.
    a.BindImageExp = true;
    a.BindImageFolder = images.Folder();
    ASSERT_TRUE(a.FileIn(FromFsPath(file)));
    // a is written at its own version. The first write is read back by b, and b's write must equal
    // it byte for byte.
    const Bytes first = JwwBytes(a, a.Enthd.jwVer);
    TJwwData b;
    b.BindImageExr = true;
    b.BindImageFolder = images.Folder();
    ASSERT_TRUE(b.FileInBytes(first));
    EXPECT_EQ(b.Enthd.jwVer, a.Enthd.jwVer);
    EXPECT_EQ(b.Enthd.strMemo, a.Enthd.strMemo);
    EXPECT_EQ(b.BindImageN(), a.BindImageN());
    ExpectSameDrawing(a, b, false);
    EXPECT_TRUE(JwwBytes(b, b.Enthd.jwVer) == first);
  }
}

TEST(JwsCorpus, EveryFigureReadsRoundTripsAndRewritesIdentically) {
  TOVIK_REQUIRE_CORPUS();
  const auto files = testdata::CorpusFiles({".jws"});
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    TJwsData a;
    ASSERT_TRUE(a.FileIn(FromFsPath(file)));
    const Bytes first = JwsBytes(a, a.Enthd.jwVer);
    TJwsData b;
    ASSERT_TRUE(b.FileInBytes(first));
    EXPECT_EQ(b.Enthd.jwVer, a.Enthd.jwVer);
    EXPECT_EQ(b.Enthd.Mx2, a.Enthd.Mx2);
    // A figure passes true, so main-list texts lose the temp mark.
    ExpectSameDrawing(a, b, true);
    EXPECT_TRUE(JwsBytes(b, b.Enthd.jwVer) == first);
  }
}

// Only the whole file reads; none of its prefixes does, and none crashes.
TEST(JwwCorpus, EveryPrefixOfSmallRealFilesFails) {
  TOVIK_REQUIRE_CORPUS();
  const Bytes jww = testdata::ReadFileBytes(testdata::CorpusDir() / "jwcad711/made/ref_v230.jww");
  const Bytes jws = testdata::ReadFileBytes(testdata::CorpusDir() / "jwcad711/made/ref_figure.jws");
  ASSERT_FALSE(jww.empty());
  ASSERT_FALSE(jws.empty());
  for (std::size_t n = 0; n < jww.size(); ++n) {
    TJwwData d;
    // Every strict prefix must fail and report a stop offset no later than its own length.
    ASSERT_FALSE(d.FileInBytes(std::span(jww).first(n))) << n;
    ASSERT_TRUE(d.ReadStoppedAt.has_value()) << n;
    EXPECT_LE(*d.ReadStoppedAt, n);
  }
  for (std::size_t n = 0; n < jws.size(); ++n) {
    TJwsData d;
    ASSERT_FALSE(d.FileInBytes(std::span(jws).first(n))) << n;
    ASSERT_TRUE(d.ReadStoppedAt.has_value()) << n;
    EXPECT_LE(*d.ReadStoppedAt, n);
  }
  // The whole file reads and reports no stop offset.
  TJwwData d;
  EXPECT_TRUE(d.FileInBytes(jww));
  EXPECT_FALSE(d.ReadStoppedAt.has_value());
}

TEST(JwwCorpus, UnicodeStringsAndNestedBlocksRead) {
  TOVIK_REQUIRE_CORPUS();
  TJwwData u;
  ASSERT_TRUE(u.FileIn(FromFsPath(testdata::CorpusDir() / "monozukuri-ai+ezjww/jww_samples/block_regressions/out1_in2.jww")));
  ASSERT_GT(u.EntBlockDefN(), 0);
  // A block name read from this file ends with the tail "@@SfigorgFlag@@4".
  EXPECT_TRUE(u.EntBlockDef[0].strName.ends_with(u"@@SfigorgFlag@@4")) << ToUtf8(u.EntBlockDef[0].strName);
  TJwwData n;
  ASSERT_TRUE(n.FileIn(FromFsPath(testdata::CorpusDir() / "jwcad711/zoo/zoo_blocks.jww")));
  int nested = 0;
  // At least one node must lie below the top level to show that nesting was read.
  for (const auto& node : n.EntBlockTree) nested += node.level > 0 ? 1 : 0;
  EXPECT_GT(nested, 0);
}

TEST(JwwCorpus, TheBoundImageIsExtracted) {
  TOVIK_REQUIRE_CORPUS();
  TempDir images;
  TJwwData d;
  d.BindImageExp = true;
  d.BindImageFolder = images.Folder();
  ASSERT_TRUE(d.FileIn(FromFsPath(testdata::CorpusDir() / "jwcad711/made/ref_dim_img_textvar.jww")));
  ASSERT_EQ(d.BindImageN(), 1);
  // The bound image is named with .gz; exploding it writes the file without that suffix, and its
  // first two bytes are the BMP signature "BM".
  EXPECT_TRUE(d.BindImage[0].Fname.ends_with(u".gz"));
  d.BindImageExplode();
  const std::u16string image = images.Folder() + d.BindImage[0].Fname.substr(0, d.BindImage[0].Fname.size() - 3);
  const Bytes bmp = testdata::ReadFileBytes(ToFsPath(image));
  ASSERT_GE(bmp.size(), 2u);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
}

}  // namespace
