/*
 * Tests the settings file: saving writes nine CR LF lines in UTF-8, one per field of TSettings,
 * with the flag as 0 or 1. Loading reports how many leading lines it took and keeps the values
 * read before any damage. Only a regular file is ever read, and reading must never block. A save
 * that fails leaves the earlier file as it was, with no extra file next to it.
 */
#include "viewer/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "foundation/paths.h"
#include "foundation/strings.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// The file is read as raw bytes, so comparisons see every CR LF and every byte of the folder name
// exactly.
std::string ReadText(const fs::path& p) {
  const auto bytes = testdata::ReadFileBytes(p);
  return std::string(bytes.begin(), bytes.end());
}

// All nine fields are compared. The folder is compared as UTF-8 so that a failure prints readable
// text.
void ExpectSameSettings(const TSettings& a, const TSettings& b) {
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.comboIndex, b.comboIndex);
  EXPECT_EQ(a.treeHeight, b.treeHeight);
  EXPECT_EQ(ToUtf8(a.folder), ToUtf8(b.folder));
  EXPECT_EQ(a.listWidth, b.listWidth);
  EXPECT_EQ(a.printLook, b.printLook);
}

// Each test gets its own temporary folder, and File gives a name inside it as the UTF-16 path the
// settings functions take.
class SettingsTest : public testing::Test {
 protected:
  std::u16string File(const char* name) const { return FromFsPath(tmp_.path() / name); }
  testdata::TempFolder tmp_;
};

// The expected text shows a negative int as "-40", the double 168.5 unchanged, and the flag true
// as "1".
TEST_F(SettingsTest, WritesNineLinesEndedByCrLfInUtf8) {
  const TSettings s{120, -40, 800, 600, 2, 168.5, u"/home/田中/図面 2024/", 200, true};
  ASSERT_TRUE(SaveSettings(File("tovik.dat"), s));
  EXPECT_EQ(ReadText(tmp_.path() / "tovik.dat"),
            "120\r\n-40\r\n800\r\n600\r\n2\r\n168.5\r\n/home/田中/図面 2024/\r\n200\r\n1\r\n");
}

// EXPECT_EQ on doubles requires the written text to read back to the same value, including
// 0.000001, 1E20 and the int limits. The cases with eight values leave the flag at its default.
TEST_F(SettingsTest, RoundTrip) {
  const struct Case {
    const char* name;
    TSettings values;
  } cases[] = {
      {"typical", {100, 50, 900, 700, 0, 168, u"/srv/jw/", 200}},
      {"the printed look", {100, 50, 900, 700, 0, 168, u"/srv/jw/", 200, true}},
      {"left of the primary screen", {-1800, -20, 640, 400, -1, 250.25, u"/tmp/", 333.5}},
      {"no folder", {0, 0, 638, 398, 16, 0.000001, u"", 1E20}},
      {"32-bit extremes", {INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, -168, u"/", -200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SaveSettings(File("tovik.dat"), c.values));
    const TLoadedSettings loaded = LoadSettings(File("tovik.dat"));
    EXPECT_EQ(loaded.linesRead, 9);
    ExpectSameSettings(loaded.values, c.values);
  }
}

// The folder is written as an empty line, so the ninth line still follows and listWidth reads back
// as 210.
TEST_F(SettingsTest, AFolderWithALineBreakIsSavedEmptySoTheLinesKeepTheirPlaces) {
  ASSERT_TRUE(SaveSettings(File("tovik.dat"), {1, 2, 700, 500, 3, 170, u"/tmp/a\r\nb/", 210}));
  const TLoadedSettings loaded = LoadSettings(File("tovik.dat"));
  EXPECT_EQ(loaded.linesRead, 9);
  EXPECT_EQ(loaded.values.folder, u"");
  EXPECT_EQ(loaded.values.listWidth, 210);
}

// A folder whose name is not UTF-8 (Shift-JIS bytes from a ZIP made on
// Japanese Windows) is kept as the system's bytes, so that it is found
// again.
TEST_F(SettingsTest, AFolderNameThatIsNotUtf8KeepsItsBytes) {
  // The expected file holds the same raw bytes as the path, and the flag false written as "0".
  const std::u16string folder = FromFsPath("/srv/\x90\x7D\x96\xCA/");
  ASSERT_TRUE(SaveSettings(File("tovik.dat"), {1, 2, 700, 500, 3, 170, folder, 210}));
  EXPECT_EQ(ReadText(tmp_.path() / "tovik.dat"), "1\r\n2\r\n700\r\n500\r\n3\r\n170\r\n/srv/\x90\x7D\x96\xCA/\r\n210\r\n0\r\n");
  EXPECT_EQ(LoadSettings(File("tovik.dat")).values.folder, folder);
}

// Bytes of a damaged file and what reading keeps of it.
TEST_F(SettingsTest, DamagedFilesKeepTheLinesReadBeforeTheDamage) {
  // 2 << 20 is a line of 2 MiB. longTail has eight good lines followed by a ninth of 100 << 10 =
  // 102400 bytes. The expected counts show that a value that does not parse still counts as read
  // but leaves its field at 0, while an over-long line ends reading before it. An invalid byte in
  // the folder reads as U+FFFD.
  const std::string megabyteLine(2 << 20, '7');
  std::string longTail = "10\r\n20\r\n700\r\n500\r\n1\r\n150\r\n/tmp/\r\n190\r\n";
  longTail += std::string(100 << 10, 'x');
  const struct Case {
    const char* name;
    std::string bytes;
    int linesRead;
    int left;
    int top;
    double treeHeight;
    std::u16string folder;
  } cases[] = {
      {"empty", "", 0, 0, 0, 0, u""},
      {"not numbers", "12a\r\nabc\r\n", 2, 0, 0, 0, u""},
      {"three lines, the last without its end", "5\r\n-7\r\n640", 3, 5, -7, 0, u""},
      {"LF and CR line ends", "5\n6\r7\n8\n9\n100.5\n/tmp/\n3\n", 8, 5, 6, 100.5, u"/tmp/"},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "33\r\n44\r\n",
       2, 33, 44, 0, u""},
      {"number out of range", "99999999999\r\n1\r\n1\r\n1\r\n1\r\n1e999\r\n", 6, 0, 1, 0, u""},
      {"not UTF-8", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n/tmp/\xFF\x80/\r\n", 7, 1, 2, 6, u"/tmp/\uFFFD\uFFFD/"},
      {"a line of megabytes", megabyteLine + "\r\n2\r\n", 0, 0, 0, 0, u""},
      {"eight lines and a long tail", longTail, 8, 10, 20, 150, u"/tmp/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testdata::WriteFileBytes(tmp_.path() / "tovik.dat", c.bytes);
    const TLoadedSettings loaded = LoadSettings(File("tovik.dat"));
    EXPECT_EQ(loaded.linesRead, c.linesRead);
    EXPECT_EQ(loaded.values.left, c.left);
    EXPECT_EQ(loaded.values.top, c.top);
    EXPECT_EQ(loaded.values.treeHeight, c.treeHeight);
    EXPECT_EQ(ToUtf8(loaded.values.folder), ToUtf8(c.folder));
  }
}

TEST_F(SettingsTest, BinaryGarbageReadsAsNumbersOrNothing) {
  std::string garbage;
  // Because the multiplier is odd, every byte value turns up among the 5000 bytes. Only the range
  // 0 to 9 of the count is checked.
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919) & 0xFF));
  testdata::WriteFileBytes(tmp_.path() / "tovik.dat", garbage);
  const TLoadedSettings loaded = LoadSettings(File("tovik.dat"));
  EXPECT_LE(loaded.linesRead, 9);
  EXPECT_GE(loaded.linesRead, 0);
}

