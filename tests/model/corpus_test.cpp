// Every real drawing opened as the viewer opens it: the model holds what
// flattening must give, and the drawing of blocks with dimensions shows the
// texts Jw_cad shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/model_globals.h"
#include "tests/model/model_test_util.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct Counts {
  long line = 0, enko = 0, ten = 0, moji = 0, solid = 0;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "lines " << c.line << ", arcs " << c.enko << ", points " << c.ten << ", texts " << c.moji << ", solids "
            << c.solid;
}

// Elements of one list of a document; a dimension gives its line and text,
// and of its SXF parts at the top level the extension lines that have a
// length and the end marks that have a scale, in a block all four.
void AddList(Counts& c, const std::vector<TEntJwwNo>& no, const TJwwDocBase& doc, const TEntJwwBlockDef* def) {
  const auto& sunpo = def ? def->mSunpo : doc.EntSunpo;
  for (const TEntJwwNo& n : no) {
    switch (n.EntType) {
      case kEntLine:
        ++c.line;
        break;
      case kEntEnko:
        ++c.enko;
        break;
      case kEntTen:
        ++c.ten;
        break;
      case kEntMoji:
        ++c.moji;
        break;
      case kEntSolid:
        ++c.solid;
        break;
      case kEntSunpo: {
        const TEntJwwSunpo& s = sunpo[static_cast<std::size_t>(n.EntNo)];
        ++c.line;
        ++c.moji;
        if (s.bSxfMode == 0) break;
        for (const TEntJwwLine* h : {&s.Ho1, &s.Ho2}) {
          if (def || std::hypot(h->end_x - h->start_x, h->end_y - h->start_y) > 1e-10) ++c.line;
        }
        for (const TEntJwwTen* t : {&s.Te1, &s.Te2}) {
          if (def || t->dBairitsu > 1e-10) ++c.ten;
        }
        break;
      }
      default:
        break;
    }
  }
}

// Top-level elements plus, for each placed instance, its definition's.
Counts Expected(const TJwwDocBase& doc) {
  Counts c;
  AddList(c, doc.EntNo, doc, nullptr);
  for (const TEntJwwBlockTree& node : doc.EntBlockTree) {
    if (node.defno < 0) continue;
    const TEntJwwBlockDef& d = doc.EntBlockDef[static_cast<std::size_t>(node.defno)];
    AddList(c, d.mNo, doc, &d);
  }
  return c;
}

Counts ModelCounts(const TJwData& jw) {
  return {jw.EntLineN(), jw.EntEnkoN(), jw.EntTenN(), jw.EntMojiN(), jw.EntSolidN()};
}

// Opens the file with the first format that accepts it; 0 when none does.
int Open(TJwFileOpener& o, const fs::path& p) {
  const std::u16string f = FromFsPath(p);
  if (o.OpenFileJWW(f) || o.OpenFileJWS(f) || o.OpenFileJWC(f) || o.OpenFileJWK(f)) return o.JWtype;
  return 0;
}

TEST(ModelCorpus, EveryDrawingFlattensToWhatItsDocumentHolds) {
  TOVIK_REQUIRE_CORPUS();
  testdata::TempFolder images;
  TJwFileOpener o(FromFsPath(images.path()) + u"/");
  int opened = 0;
  for (const fs::path& p : testdata::CorpusFiles({".jww", ".jws", ".jwc", ".jwk"})) {
    SCOPED_TRACE(p.string());
    const int type = Open(o, p);
    ASSERT_NE(type, 0);
    ++opened;
    Counts want;
    switch (type) {
      case 1:
        want = Expected(o.JWW);
        break;
      case 2:
        want = Expected(o.JWS);
        break;
      case 3:
        want = {o.JWC.lineN(), o.JWC.arcN(), o.JWC.tenN() + std::clamp(o.JWC.Enthd.vtenCount, 0, kJwcVtenMax),
                o.JWC.mojiN(), 0};
        break;
      default:
        want = {o.JWK.lineN(), o.JWK.arcN(), o.JWK.tenN(), o.JWK.mojiN(), 0};
        break;
    }
    EXPECT_EQ(ModelCounts(o.JW), want);
    modeltest::ExpectConsistentEntityList(o.JW);
    EXPECT_LE(ZahyoMinX, ZahyoMaxX);
    EXPECT_LE(ZahyoMinY, ZahyoMaxY);
    EXPECT_GT(PaperWidth, 0);
  }
  EXPECT_GT(opened, 0);
}

// Five instances of one block holding a dimension, a circle, an arc, a text
// and a solid: placed as drawn, rotated by 30 degrees, mirrored, scaled by
// (2, 1), and scaled inside a rotated placement. Jw_cad recomputes the
// scaled copies' value from their placed dimension line (10284mm); the
// others keep the stored 5142mm.
TEST(ModelCorpus, BlocksWithDimensionsShowTheValuesJwCadShows) {
  TOVIK_REQUIRE_CORPUS();
  testdata::TempFolder images;
  TJwFileOpener o(FromFsPath(images.path()) + u"/");
  ASSERT_TRUE(o.OpenFileJWW(FromFsPath(testdata::CorpusDir() / "jwcad711" / "zoo" / "zoo_blocks.jww")));
  std::map<std::u16string, int> texts;
  for (const TEntJwwMoji& m : o.JW.EntMoji) ++texts[m.str];
  EXPECT_EQ(texts[u"10284mm"], 2);
  EXPECT_EQ(texts[u"5142mm"], 3);
  EXPECT_EQ(o.JW.EntMojiN(), 10);
  EXPECT_EQ(o.JW.EntEnkoN(), 10);
  EXPECT_EQ(o.JW.EntSolidN(), 5);
  // The recomputed texts lie along their placed dimension lines.
  for (const TEntJwNo& e : o.JW.EntNo) {
    if (e.EntType != kJwMoji) continue;
    const TEntJwwMoji& m = o.JW.EntMoji[static_cast<std::size_t>(e.EntNo)];
    if (m.str != u"10284mm") continue;
    const TEntJwNo* line = &e - 1;
    ASSERT_EQ(line->EntType, kJwLine);
    const TEntJwwLine& l = o.JW.EntLine[static_cast<std::size_t>(line->EntNo)];
    EXPECT_NEAR(std::hypot(l.end_x - l.start_x, l.end_y - l.start_y) * o.JW.EntLgrp[l.att.nGLayer].adScale, 10284, 1);
    EXPECT_NEAR(std::remainder(m.degKakudo - GetAngle(l.end_x - l.start_x, l.end_y - l.start_y) * 180 / kPi, 180), 0,
                1e-6);
  }
}

}  // namespace
