// Finding a drawing's reference-text file through Jw_cad's registry value
// (in a fake Wine prefix), its settings file or the drawing's folder, and
// loading the list.
#include "model/ref_file_lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "model/jw_data.h"
#include "model/wine_registry.h"
#include "model/model_globals.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // Keeps any previous value so the destructor can put it back; the new value always overwrites
  // the old one (overwrite flag 1).
  EnvVar(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  // Copying is deleted because two copies would each restore or unset the variable when destroyed.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;
  // Restores the saved value, or removes the variable if it was unset when the object was built.
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the caller's pointer is kept, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

void WriteText(const fs::path& p, std::u16string_view text) {
  fs::create_directories(p.parent_path());
  // Writes the Shift-JIS bytes of the text rather than UTF-16, so fixtures with names such as 図面
  // reach the disk in that encoding.
  const ByteString b = StrToSjis(text);
  testdata::WriteFileBytes(p, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// Writes the bytes unchanged; registry files and the drawing stub hold only ASCII, with non-ASCII
// written as escapes.
void WriteAscii(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  testdata::WriteFileBytes(p, text);
}

// Converts a filesystem path to the UTF-16 string form that the lookup functions take and return.
std::u16string U(const fs::path& p) { return FromFsPath(p); }

// Header written ahead of every test key; each doubled backslash in the literal becomes the
// registry file's escaped backslash.
constexpr std::string_view kRegHead =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
    "[Software\\\\Wine] 1700000000\n\"Version\"=\"win10\"\n\n";

// A Wine prefix in a temporary folder whose drive C is its drive_c folder.
class FakePrefix {
 public:
  // env_ is declared after dir_, so the folder exists before WINEPREFIX points at it, and the
  // variable is restored before the folder is removed.
  FakePrefix() : env_("WINEPREFIX", dir_.path().string()) {
    fs::create_directories(root() / "dosdevices");
    fs::create_directories(root() / "drive_c");
    // The drive link is relative, as in a Wine prefix; the tests expect results under
    // dosdevices/c: rather than drive_c.
    fs::create_directory_symlink("../drive_c", root() / "dosdevices" / "c:");
  }
  fs::path root() const { return dir_.path(); }
  fs::path driveC() const { return dir_.path() / "drive_c"; }
  // Replaces user.reg with the header plus the given keys, so each call starts from a fresh
  // registry instead of adding to the last one.
  void Registry(std::string_view keyAndValues) const {
    WriteAscii(root() / "user.reg", std::string(kRegHead) + std::string(keyAndValues));
  }

 private:
  testdata::TempFolder dir_;
  EnvVar env_;
};

// The key's header line in Wine's stored form, followed by a #time metadata line that the reader
// must skip.
constexpr std::string_view kJwKey = "[Software\\\\Jw_cad\\\\jw_win\\\\Folder] 1700000000\n#time=1da\n";

// A key that is present but has no such value gives an empty string, while a value of another type
// gives nullopt.
TEST(WineRegistry, StringValuesInTheirStoredForms) {
  const struct {
    const char* name;
    std::string line;
    std::optional<std::u16string> value;
  } cases[] = {
      {"plain string", "\"JWF\"=\"C:\\\\JWW\\\\\"", u"C:\\JWW\\"},
      {"value name in other case", "\"jwf\"=\"C:\\\\JWW\"", u"C:\\JWW"},
      {"hex escapes of non-ASCII characters", "\"JWF\"=\"C:\\\\\\x30c7\\x30fc\\x30bf\\\\\"", u"C:\\データ\\"},
      {"short hex escape and quotes", "\"JWF\"=\"D:\\\\\\xe9t\\\"e\\\"\"", u"D:\\ét\"e\""},
      {"expandable string", "\"JWF\"=str(2):\"%USERPROFILE%\\\\jw\"", u"%USERPROFILE%\\jw"},
      {"string as bytes", "\"JWF\"=hex(1):43,00,3a,00,5c,00,\\\n  4a,00,57,00,00,00", u"C:\\JW"},
      {"empty string", "\"JWF\"=\"\"", u""},
      {"missing value", "\"Other\"=\"x\"", u""},
      {"number", "\"JWF\"=dword:00000001", std::nullopt},
      {"binary", "\"JWF\"=hex:01,02", std::nullopt},
  };
  testdata::TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round rewrites the file with a different value line and a following key, so the reader
    // must stop at the next section.
    WriteAscii(dir.path() / "user.reg",
               std::string(kRegHead) + std::string(kJwKey) + c.line + "\n\n[Software\\\\Other]\n");
    // The key is asked for in upper case and with a trailing backslash, so key matching must
    // ignore both.
    EXPECT_EQ(ReadWineUserString(U(dir.path() / "user.reg"), u"SOFTWARE\\Jw_cad\\jw_win\\Folder\\", u"JWF"), c.value);
  }
  // With the key absent, and again with no registry file at all, the result is nullopt rather than
  // an empty string.
  WriteAscii(dir.path() / "user.reg", std::string(kRegHead));
  EXPECT_EQ(ReadWineUserString(U(dir.path() / "user.reg"), u"Software\\Jw_cad\\jw_win\\Folder", u"JWF"), std::nullopt);
  EXPECT_EQ(ReadWineUserString(U(dir.path() / "none.reg"), u"Software\\Jw_cad\\jw_win\\Folder", u"JWF"), std::nullopt);
}

TEST(WineRegistry, WindowsPathsMapThroughTheDriveLinksWithoutRegardToCase) {
  FakePrefix prefix;
  fs::create_directories(prefix.driveC() / "JwCad" / "Data");
  const std::u16string root = U(prefix.root());
  // jwcad and DATA differ in case from the folders on disk; the result uses the names as they
  // exist there and keeps the trailing separator.
  EXPECT_EQ(WinePathToLinux(root, u"C:\\jwcad\\DATA\\"), root + u"/dosdevices/c:/JwCad/Data/");
  // new.txt does not exist, so its name passes through as given.
  EXPECT_EQ(WinePathToLinux(root, u"c:/JwCad/new.txt"), root + u"/dosdevices/c:/JwCad/new.txt");
  // UNC paths and paths with no drive letter have no mapping and give an empty string.
  EXPECT_EQ(WinePathToLinux(root, u"\\\\server\\share"), u"");
  EXPECT_EQ(WinePathToLinux(root, u"JwCad"), u"");
}

TEST(GetJwfFolder, TheRegistryValueAsAFolderOfThePrefix) {
  FakePrefix prefix;
  fs::create_directories(prefix.driveC() / "JWW");
  // Results are expected under the prefix's c: link, not under drive_c.
  const std::u16string c = U(prefix.root()) + u"/dosdevices/c:";
  const struct {
    const char* name;
    std::string reg;
    std::u16string folder;
  } cases[] = {
      {"value with separator", std::string(kJwKey) + "\"JWF\"=\"C:\\\\JWW\\\\\"\n", c + u"/JWW/"},
      {"value without separator", std::string(kJwKey) + "\"JWF\"=\"C:\\\\jww\"\n", c + u"/JWW/"},
      {"key in other case", "[SOFTWARE\\\\JW_CAD\\\\JW_WIN\\\\FOLDER]\n\"JWF\"=\"C:\\\\JWW\"\n", c + u"/JWW/"},
      {"empty value: the separator alone", std::string(kJwKey) + "\"JWF\"=\"\"\n", u"/"},
      {"no key", "", u""},
      {"not a string", std::string(kJwKey) + "\"JWF\"=dword:00000001\n", u""},
  };
  // The same prefix serves every case; Registry replaces user.reg each time round.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    prefix.Registry(t.reg);
    EXPECT_EQ(GetJwfFolder(), t.folder);
  }
}

TEST(GetJwfFolder, NoPrefixNoFolder) {
  testdata::TempFolder empty;
  // A prefix folder with no registry file and no drive links yields no folder.
  EnvVar env("WINEPREFIX", empty.path().string());
  EXPECT_EQ(GetJwfFolder(), u"");
}

// Each test gets a drawing a.jww in its own plan folder and a fake prefix that has no Jw_cad key
// until InstallJwCad writes one.
class RefLookup : public testing::Test {
 protected:
  void SetUp() override {
    drawing_ = dir_.path() / "plan" / "a.jww";
    WriteAscii(drawing_, "JwwData.");
  }
  fs::path folder() const { return drawing_.parent_path(); }
  std::u16string drawing() const { return U(drawing_); }
  // Registers C:\JWW as the folder and places Jw_win.jwf in drive_c, where it is reached through
  // the c: link.
  void InstallJwCad(std::u16string_view settings) const {
    prefix_.Registry(std::string(kJwKey) + "\"JWF\"=\"C:\\\\JWW\\\\\"\n");
    WriteText(prefix_.driveC() / "JWW" / "Jw_win.jwf", settings);
  }

  testdata::TempFolder dir_;
  FakePrefix prefix_;
  fs::path drawing_;
};

TEST_F(RefLookup, TheInstalledSettingsFileWinsOverTheDrawingsFolder) {
  InstallJwCad(u"[Jw_win]\r\nREF_FILE=C:\\JWW\\Ref.txt\r\n");
  WriteText(prefix_.driveC() / "JWW" / "ref.txt", u"%%A\tinstalled\r\n");
  WriteText(folder() / "Jw_win.jwf", u"REF_FILE=local.txt\r\n");
  WriteText(folder() / "local.txt", u"%%A\tlocal\r\n");
  // The installed settings are chosen even though the drawing's folder has its own Jw_win.jwf.
  EXPECT_EQ(GetJwfFileName(drawing()), U(prefix_.root()) + u"/dosdevices/c:/JWW/Jw_win.jwf");
  // The Windows path Ref.txt is mapped into the prefix and matched to the file ref.txt regardless
  // of case.
  EXPECT_EQ(GetRefFile(drawing()), U(prefix_.root()) + u"/dosdevices/c:/JWW/ref.txt");
}

TEST_F(RefLookup, WithoutJwCadTheDrawingsFolderHoldsTheSettings) {
  // With no registry key and no settings file beside the drawing, there is none.
  EXPECT_EQ(GetJwfFileName(drawing()), u"");
  // When Jw_win.jwf is absent, any .jwf file is accepted, here with an upper-case extension.
  WriteText(folder() / "other.JWF", u"REF_FILE=x\r\n");
  EXPECT_EQ(GetJwfFileName(drawing()), U(folder() / "other.JWF"));
  // Once Jw_win.jwf exists it is preferred over other.JWF.
  WriteText(folder() / "Jw_win.jwf", u"REF_FILE=x\r\n");
  EXPECT_EQ(GetJwfFileName(drawing()), U(folder() / "Jw_win.jwf"));
  // A drawing that does not exist yields no settings file, even though its folder holds one.
  EXPECT_EQ(GetJwfFileName(U(folder() / "missing.jww")), u"");
}

TEST_F(RefLookup, TheRefFileLineOfTheSettings) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string ref;
  } cases[] = {
      {"plain", u"[Jw_win]\r\nREF_FILE=ref.txt\r\nEND\r\n", u"REF.TXT"},
      {"spaced and lower case", u"  ref_file = 図面 参照.txt  \n", u"図面 参照.TXT"},
      {"END first", u"END\r\nREF_FILE=ref.txt\r\n", u""},
      {"none", u"FOLDER=C:\\JWW\r\n", u""},
  };
  // Keys match regardless of case, spaces around the key and value are dropped, the name comes
  // back in upper case, and lines after END are not read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(folder() / "s.jwf", c.text);
    EXPECT_EQ(GetRefFileName(U(folder() / "s.jwf")), c.ref);
  }
}

