// Block definitions, the block tree and its limits, names and numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "formats/jww/jww_data.h"
#include "tests/formats/jww/jww_test_util.h"

namespace {

constexpr double kEps = 1e-12;

// Definitions 0..n-1, named B0.. (AddBlkDef appends the "@@SfigorgFlag@@4" tail).
TJwwData WithDefinitions(int n) {
  TJwwData d;
  d.DataDefaultSet();
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B" + std::u16string(1, static_cast<char16_t>(u'0' + i))));
  }
  return d;
}

TEST(BlockTree, TopLevelMatrixCombinesScaleAndRotation) {
  TJwwData d = WithDefinitions(1);
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 10, 20, 2, 3, 90));
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), 1);
  const TEntJwwBlockTree& n = d.EntBlockTree[0];
  EXPECT_NEAR(n.r1, 0, kEps);
  EXPECT_NEAR(n.r2, -3, kEps);
  EXPECT_NEAR(n.r3, 2, kEps);
  EXPECT_NEAR(n.r4, 0, kEps);
  EXPECT_EQ(n.x, 10);
  EXPECT_EQ(n.level, 0);
  EXPECT_EQ(n.parent, -1);
  EXPECT_EQ(n.defno, 0);
  EXPECT_EQ(n.name, u"B0@@SfigorgFlag@@4");
}

TEST(BlockTree, NestedPlacementsGetOneNodePerPathWithCombinedMatrices) {
  // B1 places B0 at (1, 0); B1 is placed twice: once plain at (100, 0), once
  // turned by 90 degrees at (0, 100).
  TJwwData d = WithDefinitions(2);
  ASSERT_TRUE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 100, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 100, 1, 1, 90));
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), 4);
  const auto& t = d.EntBlockTree;
  EXPECT_EQ(t[2].parent, 0);
  EXPECT_EQ(t[3].parent, 1);
  EXPECT_EQ(t[2].level, 1);
  EXPECT_EQ(t[2].defno, 0);
  EXPECT_EQ(t[2].att.nGLayer, d.EntBlockDef[1].att.nGLayer);
  EXPECT_NEAR(t[2].x, 101, kEps);
  EXPECT_NEAR(t[2].y, 0, kEps);
  EXPECT_NEAR(t[3].x, 0, kEps);
  EXPECT_NEAR(t[3].y, 101, kEps);
  EXPECT_NEAR(t[3].r3, 1, kEps);
  EXPECT_TRUE(d.EntBlockDef[0].ref_flag);
  EXPECT_EQ(d.EntBlockNum, 2);
}

TEST(BlockTree, PlacementsResolveToTheFirstDefinitionOfANumber) {
  TJwwData d = WithDefinitions(3);
  d.EntBlockDef[2].nNumber = 1;
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0);
  d.EntBlock.push_back(d.EntBlock[0]);
  d.EntBlock.back().nNumber = 77;  // no such definition
  d.MakeBlockTree();
  ASSERT_EQ(d.EntBlockTreeN(), 2);
  EXPECT_EQ(d.EntBlockTree[0].defno, 1);
  EXPECT_EQ(d.EntBlockTree[1].defno, -1);
  EXPECT_EQ(d.EntBlockTree[1].name, u"");
  EXPECT_FALSE(d.EntBlockDef[2].ref_flag);
  EXPECT_EQ(d.EntBlockDef[1].ref_no, 0);
  EXPECT_EQ(d.EntBlockDef[0].ref_no, -1);
  EXPECT_EQ(d.ChangeBlockNo(1), 0u);
  EXPECT_EQ(d.ChangeBlockNo(0), 0u);  // not placed: keeps its number, which is 0
  EXPECT_EQ(d.ChangeBlockNo(77), 0u);
}

// Files whose definitions place one another, written and read back: a
// placement that would place a definition inside itself, directly or
// through others, is left out; a definition met again on another path is
// no cycle.
struct CycleCase {
  const char* name;
  int defs;
  std::vector<std::pair<int, int>> placements;  // (definition, definition it places)
  int nodes;
  int cyclesCut;
};

