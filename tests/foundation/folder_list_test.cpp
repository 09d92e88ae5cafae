/*
 * Tests for the folder listing. GetFileList and GetFolderList fill the shared global FileList,
 * which FileListN counts and FileListClear empties. Each listing call replaces what the previous
 * one left, so tests read the results before making the next call. The fixture gives each test its
 * own temporary folder, and the listing calls are given that folder with a trailing separator. The
 * cases cover large folders, case-insensitive masks, file times, symbolic links, and folders that
 * cannot be read.
 */
#include "foundation/folder_list.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "foundation/dates.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// Collects the names into a set, so the listing order does not matter.
std::set<std::u16string> ListedNames() {
  std::set<std::u16string> names;
  for (const auto& item : FileList) names.insert(item.FName);
  return names;
}

class FolderListTest : public testing::Test {
 protected:
  void SetUp() override { root_ = IncludePathDelim(FromUtf8(tmp_.path().string())); }
  fs::path Path(const char* name) const { return tmp_.path() / name; }

  testdata::TempFolder tmp_;
  std::u16string root_;
};

TEST_F(FolderListTest, ListsMoreThanOneStepOfEntries) {
  // The file list must hold only the 150 files, each of size 3 from "abc"; the 120 sub-folders are
  // left out.
  for (int i = 0; i < 150; ++i) testdata::WriteFileBytes(tmp_.path() / ("f" + std::to_string(i) + ".jww"), "abc");
  for (int i = 0; i < 120; ++i) fs::create_directory(tmp_.path() / ("d" + std::to_string(i)));

  GetFileList(root_, u"*");
  EXPECT_EQ(FileListN(), 150);
  EXPECT_EQ(ListedNames().size(), 150u);
  EXPECT_TRUE(std::all_of(FileList.begin(), FileList.end(), [](const FileListItem& e) {
    return !e.FDir && e.FSize == 3 && e.FName.starts_with(u"f");
  }));

  GetFolderList(root_);
  // The sub-folders and "..", never ".".
  EXPECT_EQ(FileListN(), 121);
  const auto names = ListedNames();
  EXPECT_TRUE(names.count(u".."));
  EXPECT_FALSE(names.count(u"."));
  EXPECT_TRUE(names.count(u"d119"));
  EXPECT_TRUE(std::all_of(FileList.begin(), FileList.end(), [](const FileListItem& e) { return e.FDir; }));

  FileListClear();
  EXPECT_EQ(FileListN(), 0);
}

TEST_F(FolderListTest, MasksMatchWithoutCase) {
  // The file named "jww" has no dot, so "*.jww" skips it but "*w*" and "jww" match it.
  for (const char* name : {"A.JWW", "b.jww", "c.jws", "plan1.jwc", "plan22.jwc", "図面.Jww", "jww"}) {
    testdata::WriteFileBytes(Path(name), "");
  }
  // A folder whose name matches a mask must still never appear in a file list.
  fs::create_directory(Path("dir.jww"));
  struct Case {
    std::u16string mask;
    std::set<std::u16string> names;
  } cases[] = {
      {u"*.jww", {u"A.JWW", u"b.jww", u"図面.Jww"}},
      {u"*.JW?", {u"A.JWW", u"b.jww", u"c.jws", u"plan1.jwc", u"plan22.jwc", u"図面.Jww"}},
      {u"plan?.jwc", {u"plan1.jwc"}},
      {u"plan*.jwc", {u"plan1.jwc", u"plan22.jwc"}},
      {u"*w*", {u"A.JWW", u"b.jww", u"c.jws", u"plan1.jwc", u"plan22.jwc", u"図面.Jww", u"jww"}},
      {u"jww", {u"jww"}},
      {u"*.dxf", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.mask));
    GetFileList(root_, c.mask);
    EXPECT_EQ(ListedNames(), c.names);
  }
}

TEST_F(FolderListTest, DateTimeAndLinks) {
  const fs::path file = Path("dated.jww");
  testdata::WriteFileBytes(file, "12345");
  const std::time_t when = 1700000000;
  const timespec times[2] = {{when, 0}, {when, 0}};
  // Sets both the access time and the modification time to the same instant.
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  fs::create_directory_symlink(tmp_.path(), Path("loop"));
  fs::create_symlink(Path("missing"), Path("dangling.jww"));
  // The file list must follow link.jww to its target, giving size 5 and the target's time. It must
  // drop the dangling link and leave out the directory link "loop".
  fs::create_symlink(file, Path("link.jww"));

  GetFileList(root_, u"*.jww");
  EXPECT_EQ(ListedNames(), (std::set<std::u16string>{u"dated.jww", u"link.jww"}));
  // The expected date and time texts are the local rendering of the same instant.
  const TDateTime local = DateTimeFromTime(when);
  for (const auto& item : FileList) {
    SCOPED_TRACE(ToUtf8(item.FName));
    EXPECT_EQ(item.FSize, 5);
    EXPECT_EQ(item.FDate, FormatDate(local));
    EXPECT_EQ(item.FTime, FormatTime(local));
  }

  GetFolderList(root_);
  // The link back to the folder itself shows up as a folder.
  EXPECT_TRUE(ListedNames().count(u"loop"));
}

TEST_F(FolderListTest, UnreadableFolderGivesEmptyList) {
  testdata::WriteFileBytes(Path("a.jww"), "");
  GetFileList(root_, u"*");
  ASSERT_EQ(FileListN(), 1);

  // A missing folder, and a file given as if it were a folder, both leave the list empty.
  GetFileList(root_ + u"missing/", u"*");
  EXPECT_EQ(FileListN(), 0);
  GetFileList(root_ + u"a.jww/", u"*");
  EXPECT_EQ(FileListN(), 0);
  GetFolderList(root_ + u"missing/");
  EXPECT_EQ(FileListN(), 0);

  // Permissions do not stop root.
  if (geteuid() != 0) {
    fs::create_directory(Path("locked"));
    testdata::WriteFileBytes(Path("locked") / "x.jww", "");
    // The mode is set to none, so listing the folder fails for an ordinary user.
    fs::permissions(Path("locked"), fs::perms::none);
    GetFileList(root_ + u"locked/", u"*");
    EXPECT_EQ(FileListN(), 0);
  }
}

}  // namespace
