// File names as the system has them: bytes that are not always UTF-8, kept
// losslessly in the program's texts, opened, listed and shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "foundation/file_bytes.h"
#include "foundation/folder_list.h"
#include "foundation/paths.h"
#include "foundation/read_source.h"
#include "foundation/strings.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

struct NameCase {
  const char* what;
  std::string bytes;     // the name on disk
  std::u16string text;   // as FromFsPath keeps it
  std::u16string shown;  // as DisplayPath shows it
};

// 図面 in Shift-JIS is 90 7D 96 CA; é in Latin-1 is E9.
const NameCase kNames[] = {
    {"UTF-8", "\xE5\x9B\xB3\xE9\x9D\xA2.jww", u"図面.jww", u"図面.jww"},
    {"Shift-JIS", "\x90\x7D\x96\xCA.jww", u"\xDC90}\xDC96\xDCCA.jww", u"\uFFFD}\uFFFD\uFFFD.jww"},
    {"Latin-1", "caf\xE9.jww", u"caf\xDCE9.jww", u"caf\uFFFD.jww"},
    {"a backslash", "a\\b.jww", u"a\uF05Cb.jww", u"a\\b.jww"},
    {"the code point that stands for a backslash", "\xEF\x81\x9C.jww", u"\xDCEF\xDC81\xDC9C.jww",
     u"\uFFFD\uFFFD\uFFFD.jww"},
    {"an encoded surrogate", "\xED\xA0\x80.jww", u"\xDCED\xDCA0\xDC80.jww", u"\uFFFD\uFFFD\uFFFD.jww"},
};

TEST(FileNames, BytesAreKeptOpenedListedAndShown) {
  testdata::TempFolder tmp;
  const std::u16string folder = IncludePathDelim(FromFsPath(tmp.path()));
  for (const NameCase& c : kNames) {
    SCOPED_TRACE(c.what);
    const fs::path file = tmp.path() / c.bytes;
    testdata::WriteFileBytes(file, c.what);
    EXPECT_EQ(FromFsPath(c.bytes), c.text);
    const std::u16string path = folder + c.text;
    EXPECT_EQ(ToFsPath(path), file);
    EXPECT_EQ(CheckReadSource(path), TReadSource::Ok);
    FileBytes bytes;
    ASSERT_TRUE(bytes.Open(ToFsPath(path)));
    EXPECT_EQ(std::string(bytes.bytes().begin(), bytes.bytes().end()), c.what);
    EXPECT_EQ(DisplayPath(c.text), c.shown);
  }
  GetFileList(folder, u"*.jww");
  std::set<std::u16string> listed;
  for (const FileListItem& e : FileList) listed.insert(e.FName);
  FileListClear();
  std::set<std::u16string> expected;
  for (const NameCase& c : kNames) expected.insert(c.text);
  EXPECT_EQ(listed, expected);
}

TEST(FileNames, TextsKeepTheBackslashAsASeparator) {
  EXPECT_EQ(ToFsPath(u"C:\\work\\plan.jww"), fs::path("C:/work/plan.jww"));
  // A surrogate no system byte becomes is no byte either.
  EXPECT_EQ(ToFsPath(u"a\xD800z\xDC41"), fs::path("a\xEF\xBF\xBDz\xEF\xBF\xBD"));
  EXPECT_EQ(DisplayPath(u"\U0001F4D0.jww"), u"\U0001F4D0.jww");
}

}  // namespace