// None of these is a settings file; none may block or be read. One FIFO has
// a writer that keeps it open with settings in it: reading would take them
// and then wait for more. Opening the other would wait for a writer; the
// alarm ends the test if it does.
TEST_F(SettingsTest, OnlyARegularFileIsRead) {
  const fs::path fifo = tmp_.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((tmp_.path() / "idle fifo").c_str(), 0600), 0);
  // Opening for read and write makes this end without blocking and holds the FIFO open, so the two
  // lines stay ready to be read.
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  const std::string bytes = "1\r\n2\r\n";
  ASSERT_EQ(::write(writer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  fs::create_directory(tmp_.path() / "folder");
  ::alarm(10);
  for (const char* name : {"fifo", "idle fifo", "folder", "missing"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadSettings(File(name)).linesRead, 0);
  }
  ::alarm(0);
  ::close(writer);
}

// Writing stops partway: the new file is cut short by the file-size limit,
// which holds for every user.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered. SIGXFSZ is ignored so that a write past the limit fails
  // instead of killing the process. The destructor puts back the old limit and handler.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_DFL;
};

TEST_F(SettingsTest, AFailedSaveKeepsThePreviousFile) {
  const TSettings before{1, 2, 700, 500, 0, 168, u"/tmp/", 200};
  const TSettings after{9, 9, 900, 900, 1, 99, u"/a/much/longer/folder/than/before/", 99};
  const fs::path dir = tmp_.path() / "settings";
  fs::create_directory(dir);
  const std::u16string path = FromFsPath(dir / "tovik.dat");
  ASSERT_TRUE(SaveSettings(path, before));
  const std::string saved = ReadText(dir / "tovik.dat");

  {
    SCOPED_TRACE("cut short");
    // The new settings have a longer folder, so writing them exceeds the size of the saved file.
    // The limit holds only inside these braces.
    const FileSizeLimit limit(saved.size());
    EXPECT_FALSE(SaveSettings(path, after));
  }
  // Permissions do not stop root.
  if (geteuid() != 0) {
    SCOPED_TRACE("read-only folder");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(SaveSettings(path, after));
    fs::permissions(dir, fs::perms::owner_all);
  }
  // The file must still hold the first save's bytes, and being the folder's only entry shows that
  // no temporary file remains.
  EXPECT_EQ(ReadText(dir / "tovik.dat"), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary file was left";

  // The target is a folder: saving must fail and leave the folder in place.
  fs::create_directory(tmp_.path() / "folder.dat");
  EXPECT_FALSE(SaveSettings(File("folder.dat"), after));
  EXPECT_TRUE(fs::is_directory(tmp_.path() / "folder.dat"));
}

}  // namespace
