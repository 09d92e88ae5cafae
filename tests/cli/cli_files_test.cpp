// tovik-cli with the files of a real Linux system: outputs of every kind
// (links, devices, FIFOs, folders, long names), inputs that are no regular
// file or have names that are not UTF-8, and what a killed run leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "tests/cli/cli_run.h"

namespace fs = std::filesystem;

namespace {

using clitest::Result;

// Every command runs under this limit: one that waits on a FIFO fails the
// test instead of hanging it.
const std::string kTimeLimit = "timeout 60";

// Root may write and read anything: the cases of permissions run as the
// system's unprivileged user then.
std::string Unprivileged() { return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups --" : ""; }

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Content(const fs::path& p) {
  const std::vector<std::uint8_t> b = testdata::ReadFileBytes(p);
  return {b.begin(), b.end()};
}

class CliFiles : public clitest::CliRun {
 protected:
  void SetUp() override { fs::permissions(dir_.path(), fs::perms::all); }

  // An A4 drawing with a line and a text.
  fs::path Drawing(const std::string& name) const {
    TJwwData d;
    d.DataDefaultSet();
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, -50, -50, 50, 50);
    d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 20, 0, 4, 4, 0, 0, u"", u"図面");
    d.AddEntPost();
    EXPECT_TRUE(d.FileOut(FromFsPath(dir_.path() / name), 700));
    fs::permissions(dir_.path() / name,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    return dir_.path() / name;
  }
};

// The table of outputs: what each command gives for each kind of target.
TEST_F(CliFiles, OutputTargets) {
  const fs::path in = Drawing("in.jww");
  const struct Command {
    const char* name;
    const char* verb;
    std::string ext;
  } commands[] = {{"save", "save", ".jww"}, {"render PDF", "render", ".pdf"}, {"render PNG", "render", ".png"}};
  enum class After { Replaced, LinkKept, Device, Fifo, Folder, Nothing };
  struct Target {
    const char* kind;
    std::string name;
    int code;
    std::string message;
    After after;
    bool unprivileged = false;
  };
  const std::string longest(255 - 4, 'n');
  const Target targets[] = {
      {"regular file", "out", 0, "", After::Replaced},
      {"symbolic link", "link", 0, "", After::LinkKept},
      {"device node", "device", 1, "it is not a regular file", After::Device},
      {"FIFO", "fifo", 1, "it is not a regular file", After::Fifo},
      {"folder", "folder", 1, "it is a folder", After::Folder},
      {"missing folder", "none/out", 1, "its folder does not exist", After::Nothing},
      {"read-only folder", "locked/out", 1, "permission denied", After::Nothing, true},
      {"long name (255 bytes)", longest, 0, "", After::Replaced},
      {"name too long (256 bytes)", longest + "x", 1, "the name is too long", After::Nothing},
  };
  for (const Command& c : commands) {
    const fs::path base = dir_.path() / c.ext.substr(1);
    fs::create_directory(base);
    fs::permissions(base, fs::perms::all);
    for (const Target& t : targets) {
      SCOPED_TRACE(std::string(c.name) + " to a " + t.kind);
      const fs::path out = base / (t.name + c.ext);
      switch (t.after) {
        case After::Replaced: testdata::WriteFileBytes(out, "old"); break;
        case After::LinkKept:
          testdata::WriteFileBytes(base / ("real" + c.ext), "old");
          fs::create_symlink("real" + c.ext, out);
          break;
        case After::Device:
          // Containers may refuse to make device nodes: a link to one is one too.
          if (::mknod(out.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) fs::create_symlink("/dev/null", out);
          break;
        case After::Fifo: ASSERT_EQ(::mkfifo(out.c_str(), 0666), 0); break;
        case After::Folder: fs::create_directory(out); break;
        case After::Nothing:
          if (t.unprivileged) {
            fs::create_directory(out.parent_path());
            fs::permissions(out.parent_path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
          }
          break;
      }
      const Result r = Run(std::string(c.verb) + " " + Quoted(in) + " " + Quoted(out),
                           kTimeLimit + " " + (t.unprivileged ? Unprivileged() : ""));
      EXPECT_EQ(r.code, t.code) << r.err;
      EXPECT_NE(r.err.find(t.message), std::string::npos) << r.err;
      switch (t.after) {
        case After::Replaced:
          EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(out)));
          EXPECT_NE(Content(out), "old");
          break;
        case After::LinkKept:
          EXPECT_TRUE(fs::is_symlink(out));
          EXPECT_NE(Content(base / ("real" + c.ext)), "old");
          break;
        case After::Device: EXPECT_TRUE(fs::is_character_file(out)); break;
        case After::Fifo: EXPECT_TRUE(fs::is_fifo(out)); break;
        case After::Folder: EXPECT_TRUE(fs::is_empty(out)); break;
        case After::Nothing: {
          std::error_code ec;  // a name too long cannot even be looked at
          EXPECT_FALSE(fs::exists(out, ec));
          break;
        }
      }
    }
    // Nothing half-written is left beside the outputs.
    for (const auto& e : fs::directory_iterator(base)) {
      EXPECT_FALSE(e.path().filename().string().starts_with(".tovik-")) << e.path();
    }
  }
}

// What each command says of inputs that are no drawing file it can read,
// before it opens them: none waits on a FIFO. A drawing whose name is in
// Shift-JIS opens in every command.
TEST_F(CliFiles, Inputs) {
  const fs::path sjis = Drawing("\x90\x7D\x96\xCA.jww");  // 図面.jww in Shift-JIS
  ASSERT_EQ(::mkfifo((dir_.path() / "fifo.jww").c_str(), 0666), 0);
  fs::create_directory(dir_.path() / "folder.jww");
  const fs::path locked = Drawing("locked.jww");
  fs::permissions(locked, fs::perms::owner_write);
  fs::create_directory(dir_.path() / "outputs");
  fs::permissions(dir_.path() / "outputs", fs::perms::all);
  struct Command {
    const char* name;
    std::string args;  // $IN the input, $OUT the output folder
  } commands[] = {
      {"info", "info $IN"},
      {"stats", "stats --json $IN"},
      {"save", "save $IN $OUT/a.jww"},
      {"convert", "convert $IN $OUT/a.dxf"},
      {"render", "render $IN $OUT/a.png --size 64x64"},
      {"thumbnail", "thumbnail $IN $OUT/a.png"},
  };
  struct Input {
    const char* kind;
    fs::path path;
    int code;
    std::string message;
    bool unprivileged = false;
  } inputs[] = {
      {"missing file", dir_.path() / "none.jww", 1, "no such file"},
      {"folder", dir_.path() / "folder.jww", 1, "is a folder"},
      {"FIFO", dir_.path() / "fifo.jww", 1, "is not a regular file"},
      {"file without read permission", locked, 1, "permission denied", true},
      {"name in Shift-JIS", sjis, 0, ""},
  };
  for (const Command& c : commands) {
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(c.name) + " of a " + in.kind);
      std::string args = c.args;
      args.replace(args.find("$IN"), 3, Quoted(in.path));
      if (const auto at = args.find("$OUT"); at != std::string::npos)
        args.replace(at, 4, Quoted(dir_.path() / "outputs"));
      const Result r = Run(args, kTimeLimit + " " + (in.unprivileged ? Unprivileged() : ""));
      EXPECT_EQ(r.code, in.code) << r.err;
      if (in.code == 0) {
        EXPECT_EQ(r.err, "");
      } else {
        EXPECT_NE(r.err.find(in.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("not a Jw_cad file"), std::string::npos) << r.err;
      }
    }
  }
  // The name is shown with a replacement character where a byte is not UTF-8.
  const Result info = Run("info " + Quoted(sjis));
  EXPECT_EQ(clitest::Lines(info.out)[0], "ファイル名：" + (dir_.path() / "\uFFFD}\uFFFD\uFFFD.jww").string());
  EXPECT_TRUE(fs::exists(dir_.path() / "outputs" / "a.dxf"));
  EXPECT_TRUE(fs::exists(dir_.path() / "outputs" / "a.png"));
}