// The settings file gives the name in upper case; the file is found in the
// drawing's folder as Windows would find it.
TEST_F(RefLookup, ABareNameInTheSettingsNamesAFileOfTheDrawingsFolder) {
  WriteText(folder() / "Jw_win.jwf", u"REF_FILE=ref.txt\r\n");
  WriteText(folder() / "ref.txt", u"%%A\tB\r\n");
  EXPECT_EQ(GetRefFile(drawing()), U(folder() / "ref.txt"));
  // With ref.txt removed, the upper-case name from the settings is returned even though no such
  // file exists.
  fs::remove(folder() / "ref.txt");
  EXPECT_EQ(GetRefFile(drawing()), U(folder() / "REF.TXT"));
}

TEST_F(RefLookup, SettingsWithoutARefFileLineMeanNoReferenceFile) {
  WriteText(folder() / "Jw_win.jwf", u"[Jw_win]\r\n");
  WriteText(folder() / "names.txt", u"%%TITLE\tPlan A\r\n");
  // names.txt looks like a list, but the folder is not searched when the settings exist yet name
  // no reference file.
  EXPECT_EQ(GetRefFile(drawing()), u"");
}

TEST_F(RefLookup, WithoutSettingsAFileThatLooksLikeAListIsFound) {
  WriteText(folder() / "b_space.txt", u"%% TITLE\tPlan A\r\n");
  WriteText(folder() / "c_empty.txt", u"%%TITLE\t\t\r\n");
  WriteText(folder() / "d.bak", u"%%TITLE\tPlan A\r\n");
  WriteText(folder() / "e.bk1", u"%%TITLE\tPlan A\r\n");
  WriteText(folder() / "f.jww", u"%%TITLE\tPlan A\r\n");
  // Each file above fails: a space after %%, a first line with empty fields, or an extension used
  // for backups or drawings.
  EXPECT_EQ(SearchRefFileName(drawing()), u"");
  // A file with no extension is accepted when its first line is a %% key, a tab and a value.
  WriteText(folder() / "g_names", u"%%TITLE\tPlan A\r\nmore\r\n");
  EXPECT_EQ(SearchRefFileName(drawing()), U(folder() / "g_names"));
  EXPECT_EQ(GetRefFile(drawing()), U(folder() / "g_names"));
  EXPECT_EQ(SearchRefFileName(U(folder() / "missing.jww")), u"");
}

