/*
 * Tests the viewer's folder browser logic. This covers building the list of folder choices,
 * building a breadth-first folder tree with an item cap, listing drawing files with size, date and
 * time, choosing how to open a file from its extension, turning a grid row click into a path and
 * info lines, and picking the start folders from saved settings. Tests that touch the disk use a
 * fixture whose TempFolder gives each one a fresh directory. The tree-order test also reads the
 * global FileList filled by GetFolderList, and clears it afterwards.
 */
#include "viewer/folder_browser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "foundation/dates.h"
#include "foundation/folder_list.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::u16string>;

class FolderBrowserTest : public testing::Test {
 protected:
  // The path ends in a separator, which is the form tree item paths take: tree[0].path equals it.
  std::u16string Root() const { return IncludePathDelim(FromFsPath(tmp_.path())); }
  testdata::TempFolder tmp_;
};

// Empty paths are dropped and a folder already present is skipped, but every "-" separator is
// kept, repeats included. The eight inputs therefore give four entries.
TEST(AddFolderChoice, KeepsTheFirstOfEachFolderAndEverySeparator) {
  Texts choices;
  for (const char16_t* path :
       {u"/home/a/Pictures/", u"", u"/home/a/Pictures/", u"-", u"/home/a/Music/", u"/home/a/Pictures/", u"-", u""}) {
    AddFolderChoice(choices, path);
  }
  EXPECT_EQ(choices, (Texts{u"/home/a/Pictures/", u"-", u"/home/a/Music/", u"-"}));
}

// Pictures (12, 13) and music (15 to 17) are named by more than one code.
TEST(FolderChoices, ListsEachWellKnownFolderOnceAroundTheSeparator) {
  // The test only compares against GetSpecialFolder's own results for the same codes, so it holds
  // for whatever folders the system reports. It requires exactly one separator, no blank entries
  // and no duplicates.
  const Texts choices = FolderChoices();
  const auto sep = std::find(choices.begin(), choices.end(), u"-");
  ASSERT_NE(sep, choices.end());
  EXPECT_EQ(std::count(choices.begin(), choices.end(), u"-"), 1);
  EXPECT_EQ(std::set<std::u16string>(choices.begin(), choices.end()).size(), choices.size());
  EXPECT_EQ(std::count(choices.begin(), choices.end(), u""), 0);
  // Counting stops at the separator. Each code must appear exactly once in the first part, even
  // where several codes resolve to the same folder.
  EXPECT_EQ(std::count(choices.begin(), sep, GetSpecialFolder(12)), 1);
  EXPECT_EQ(std::count(choices.begin(), sep, GetSpecialFolder(17)), 1);
  EXPECT_EQ(choices.front(), GetSpecialFolder(10));
}

// These folders give root; then a, b, c; then a/x, a/y, c/z; then a/x/deep, for eight items. The
// file a/file.jww must not appear.
TEST_F(FolderBrowserTest, TreeIsBreadthFirstInListingOrder) {
  for (const char* dir : {"a/x/deep", "a/y", "b", "c/z"}) fs::create_directories(tmp_.path() / dir);
  testdata::WriteFileBytes(tmp_.path() / "a" / "file.jww", "");

  const std::vector<TFolderItem> tree = BuildFolderTree(Root());
  ASSERT_EQ(tree.size(), 8u);
  EXPECT_EQ(tree[0].text, Root());
  EXPECT_EQ(tree[0].path, Root());
  EXPECT_EQ(tree[0].parent, -1);
  // Depth is rebuilt from the parent links. In a breadth-first order it never decreases from one
  // item to the next.
  std::map<std::u16string, int> depth{{tree[0].path, 0}};
  for (std::size_t i = 1; i < tree.size(); ++i) {
    const TFolderItem& item = tree[i];
    SCOPED_TRACE(ToUtf8(item.path));
    ASSERT_GE(item.parent, 0);
    ASSERT_LT(static_cast<std::size_t>(item.parent), i);
    const TFolderItem& parent = tree[static_cast<std::size_t>(item.parent)];
    // An item's path is its parent's path plus its own text and a separator, so text holds only
    // the last name.
    EXPECT_EQ(item.path, parent.path + item.text + u"/");
    depth[item.path] = depth[parent.path] + 1;
    EXPECT_GE(depth[item.path], depth[tree[i - 1].path]) << "not breadth first";
  }
  // Each item's children in the order the system lists its folder.
  for (std::size_t j = 0; j < tree.size(); ++j) {
    Texts children;
    for (const TFolderItem& item : tree) {
      if (item.parent == static_cast<int>(j)) children.push_back(item.text);
    }
    // GetFolderList refills the global FileList, and its ".." entry is skipped. FileListClear at
    // the end leaves no listing for later tests.
    GetFolderList(tree[j].path);
    Texts listed;
    for (const FileListItem& e : FileList) {
      if (e.FName != u"..") listed.push_back(e.FName);
    }
    EXPECT_EQ(children, listed) << ToUtf8(tree[j].path);
  }
  FileListClear();
}