TEST(BlockTree, APlacementThatClosesACycleIsLeftOut) {
  constexpr int kChain = kMaxBlockTreeLevel;
  std::vector<std::pair<int, int>> chain;
  // Definitions 0..kChain-1 each place the next, and every one places the
  // last definition, kChain, too: that one is met on every path, the
  // deepest at the level limit.
  for (int i = 0; i < kChain; ++i) {
    if (i + 1 < kChain) chain.emplace_back(i, i + 1);
    chain.emplace_back(i, kChain);
  }
  const CycleCase cases[] = {
      {"a definition placing itself twice", 1, {{0, 0}, {0, 0}}, 1, 2},
      {"two definitions placing each other", 2, {{0, 1}, {1, 0}}, 2, 1},
      {"three definitions in a ring, the last also placing the second", 3, {{0, 1}, {1, 2}, {2, 0}, {2, 1}}, 3, 2},
      {"a deep chain meeting one definition on every path", kChain + 1, chain, 2 * kChain, 0},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJwwData src = WithDefinitions(0);
    for (int i = 0; i < c.defs; ++i) ASSERT_TRUE(src.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"C"));
    for (const auto& [def, placed] : c.placements) {
      ASSERT_TRUE(src.AddBlkBlock(def, 0, 0, 0, 1, 1, 0, 0, placed, 1, 0, 1, 1, 0));
    }
    ASSERT_TRUE(src.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10));
    ASSERT_TRUE(src.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    src.AddEntPost();
    TJwwData d;
    ASSERT_TRUE(d.FileInBytes(JwwBytes(src, 600)));
    EXPECT_EQ(d.EntBlockTreeN(), c.nodes);
    EXPECT_EQ(d.BlockCyclesCut, c.cyclesCut);
    EXPECT_FALSE(d.BlockTreeLimited);
    EXPECT_EQ(d.EntBlockNum, c.defs);
    EXPECT_EQ(d.EntLineN(), 1);
    for (const TEntJwwBlockTree& n : d.EntBlockTree) EXPECT_EQ(n.x, n.level);
  }
}

TEST(BlockTree, PlacementsLeftOutCountAgainstTheBound) {
  // A definition of a line placing itself 1,000 times, placed 1,000 times:
  // a million placements to leave out. The walk meets them within the
  // bound of the file's 2,001 records and stops there.
  TJwwData d = WithDefinitions(1);
  ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 0, i, 0, 1, 1, 0));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, i, 0, 1, 1, 0));
  d.MakeBlockTree();
  EXPECT_EQ(d.EntBlockTreeN(), 1000);
  EXPECT_EQ(d.BlockCyclesCut, 1000);
  EXPECT_TRUE(d.BlockTreeLimited);
  EXPECT_LT(BlockTreeBudget(2001), 1000 * 1000);
}

TEST(BlockTree, AChainDeeperThanTheLevelLimitStopsThere) {
  constexpr int kDefs = kMaxBlockTreeLevel + 8;
  TJwwData d = WithDefinitions(0);
  for (int i = 0; i < kDefs; ++i) ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"L"));
  for (int i = 0; i + 1 < kDefs; ++i) ASSERT_TRUE(d.AddBlkBlock(i, 0, 0, 0, 1, 1, 0, 0, i + 1, 1, 0, 1, 1, 0));
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  d.AddEntPost();
  ASSERT_EQ(d.EntBlockTreeN(), kMaxBlockTreeLevel + 1);
  EXPECT_EQ(d.EntBlockTree.back().level, kMaxBlockTreeLevel);
  EXPECT_NEAR(d.EntBlockTree.back().x, kMaxBlockTreeLevel, kEps);
  EXPECT_TRUE(d.BlockTreeLimited);
  EXPECT_EQ(d.BlockCyclesCut, 0);
  EXPECT_EQ(d.EntBlockNum, kDefs);
}

TEST(BlockTree, ExplodingNestingStopsAtTheBoundOfTheFile) {
  // Each definition places the next twice: 2^(k+1) - 1 nodes for k levels
  // from 43 records (one top-level placement, two in each of 21
  // definitions). A node whose definition only places others counts once.
  constexpr int kDefs = 22;
  TJwwData d;
  for (int i = 0; i < kDefs; ++i) {
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"N"));
    d.EntBlockDef.back().strName.clear();
  }
  for (int i = 0; i + 1 < kDefs; ++i) {
    ASSERT_TRUE(d.AddBlkBlock(i, 0, 0, 0, 1, 1, 0, 0, i + 1, 0, 0, 1, 1, 0));
    ASSERT_TRUE(d.AddBlkBlock(i, 0, 0, 0, 1, 1, 0, 0, i + 1, 1, 0, 1, 1, 0));
  }
  ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  d.MakeBlockTree();
  EXPECT_EQ(d.EntBlockTreeN(), BlockTreeBudget(1 + 2 * (kDefs - 1)));
  EXPECT_TRUE(d.BlockTreeLimited);
  // Breadth first: every level above the cut is complete.
  EXPECT_EQ(d.EntBlockTree[(1 << 17) - 2].level, 16);
  EXPECT_EQ(d.EntBlockNum, kDefs);
}

TEST(BlockTree, ElementsOfPlacedDefinitionsCountAgainstTheBound) {
  // 100 lines placed 100 times in a definition placed 100 times: a million
  // lines from 300 records. The tree stops where the nodes and their lines
  // would exceed the bound, with whole instances.
  TJwwData d = WithDefinitions(2);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(d.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, i, 0, i, 1));
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(d.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, i, 1, 1, 0));
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, i * 100, 0, 1, 1, 0));
  d.AddEntPost();
  const std::int64_t budget = BlockTreeBudget(300);
  const std::int64_t inner = d.EntBlockTreeN() - 100;
  EXPECT_LE(100 + inner * 101, budget);
  EXPECT_GT(100 + (inner + 1) * 101, budget);
  EXPECT_TRUE(d.BlockTreeLimited);
}

