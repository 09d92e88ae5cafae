/*
 * Checks that a converted model's entity list addresses every element of kinds 1 to 5 exactly
 * once, each entry within its own table, and that block-instance entries come after all top-level
 * ones.
 */
#include "tests/model/model_test_util.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace modeltest {

void ExpectConsistentEntityList(const TJwData& jw) {
  // Slot 0 stays empty so EntType can index sizes and seen directly; the asserts on EntType reject
  // any index outside 1 to 5 before it is used.
  const std::array<int, 6> sizes = {0, jw.EntLineN(), jw.EntEnkoN(), jw.EntTenN(), jw.EntMojiN(), jw.EntSolidN()};
  std::array<std::vector<int>, 6> seen;
  for (int k = 1; k <= 5; ++k)
    seen[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(sizes[static_cast<std::size_t>(k)]), 0);
  bool blocks = false;
  for (const TEntJwNo& e : jw.EntNo) {
    ASSERT_GE(e.EntType, 1);
    ASSERT_LE(e.EntType, 5);
    ASSERT_GE(e.EntNo, 0);
    ASSERT_LT(e.EntNo, sizes[static_cast<std::size_t>(e.EntType)]);
    ++seen[static_cast<std::size_t>(e.EntType)][static_cast<std::size_t>(e.EntNo)];
    EXPECT_EQ(e.edf, -1);
    // Top-level elements come first, then those of block instances.
    if (e.SrcBNo >= 0) blocks = true;
    EXPECT_FALSE(blocks && e.SrcBNo < 0);
  }
  for (int k = 1; k <= 5; ++k) {
    for (const int n : seen[static_cast<std::size_t>(k)]) ASSERT_EQ(n, 1) << "kind " << k;
  }
}

}  // namespace modeltest
