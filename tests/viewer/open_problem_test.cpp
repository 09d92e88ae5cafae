// What the window says when a file it was asked for cannot be opened: the
// file system's reason, found before anything opens the file, else that it
// is no drawing.
#include "viewer/open_problem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/paths.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// Root may read anything: the case of permissions asks as the system's
// unprivileged user then, in a child process.
bool SaysAsUser(const std::u16string& path, const std::u16string& expected) {
  if (::geteuid() != 0) return OpenProblem(path) == expected;
  const pid_t pid = ::fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(OpenProblem(path) == expected ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OpenProblem, SaysWhatIsWrongWithTheFile) {
  testdata::TempFolder tmp;
  fs::permissions(tmp.path(), fs::perms::all);
  const fs::path dir = tmp.path();
  testdata::WriteFileBytes(dir / "text.jww", "not a drawing");
  testdata::WriteFileBytes(dir / "\x90\x7D\x96\xCA.jww", "not a drawing either");
  testdata::WriteFileBytes(dir / "secret.jww", "unreadable");
  fs::permissions(dir / "secret.jww", fs::perms::owner_write);
  fs::create_directory(dir / "folder.jww");
  ASSERT_EQ(::mkfifo((dir / "fifo.jww").c_str(), 0644), 0);
  const struct {
    const char* what;
    fs::path path;
    std::u16string text;
  } cases[] = {
      {"missing", dir / "none.jww", u"ファイルが見つかりません。"},
      {"in a missing folder", dir / "none" / "a.jww", u"ファイルが見つかりません。"},
      {"a folder", dir / "folder.jww", u"フォルダです。ファイルを選んでください。"},
      {"a FIFO", dir / "fifo.jww", u"通常のファイルではありません。"},
      {"a device", "/dev/null", u"通常のファイルではありません。"},
      {"no drawing", dir / "text.jww", u"Jw_cad の図面（JWW・JWS・JWC・JWK）ではないか、読めない版です。"},
      {"no drawing, named in Shift-JIS", dir / "\x90\x7D\x96\xCA.jww",
       u"Jw_cad の図面（JWW・JWS・JWC・JWK）ではないか、読めない版です。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OpenProblem(FromFsPath(c.path)), c.text);
  }
  EXPECT_TRUE(SaysAsUser(FromFsPath(dir / "secret.jww"), u"読み取りの許可がありません。"));
}

}  // namespace