TEST(BlockTree, TheNodeLimitHoldsForTheLargestFiles) {
  // 250,000 top-level placements of a definition that places another 8
  // times: 2.25 million nodes within the bound of such a file, beyond the
  // node limit.
  TJwwData d = WithDefinitions(2);
  d.EntBlockDef[0].strName.clear();  // keeps the two million nodes small
  d.EntBlockDef[1].strName.clear();
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(d.AddBlkBlock(0, 0, 0, 0, 1, 1, 0, 0, 1, i, 0, 1, 1, 0));
  for (int i = 0; i < 250'000; ++i) ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, i, 1, 1, 0));
  d.MakeBlockTree();
  EXPECT_EQ(d.EntBlockTreeN(), kMaxBlockTreeNodes);
  EXPECT_TRUE(d.BlockTreeLimited);
}

TEST(BlockTree, LongNamesPlacedOftenStopAtTheNameBudget) {
  constexpr std::size_t kName = 60000;
  TJwwData d = WithDefinitions(1);
  d.EntBlockDef[0].strName = std::u16string(kName, u'A');
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, i, 0, 1, 1, 0));
  d.MakeBlockTree();
  const auto expected = static_cast<int>((kMaxBlockTreeNameUnits + kName - 1) / kName);
  EXPECT_EQ(d.EntBlockTreeN(), expected);
  EXPECT_EQ(d.EntBlockTree.back().x, expected - 1);
}

TEST(BlockNames, UniqueNamesKeepTheSfigTail) {
  TJwwData d;
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B@@SFIG"));
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"B~1@@SFIG"));
  EXPECT_EQ(d.GetBlkName(u"B"), u"B~2");
  EXPECT_EQ(d.GetBlkName(u"C"), u"C");
  EXPECT_EQ(d.GetBlkName(u"B@@sfigXY"), u"B~2@@sfigXY");
  EXPECT_EQ(d.GetBlkNo(u"b"), -1);
  EXPECT_EQ(d.GetBlkNo(u"B~1@@SfigorgFlag@@1"), 1);
  // A name without the mark gets it, and a taken base name a new number.
  ASSERT_TRUE(d.AddBlkDef(0, 20, -1, 1, 1, 0, 0, 9, u"B"));
  const TEntJwwBlockDef& n = d.EntBlockDef.back();
  EXPECT_EQ(n.strName, u"B~2@@SfigorgFlag@@4");
  EXPECT_EQ(n.nNumber, 2u);
  EXPECT_EQ(n.att.nGLayer, 0);
  EXPECT_EQ(d.Enthd.n2, 3);
  EXPECT_EQ(d.GetBlkNumber(2), 2);
  EXPECT_EQ(d.GetBlkNumber(3), -1);
}

TEST(BlockDefinitions, RoundTripWithTheirElementsAndTheLongTimeForm) {
  TJwwData src = WithDefinitions(2);
  src.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  src.AddBlkMoji(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 3, 3, 0, 0, u"F", u"inner");
  src.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 5, 5, 1, 1, 0);
  src.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0);
  src.AddEntPost();
  src.EntBlockDef[1].dtime = 0x80000001u;
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(JwwBytes(src, 600)));
  ASSERT_EQ(d.EntBlockDefN(), 2);
  EXPECT_EQ(d.EntBlockDef[0].mMoji[0].str, u"inner");
  EXPECT_EQ(d.EntBlockDef[0].N, 2);
  EXPECT_EQ(d.EntBlockDef[0].mNo[1].EntType, kEntMoji);
  EXPECT_EQ(d.EntBlockDef[1].dtime, 2u);  // the 8 bytes after it are skipped; the ordinal replaces it
  EXPECT_EQ(d.EntBlockDef[1].mBlock[0].DPKijunTen_x, 5);
  EXPECT_EQ(d.EntBlockTreeN(), 2);
}

TEST(BlockDefinitions, AnEmptyMainListStillReadsTheDefinitions) {
  TJwwData src = WithDefinitions(1);
  src.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  Bytes b = JwwBytes(src, 600);  // not placed: the writer leaves it out
  TJwwData d;
  ASSERT_TRUE(d.FileInBytes(b));
  EXPECT_EQ(d.EntBlockDefN(), 0);
  // Written by hand instead: count 0, then one definition.
  ByteBuilder list;
  list.U16(0).U16(1).NewClass("CDataList").Attr(1, 1).U32(4).U32(0).U32(0).U8(1).Raw("X").U16(0);
  TJwwData e;
  ASSERT_TRUE(e.FileInBytes(ByteBuilder().Append(DefaultJwwHeader(600)).Append(list.bytes()).bytes()));
  ASSERT_EQ(e.EntBlockDefN(), 1);
  EXPECT_EQ(e.EntBlockDef[0].nNumber, 4u);
  EXPECT_EQ(e.EntBlockDef[0].strName, u"X");
}

}  // namespace
