// Replacing writes by what lies at the target: files are replaced whole,
// links followed, anything that is no regular file refused, and every
// refusal names its reason; temporary files of killed runs are removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/file_bytes.h"
#include "foundation/leftovers.h"
#include "foundation/paths.h"
#include "foundation/write_target.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// The unprivileged user of the system, for the cases root would not see.
constexpr uid_t kNobody = 65534;

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string Content(const fs::path& p) {
  const std::vector<std::uint8_t> b = testdata::ReadFileBytes(p);
  return {b.begin(), b.end()};
}

// A process id that no process has: a child's, once it has ended.
pid_t DeadPid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// Runs what as an unprivileged user when this test runs as root (root may
// write any folder); returns its result.
TWriteTarget AsUser(const std::function<TWriteTarget()>& what) {
  if (::geteuid() != 0) return what();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
    ::_exit(static_cast<int>(what()));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return static_cast<TWriteTarget>(WEXITSTATUS(status));
}

class WriteTarget : public testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return tmp_.path() / name; }
  testdata::TempFolder tmp_;
};

TEST_F(WriteTarget, EachKindOfTargetGivesItsResult) {
  const fs::path dir = tmp_.path();
  testdata::WriteFileBytes(Path("file.jww"), "old");
  ::chmod(Path("file.jww").c_str(), 0640);
  testdata::WriteFileBytes(Path("real.jww"), "old");
  fs::create_symlink("real.jww", Path("link.jww"));
  fs::create_symlink("made.jww", Path("dangling.jww"));
  fs::create_symlink("loop2.jww", Path("loop1.jww"));
  fs::create_symlink("loop1.jww", Path("loop2.jww"));
  fs::create_symlink("/dev/null", Path("device.jww"));
  ASSERT_EQ(::mkfifo(Path("fifo.jww").c_str(), 0644), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string socketPath = Path("socket.jww").string();
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  socketPath.copy(addr.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  fs::create_directory(Path("folder.jww"));
  testdata::WriteFileBytes(Path("plain"), "a file");
  const std::string longest(255 - 4, 'n');

  struct Case {
    const char* what;
    fs::path target;
    TWriteTarget result;
    fs::path written;  // where the new content is then found; empty when nothing is written
  } cases[] = {
      {"a regular file", Path("file.jww"), TWriteTarget::Ok, Path("file.jww")},
      {"a new file", Path("new.jww"), TWriteTarget::Ok, Path("new.jww")},
      {"a link: its file is replaced", Path("link.jww"), TWriteTarget::Ok, Path("real.jww")},
      {"a link to nothing: its file is made", Path("dangling.jww"), TWriteTarget::Ok, Path("made.jww")},
      {"links in a circle", Path("loop1.jww"), TWriteTarget::LinkLoop, {}},
      {"a device", Path("device.jww"), TWriteTarget::NotRegular, {}},
      {"a FIFO", Path("fifo.jww"), TWriteTarget::NotRegular, {}},
      {"a socket", Path("socket.jww"), TWriteTarget::NotRegular, {}},
      {"a folder", Path("folder.jww"), TWriteTarget::IsFolder, {}},
      {"a missing folder", Path("no/such/a.jww"), TWriteTarget::NoFolder, {}},
      {"a file as folder", Path("plain/a.jww"), TWriteTarget::NoFolder, {}},
      {"the longest name", Path(longest + ".jww"), TWriteTarget::Ok, Path(longest + ".jww")},
      {"a name too long", Path(longest + "x.jww"), TWriteTarget::NameTooLong, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckWriteTarget(FromFsPath(c.target)), c.result);
    EXPECT_EQ(WriteFileAtomic(c.target, Bytes("new")).problem, c.result);
    if (!c.written.empty()) {
      EXPECT_EQ(Content(c.written), "new");
    }
  }
  ::close(sock);
  // What was refused is as it was; links stay links.
  EXPECT_TRUE(fs::is_symlink(Path("link.jww")));
  EXPECT_TRUE(fs::is_symlink(Path("dangling.jww")));
  EXPECT_TRUE(fs::is_fifo(Path("fifo.jww")));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(fs::status(Path("file.jww")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The folder's cleanup would stumble over the circle.
  fs::remove(Path("loop1.jww"));
  fs::remove(Path("loop2.jww"));
  // No temporary file is left beside any of them.
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_FALSE(e.path().filename().string().starts_with(".tovik-"));
}

TEST_F(WriteTarget, AFolderThatMayNotBeWritten) {
  fs::permissions(tmp_.path(), fs::perms::all);
  fs::create_directory(Path("locked"));
  fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const fs::path target = Path("locked") / "a.jww";
  EXPECT_EQ(AsUser([&] { return CheckWriteTarget(FromFsPath(target)); }), TWriteTarget::FolderReadOnly);
  EXPECT_EQ(AsUser([&] { return WriteFileAtomic(target, Bytes("new")).problem; }), TWriteTarget::FolderReadOnly);
  EXPECT_FALSE(fs::exists(target));
}

TEST(WriteProblemOfErrno, NamesTheReasons) {
  const struct {
    int err;
    TWriteTarget result;
  } cases[] = {{ENOENT, TWriteTarget::NoFolder},      {EACCES, TWriteTarget::FolderReadOnly},
               {EROFS, TWriteTarget::FolderReadOnly}, {ENOSPC, TWriteTarget::NoSpace},
               {EDQUOT, TWriteTarget::NoSpace},       {ENAMETOOLONG, TWriteTarget::NameTooLong},
               {EIO, TWriteTarget::WriteFailed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    EXPECT_EQ(WriteProblemOfErrno(c.err), c.result);
  }
}

// A run killed while it wrote left its temporary files; the next one that
// writes there removes them, and only them.
TEST_F(WriteTarget, LeftoversOfProcessesThatAreGoneAreRemoved) {
  const std::string dead = std::to_string(DeadPid());
  const std::string running = std::to_string(::getppid());
  struct Case {
    const char* what;
    std::string name;
    bool folder;
    bool removed;
  } cases[] = {
      {"a file of a killed write", ".tovik-" + dead + "-0.tmp", false, true},
      {"a folder of a killed run, with its content", "tovik-cli-" + dead + "-AbCdEf", true, true},
      {"a file of a running process", ".tovik-" + running + "-0.tmp", false, false},
      {"no process id", ".tovik-x-0.tmp", false, false},
      {"another name", "tovik-" + dead + "-0.tmp", false, false},
      {"a user's own file", "notes.txt", false, false},
  };
  for (const Case& c : cases) {
    if (c.folder) {
      fs::create_directory(Path(c.name));
      testdata::WriteFileBytes(Path(c.name) / "pic.png", "image");
    } else {
      testdata::WriteFileBytes(Path(c.name), "leftover");
    }
  }
  // Another user's, though its process is gone, is not ours to remove.
  const std::string others = ".tovik-" + dead + "-1.tmp";
  testdata::WriteFileBytes(Path(others), "theirs");
  const bool chowned = ::geteuid() == 0 && ::chown(Path(others).c_str(), kNobody, kNobody) == 0;

  ASSERT_TRUE(WriteFileAtomic(Path("out.jww"), Bytes("new")));
  RemoveLeftovers(tmp_.path(), "tovik-cli-");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fs::exists(Path(c.name)), !c.removed);
  }
  EXPECT_EQ(fs::exists(Path(others)), chowned);
  EXPECT_EQ(Content(Path("out.jww")), "new");
}

}  // namespace
