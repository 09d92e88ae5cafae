/*
 * Checks LoadRefList, which reads tab-separated key and value lines from a file, and
 * RefListLookup, which finds the value for a key. LoadFrom writes the given bytes to a temporary
 * file and loads it by name, so each case controls the exact bytes read, line endings included.
 */
#include "formats/jww/ref_list.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/paths.h"
#include "tests/support/test_data.h"

namespace {

std::vector<TStr2List> LoadFrom(const std::string& bytes) {
  testdata::TempFolder dir;
  testdata::WriteFileBytes(dir.path() / "ref.txt", bytes);
  return LoadRefList(FromFsPath(dir.path() / "ref.txt"));
}

TEST(LoadRefList, ReadsLinesEndedByCrLfOrLfAndTheLastLineWithoutEnd) {
  // "%%N" TAB "図面" in Shift-JIS, then two lines with other endings.
  const auto list = LoadFrom("%%N\t\x90\x7D\x96\xCA\r\n%%A\tx\n%%B\ty");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].s2, u"図面");
  EXPECT_EQ(list[1].s1, u"%%A");
  EXPECT_EQ(list[1].s2, u"x");
  EXPECT_EQ(list[2].s2, u"y");
}

TEST(LoadRefList, MissingOrBlankNamesGiveAnEmptyList) {
  EXPECT_TRUE(LoadRefList(u"").empty());
  EXPECT_TRUE(LoadRefList(u"  ").empty());
  EXPECT_TRUE(LoadRefList(u"/nonexistent/ref.txt").empty());
}

// A damaged file of one endless line must not be read whole.
TEST(LoadRefList, ReadsNoFurtherThanTheCap) {
  std::string bytes = "%%A\tfirst\n%%B\t";
  // Appending a cap's worth of 'x' pushes the third line past kMaxRefFileBytes, so only two
  // entries appear and the second value is cut short.
  bytes.append(kMaxRefFileBytes, 'x');
  bytes += "\n%%C\tbeyond\n";
  const auto list = LoadFrom(bytes);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].s2, u"first");
  EXPECT_EQ(list[1].s1, u"%%B");
  EXPECT_LT(list[1].s2.size(), kMaxRefFileBytes);
}

TEST(RefListLookup, FirstEqualKeyWinsAndOnlyMarkedTextsAreLookedUp) {
  // A duplicated key returns its first value. Lookup is case-sensitive, and an entry without the
  // %% mark is not found even by its own key.
  const std::vector<TStr2List> list = {{u"%%T", u"one"}, {u"%%T", u"two"}, {u"T", u"plain"}};
  ASSERT_NE(RefListLookup(list, u"%%T"), nullptr);
  EXPECT_EQ(*RefListLookup(list, u"%%T"), u"one");
  EXPECT_EQ(RefListLookup(list, u"%%t"), nullptr);
  EXPECT_EQ(RefListLookup(list, u"T"), nullptr);
}

}  // namespace
