/*
 * Tests path text helpers, file and folder creation and removal, and special-folder lookup. Path
 * texts may use a backslash or a slash as the separator, and the file calls accept either. Env
 * saves the environment variables a test changes and restores them when it goes out of scope, so
 * tests that alter HOME or the XDG variables leave the process as they found it.
 */
#include "foundation/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "foundation/strings.h"
#include "tests/support/test_data.h"

namespace {

// Converts a filesystem path to program text through UTF-8.
std::u16string U16(const std::filesystem::path& p) { return FromUtf8(p.string()); }

TEST(PathSplit, SeparatorsAndOverflow) {
  struct Case {
    const char* name;
    std::u16string path;
    int a;
    int last;
    // parts[0..a] are written and the index of the last real part is returned. Slots after it are
    // emptied. A repeated separator counts once, but a backslash followed by a slash counts as
    // two. Extra parts keep overwriting slot a, so "d" ends up in slot 1.
    std::vector<std::u16string> parts;
  } cases[] = {
      {"windows path", u"C:\\work\\plan.jww", 5, 2, {u"C:", u"work", u"plan.jww", u"", u"", u""}},
      {"doubled backslash is one separator", u"C:\\\\work", 3, 1, {u"C:", u"work", u"", u""}},
      {"slashes", u"/home/user/a.jww", 4, 3, {u"", u"home", u"user", u"a.jww", u""}},
      {"doubled slash", u"//server/share", 3, 2, {u"", u"server", u"share", u""}},
      {"mixed separators are two", u"a\\/b", 3, 2, {u"a", u"", u"b", u""}},
      {"past the last index, the last part is reused", u"a\\b\\c\\d", 1, 1, {u"a", u"d"}},
      {"trailing separator", u"a\\b\\", 3, 2, {u"a", u"b", u"", u""}},
      {"empty path", u"", 2, 0, {u"", u"", u""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every slot starts as "old" to show that each one is overwritten.
    std::vector<std::u16string> parts(static_cast<size_t>(c.a) + 1, u"old");
    EXPECT_EQ(PathSplit(c.path, parts, c.a), c.last);
    EXPECT_EQ(parts, c.parts);
  }
  std::vector<std::u16string> grow;
  // An empty vector grows to a + 1 entries.
  EXPECT_EQ(PathSplit(u"x/y", grow, 2), 1);
  EXPECT_EQ(grow, (std::vector<std::u16string>{u"x", u"y", u""}));
}

TEST(PathText, DirNameExtension) {
  struct Case {
    // ExtractDir keeps the trailing separator. FileExtLower takes only the last extension and
    // returns empty when the only dot is in a folder name. ChangeExtSafe appends when there is no
    // extension.
    std::u16string path, dir, name, ext, changed;
  } cases[] = {
      {u"C:\\work\\Plan.JWW", u"C:\\work\\", u"Plan.JWW", u".jww", u"C:\\work\\Plan.bak"},
      {u"/home/u/pic.bmp.gz", u"/home/u/", u"pic.bmp.gz", u".gz", u"/home/u/pic.bmp.bak"},
      {u"plan.jww", u"", u"plan.jww", u".jww", u"plan.bak"},
      {u"dir.v2/README", u"dir.v2/", u"README", u"", u"dir.v2/README.bak"},
      {u"/tmp/folder/", u"/tmp/folder/", u"", u"", u"/tmp/folder/.bak"},
      {u"", u"", u"", u"", u".bak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.path));
    EXPECT_EQ(ExtractDir(c.path), c.dir);
    EXPECT_EQ(ExtractName(c.path), c.name);
    EXPECT_EQ(FileExtLower(c.path), c.ext);
    EXPECT_EQ(ChangeExtSafe(c.path, u".bak"), c.changed);
  }
  EXPECT_EQ(ChangeExtSafe(u"a\\b.jww", u""), u"a\\b");
  // Full-width letters are lowercased too.
  EXPECT_EQ(FileExtLower(u"図面.ＪＷＷ"), u".ｊｗｗ");
}

TEST(PathText, IncludePathDelim) {
  EXPECT_EQ(IncludePathDelim(u"C:\\work\\"), u"C:\\work\\");
  EXPECT_EQ(IncludePathDelim(u"/home/u/"), u"/home/u/");
  EXPECT_EQ(IncludePathDelim(u"/home/u"), u"/home/u/");
  // An empty path becomes the root "/".
  EXPECT_EQ(IncludePathDelim(u""), u"/");
}

TEST(Files, TestsCreateAndDelete) {
  testdata::TempFolder tmp;
  const std::u16string root = IncludePathDelim(U16(tmp.path()));
  const std::u16string file = root + u"図面.jww";
  const std::u16string sub = root + u"a/b/c";

  EXPECT_FALSE(IsFileExists(file));
  testdata::WriteFileBytes(ToFsPath(file), "x");
  EXPECT_TRUE(IsFileExists(file));
  EXPECT_FALSE(IsDirExists(file));
  // Windows separators in a drawing's path still lead to the file.
  std::u16string windows = file;
  // The file calls must also accept a path with backslashes in place of slashes.
  std::replace(windows.begin(), windows.end(), u'/', u'\\');
  EXPECT_TRUE(IsFileExists(windows));

  EXPECT_TRUE(MakeFolder(sub));
  EXPECT_TRUE(IsDirExists(sub));
  EXPECT_FALSE(IsFileExists(sub));
  EXPECT_TRUE(MakeFolder(sub));  // already there
  // A folder cannot be made under a file.
  EXPECT_FALSE(MakeFolder(file + u"/below"));

  EXPECT_FALSE(DeleteFolder(root + u"a"));  // not empty
  EXPECT_FALSE(DeleteFolder(file));         // a file is never removed here
  EXPECT_TRUE(IsFileExists(file));
  // A trailing separator is accepted.
  EXPECT_TRUE(DeleteFolder(sub + u"/"));
  EXPECT_FALSE(IsDirExists(sub));
  EXPECT_FALSE(DeleteFolder(sub));

  EXPECT_FALSE(DeleteFileSafe(root + u"a/b"));  // a folder is never removed here
  EXPECT_TRUE(IsDirExists(root + u"a/b"));
  EXPECT_TRUE(DeleteFileSafe(file));
  EXPECT_FALSE(IsFileExists(file));
  EXPECT_FALSE(DeleteFileSafe(file));
  EXPECT_FALSE(DeleteFileSafe(u""));
  EXPECT_FALSE(IsFileExists(u""));
}

// Sets environment variables for one test and puts them back afterwards.
class Env {
 public:
  // Only the value before the first Set of each name is saved, so repeated Sets still restore the
  // original. nullopt unsets the variable.
  void Set(const char* name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // Puts back every saved value. Names that were unset at the start are unset again.
  ~Env() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(GetSpecialFolder, XdgFolders) {
  testdata::TempFolder tmp;
  const std::string home = tmp.path().string();
  std::filesystem::create_directories(tmp.path() / "cfg");
  // The "$HOME" entry expands to HOME and the absolute entry is kept. The relative entry is
  // ignored, so that code falls back to HOME + "/Music".
  testdata::WriteFileBytes(tmp.path() / "cfg" / "user-dirs.dirs",
                           "# written by xdg-user-dirs-update\n"
                           "XDG_DOCUMENTS_DIR=\"$HOME/文書\"\n"
                           "XDG_PICTURES_DIR=\"/srv/pics\"\n"
                           "XDG_MUSIC_DIR=\"relative/ignored\"\n");
  Env env;
  env.Set("HOME", home);
  env.Set("XDG_CONFIG_HOME", home + "/cfg");
  env.Set("XDG_DATA_HOME", std::nullopt);
  env.Set("TMPDIR", "/var/tmp");
  const std::u16string h = FromUtf8(home);

  struct Case {
    int code;
    std::u16string folder;
  } cases[] = {
      {1, h + u"/cfg/"},
      {2, h + u"/.local/share/"},
      {3, u"/var/tmp/"},
      {4, u"/usr/share/"},
      {10, h + u"/文書/"},
      {11, h + u"/Downloads/"},
      {12, u"/srv/pics/"},
      {13, u"/srv/pics/"},
      {14, h + u"/Videos/"},
      {15, h + u"/Music/"},
      {17, h + u"/Music/"},
      {20, h + u"/Public/"},
      {21, u"/usr/share/"},
      {27, h + u"/Public/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GetSpecialFolder(c.code), c.folder);
  }

  env.Set("XDG_DATA_HOME", "/data/here");
  // A relative TMPDIR is ignored in favour of "/tmp/".
  env.Set("TMPDIR", "not/absolute");
  EXPECT_EQ(GetSpecialFolder(2), u"/data/here/");
  EXPECT_EQ(GetSpecialFolder(3), u"/tmp/");

  env.Set("XDG_CACHE_HOME", "relative/ignored");
  // EnvFolder also ignores a relative value and falls back to HOME plus the default. Unlike
  // GetSpecialFolder, it adds no trailing separator.
  EXPECT_EQ(EnvFolder("XDG_CACHE_HOME", ".cache"), h + u"/.cache");
  env.Set("XDG_CACHE_HOME", "/cache/here");
  EXPECT_EQ(EnvFolder("XDG_CACHE_HOME", ".cache"), u"/cache/here");
}

TEST(GetSpecialFolder, UnknownCodeGivesTheExecutableFolder) {
  char buf[4096];
  // readlink does not terminate the buffer, so the text is built from n bytes.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  ASSERT_GT(n, 0);
  const std::u16string exe_dir = ExtractDir(FromUtf8(std::string(buf, static_cast<size_t>(n))));
  // Codes that match no folder give the running executable's folder.
  EXPECT_EQ(GetSpecialFolder(0), exe_dir);
  EXPECT_EQ(GetSpecialFolder(99), exe_dir);
}

}  // namespace