// The cap counts the root. 999 subfolders give 1000 items and 1000 give 1001. Anything larger,
// such as 1200 flat or 30 x 50 nested (1531 folders with the root), also stops at 1001.
TEST_F(FolderBrowserTest, TreeStopsAfter1001Items) {
  const struct Case {
    int topFolders;
    int subFolders;
    std::size_t items;
  } cases[] = {
      {999, 0, 1000},   // everything fits
      {1000, 0, 1001},  // the last one added crosses the limit
      {1200, 0, 1001},
      {30, 50, 1001},  // 1530 nested folders
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.topFolders) + " x " + std::to_string(c.subFolders));
    testdata::TempFolder folder;
    for (int t = 0; t < c.topFolders; ++t) {
      const fs::path top = folder.path() / ("t" + std::to_string(t));
      fs::create_directory(top);
      for (int s = 0; s < c.subFolders; ++s) fs::create_directory(top / ("s" + std::to_string(s)));
    }
    const std::vector<TFolderItem> tree = BuildFolderTree(IncludePathDelim(FromFsPath(folder.path())));
    EXPECT_EQ(tree.size(), c.items);
    // Every top folder comes before the first of their sub-folders.
    const std::size_t tops = static_cast<std::size_t>(
        std::count_if(tree.begin(), tree.end(), [](const TFolderItem& item) { return item.parent == 0; }));
    // With 30 x 50, all 30 top folders fit. With 1200, only 1000 do, and they fill positions 1 to
    // 1000 right after the root.
    EXPECT_EQ(tops, std::min<std::size_t>(static_cast<std::size_t>(c.topFolders), 1000));
    for (std::size_t i = 1; i <= tops; ++i) EXPECT_EQ(tree[i].parent, 0);
  }
}

// A folder that cannot be listed still gives a one-item tree holding the path exactly as given.
TEST_F(FolderBrowserTest, TreeOfAnUnreadableFolderIsItsRoot) {
  const std::u16string missing = Root() + u"missing/";
  const std::vector<TFolderItem> tree = BuildFolderTree(missing);
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].path, missing);
  // A root given without its separator still leads to its children.
  fs::create_directory(tmp_.path() / "sub");
  // The root keeps the bare text as its label, but its children's paths gain the separator, so
  // bare[1].path is Root() + "sub/".
  const std::vector<TFolderItem> bare = BuildFolderTree(FromFsPath(tmp_.path()));
  ASSERT_EQ(bare.size(), 2u);
  EXPECT_EQ(bare[0].text, FromFsPath(tmp_.path()));
  EXPECT_EQ(bare[1].path, Root() + u"sub/");
}

// Five files qualify: the .jww, .jws, .jwc and .jwk extensions in any letter case. Left out are
// .jwf, .txt, a trailing .bak, a file named just "jww", another format, and a folder named
// dir.jww.
TEST_F(FolderBrowserTest, ListsTheDrawingsOfAFolderInAnyCase) {
  const std::map<std::string, std::string> files{
      {"a.jww", "1234"}, {"B.JWW", ""},  {"c.Jws", "12"},    {"d.jwc", "1"}, {"e.JWK", "123"},
      {"f.jwf", "x"},    {"g.txt", "x"}, {"h.jww.bak", "x"}, {"jww", "x"},   {"plan.dxf", "x"},
  };
  for (const auto& [name, bytes] : files) testdata::WriteFileBytes(tmp_.path() / name, bytes);
  fs::create_directory(tmp_.path() / "dir.jww");
  // The modification time is fixed with utimensat so the date and time columns can be compared
  // with the same instant formatted in local time.
  const std::time_t when = 1700000000;
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (tmp_.path() / "a.jww").c_str(), times, 0), 0);

  std::map<std::u16string, TFileRow> rows;
  // Keying rows by name makes the checks independent of listing order. The size column is the byte
  // count as decimal text, "0" for an empty file.
  for (const TFileRow& r : ListFiles(Root())) rows[r.name] = r;
  EXPECT_EQ(rows.size(), 5u);
  const std::map<std::u16string, std::u16string> sizes{
      {u"a.jww", u"4"}, {u"B.JWW", u"0"}, {u"c.Jws", u"2"}, {u"d.jwc", u"1"}, {u"e.JWK", u"3"}};
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(ToUtf8(name));
    ASSERT_TRUE(rows.count(name));
    EXPECT_EQ(rows[name].size, size);
  }
  const TDateTime local = DateTimeFromTime(when);
  EXPECT_EQ(rows[u"a.jww"].date, FormatDate(local));
  EXPECT_EQ(rows[u"a.jww"].time, FormatTime(local));

  // An empty path, a missing folder and a path that names a file all give no rows.
  EXPECT_TRUE(ListFiles(u"").empty());
  EXPECT_TRUE(ListFiles(Root() + u"missing/").empty());
  EXPECT_TRUE(ListFiles(Root() + u"a.jww/").empty());
}