// A save killed while it ran leaves its temporary folder, and a save killed
// while it wrote its temporary file beside the output; the next save
// removes both, and nothing of a process that still runs.
TEST_F(CliFiles, AKilledSaveLeavesWhatTheNextRunRemoves) {
  // A drawing larger than a pipe holds: the save below stops in its write
  // to the pipe that nobody reads, with its temporary folder made.
  TJwwData big;
  big.DataDefaultSet();
  for (int i = 0; i < 20000; ++i) big.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, i, 100, i);
  big.AddEntPost();
  const fs::path in = dir_.path() / "big.jww";
  ASSERT_TRUE(big.FileOut(FromFsPath(in), 700));
  const fs::path temp = dir_.path() / "tmp";
  fs::create_directory(temp);
  const std::string env = "TMPDIR=" + temp.string();

  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::setenv("TMPDIR", temp.c_str(), 1);
    ::execl(TOVIK_CLI, TOVIK_CLI, "save", in.c_str(), "-", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  const std::string folderPrefix = "tovik-save-" + std::to_string(pid) + "-";
  const auto leftFolder = [&] {
    for (const auto& e : fs::directory_iterator(temp)) {
      if (e.path().filename().string().starts_with(folderPrefix)) return true;
    }
    return false;
  };
  for (int i = 0; i < 600 && !leftFolder(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(pipeFds[0]);
  ASSERT_TRUE(leftFolder());
  // What a save killed inside its write leaves: .tovik-PID-N.tmp.
  const fs::path out = dir_.path() / "out.jww";
  const fs::path killedWrite = dir_.path() / (".tovik-" + std::to_string(pid) + "-0.tmp");
  testdata::WriteFileBytes(killedWrite, std::string(100000, 'x'));
  // Those of a process that still runs (this test's parent) stay.
  const std::string running = std::to_string(::getppid());
  const fs::path runningWrite = dir_.path() / (".tovik-" + running + "-0.tmp");
  testdata::WriteFileBytes(runningWrite, "in use");
  fs::create_directory(temp / ("tovik-save-" + running + "-AbCdEf"));

  const Result r = Run("save " + Quoted(in) + " " + Quoted(out), env);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(leftFolder());
  EXPECT_FALSE(fs::exists(killedWrite));
  EXPECT_TRUE(fs::exists(runningWrite));
  EXPECT_TRUE(fs::exists(temp / ("tovik-save-" + running + "-AbCdEf")));
  // The run itself leaves nothing.
  std::size_t left = 0;
  for (const auto& e : fs::directory_iterator(temp)) left += e.path().filename().string().starts_with("tovik-") ? 1 : 0;
  EXPECT_EQ(left, 1u);
}

}  // namespace