// Only the head of a file is tested: a first line far longer than any real
// entry still counts by its start.
TEST_F(RefLookup, AVeryLongFirstLineIsTestedByItsStart) {
  // The first line has 200,000 extra characters and no line end.
  WriteText(folder() / "long.txt", u"%%TITLE\tPlan A" + std::u16string(200000, u'x'));
  EXPECT_EQ(SearchRefFileName(drawing()), U(folder() / "long.txt"));
}

// A pipe would block a reader: only regular files are opened.
TEST_F(RefLookup, TheSearchOpensOnlyRegularFiles) {
  // Opening a named pipe for reading waits for a writer, so a search that opened it would hang; a
  // folder with a text-file name must also be passed over.
  ASSERT_EQ(::mkfifo((folder() / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder() / "sub.txt");
  EXPECT_EQ(SearchRefFileName(drawing()), u"");
}

TEST(RefFileOpen, LoadsTheKeysOfTheListAndPointsTextDrawingAtThem) {
  testdata::TempFolder dir;
  // Only the lines starting with %% directly followed by a key and then a tab count, which gives
  // four entries; the second TITLE is kept as its own entry.
  WriteText(
      dir.path() / "ref.txt",
      u"%%TITLE\tPlan A\r\n%% TITLE\tspace\r\nTITLE\tno marks\r\n%%A\tB\tC\r\n%%TITLE\tsecond\r\n%%E\t\r\nno tab\r\n");
  TJwData jw;
  jw.RefFileOpen(U(dir.path() / "ref.txt"));
  ASSERT_EQ(jw.RefListN(), 4);
  EXPECT_EQ(jw.RefList[0].s1, u"%%TITLE");
  EXPECT_EQ(jw.RefList[0].s2, u"Plan A");
  // Later tabs are removed from the value, so B, tab, C becomes BC.
  EXPECT_EQ(jw.RefList[1].s2, u"BC");
  EXPECT_EQ(jw.RefList[3].s2, u"");
  // Opening also points the global TextRefList at this object's list.
  ASSERT_EQ(TextRefList, &jw.RefList);
  // For a duplicated key the first value wins; lookup matches whole keys with exact case.
  EXPECT_EQ(*RefListLookup(*TextRefList, u"%%TITLE"), u"Plan A");
  EXPECT_EQ(RefListLookup(*TextRefList, u"%%TITLE2"), nullptr);
  EXPECT_EQ(RefListLookup(*TextRefList, u"%%title"), nullptr);
  // An empty file name clears the list.
  jw.RefFileOpen(u"");
  EXPECT_EQ(jw.RefListN(), 0);
}

}  // namespace