// Only the final extension counts, in any case. A .jww in a folder name or before another
// extension gives None.
TEST(OpenOperationFor, ChoosesByExtensionInAnyCase) {
  const struct Case {
    const char16_t* name;
    TOpenOperation open;
  } cases[] = {
      {u"/d/plan.jww", TOpenOperation::OpenFileJWW},
      {u"/d/PLAN.JWW", TOpenOperation::OpenFileJWW},
      {u"/d/part.JwS", TOpenOperation::OpenFileJWS},
      {u"/d/old.jwc", TOpenOperation::OpenFileJWC},
      {u"/d/OLD.JWK", TOpenOperation::OpenFileJWK},
      {u"/d/settings.jwf", TOpenOperation::None},
      {u"/d/plan.jww.bak", TOpenOperation::None},
      {u"/d.jww/plan", TOpenOperation::None},
      {u"", TOpenOperation::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(OpenOperationFor(c.name), c.open);
  }
}

// A row's cells are name, size, date and time. The path joins folder and name, the four cells
// become labelled lines followed by "-", and the .JWC extension chooses the JWC opening. A row
// without cells gives an empty path, no lines and None.
TEST(GridRowClick, WritesTheFiveFileLinesAndChoosesTheOpening) {
  const TGridClick click = GridRowClick(u"/home/a/図面/", {u"平面図.JWC", u"2048", u"2024/03/05", u"09:07:02"});
  EXPECT_EQ(click.path, u"/home/a/図面/平面図.JWC");
  EXPECT_EQ(click.lines, (Texts{u"ファイル名：/home/a/図面/平面図.JWC", u"ファイルサイズ：2048",
                                u"ファイル日付：2024/03/05", u"ファイル時間：09:07:02", u"-"}));
  EXPECT_EQ(click.open, TOpenOperation::OpenFileJWC);

  const TGridClick empty = GridRowClick(u"/home/a/", {});
  EXPECT_TRUE(empty.path.empty());
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.open, TOpenOperation::None);
}

// In these cases, a valid combo index picks the tree folder from choices. Otherwise the tree
// folder is the saved folder, or "" when that folder is unusable. The list folder is the saved
// folder when it is an existing absolute folder, else the choice.
TEST_F(FolderBrowserTest, StartFolders) {
  fs::create_directory(tmp_.path() / "saved");
  testdata::WriteFileBytes(tmp_.path() / "file", "");
  const std::u16string saved = Root() + u"saved/";
  const Texts choices{u"/docs/", u"/pictures/", u"-", u"/public/"};
  const struct Case {
    const char* name;
    int comboIndex;
    std::u16string savedFolder;
    TStartFolders expected;
  } cases[] = {
      {"choice and folder", 1, saved, {1, u"/pictures/", saved}},
      {"folder only", -1, saved, {-1, saved, saved}},
      {"choice only", 3, u"", {3, u"/public/", u"/public/"}},
      {"neither", -1, u"", {-1, u"", u""}},
      {"the separator chosen", 2, saved, {2, u"", saved}},
      {"choice beyond the list", 99, saved, {-1, saved, saved}},
      {"negative choice", -7, u"", {-1, u"", u""}},
      {"folder gone", 1, Root() + u"gone/", {1, u"/pictures/", u"/pictures/"}},
      {"folder gone, no choice", -1, Root() + u"gone/", {-1, u"", u""}},
      {"a file, not a folder", -1, Root() + u"file", {-1, u"", u""}},
      {"without its separator", -1, Root() + u"saved", {-1, saved, saved}},
      {"relative", -1, u"saved/", {-1, u"", u""}},
      {"control character", -1, saved + u"\x01", {-1, u"", u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An index past the list or below zero becomes -1. The separator's index 2 is kept but gives
    // an empty tree folder. A saved folder without its separator gains one. Relative paths, files,
    // missing folders and control characters are rejected.
    const TStartFolders start = StartFolders(c.comboIndex, c.savedFolder, choices);
    EXPECT_EQ(start.comboIndex, c.expected.comboIndex);
    EXPECT_EQ(ToUtf8(start.treeFolder), ToUtf8(c.expected.treeFolder));
    EXPECT_EQ(ToUtf8(start.listFolder), ToUtf8(c.expected.listFolder));
  }
}

}  // namespace
