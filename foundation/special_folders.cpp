// Well-known folders. The codes are Jw_cad's Windows folder identifiers;
// each maps to the Linux desktop's nearest folder:
//
//   code              Windows folder                 here
//   1                 roaming application data       $XDG_CONFIG_HOME, else ~/.config
//   2                 local application data         $XDG_DATA_HOME, else ~/.local/share
//   3                 temporary folder               $TMPDIR, else /tmp
//   4, 21             common application data        /usr/share
//   10                documents                      XDG_DOCUMENTS_DIR, else ~/Documents
//   11                (stand-in for downloads)       XDG_DOWNLOAD_DIR, else ~/Downloads
//   12, 13            pictures                       XDG_PICTURES_DIR, else ~/Pictures
//   14                videos                         XDG_VIDEOS_DIR, else ~/Videos
//   15, 16, 17        music                          XDG_MUSIC_DIR, else ~/Music
//   20, 22 .. 27      common documents and media     XDG_PUBLICSHARE_DIR, else ~/Public
//   anything else     the executable's folder
//
// The XDG_*_DIR entries come from $XDG_CONFIG_HOME/user-dirs.dirs. Linux has
// no machine-wide documents or media folders; the public-share folder is the
// desktop's place for files shared with other users. A code whose folder
// cannot be named (no home folder) gives the executable's folder.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/paths.h"

namespace {

// An absolute path from the environment; relative ones are ignored, as the
// XDG base-directory rules ask.
std::optional<std::string> EnvPath(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || v[0] != '/') return std::nullopt;
  return std::string(v);
}

std::optional<std::string> HomeDir() {
  if (auto home = EnvPath("HOME")) return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      found->pw_dir[0] == '/') {
    return std::string(found->pw_dir);
  }
  return std::nullopt;
}

// $VAR, else the folder below the home folder.
std::optional<std::string> BaseDir(const char* var, const char* below_home) {
  if (auto dir = EnvPath(var)) return dir;
  if (auto home = HomeDir()) return *home + "/" + below_home;
  return std::nullopt;
}

// The value of key in user-dirs.dirs: a quoted path that is absolute or
// starts with $HOME. Empty when the file or the key is missing.
std::string UserDirEntry(const std::string& config, const std::string& home, const std::string& key) {
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    const size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos || line[b] == '#' || line.compare(b, key.size() + 2, key + "=\"") != 0) continue;
    std::string value;
    size_t i = b + key.size() + 2;
    for (; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value.push_back(line[i]);
    }
    if (i >= line.size()) continue;
    if (value == "$HOME" || value.starts_with("$HOME/")) return home + value.substr(5);
    if (value.starts_with("/")) return value;
  }
  return {};
}

std::optional<std::string> UserDir(const char* key, const char* fallback) {
  const auto home = HomeDir();
  if (!home) return std::nullopt;
  if (const auto config = BaseDir("XDG_CONFIG_HOME", ".config")) {
    std::string dir = UserDirEntry(*config, *home, key);
    if (!dir.empty()) return dir;
  }
  return *home + "/" + fallback;
}

std::u16string ExecutableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::u16string() : FromFsPath(exe.parent_path());
}

std::optional<std::string> FolderOf(int code) {
  switch (code) {
    case 1:
      return BaseDir("XDG_CONFIG_HOME", ".config");
    case 2:
      return BaseDir("XDG_DATA_HOME", ".local/share");
    case 3:
      return EnvPath("TMPDIR").value_or("/tmp");
    case 4:
    case 21:
      return "/usr/share";
    case 10:
      return UserDir("XDG_DOCUMENTS_DIR", "Documents");
    case 11:
      return UserDir("XDG_DOWNLOAD_DIR", "Downloads");
    case 12:
    case 13:
      return UserDir("XDG_PICTURES_DIR", "Pictures");
    case 14:
      return UserDir("XDG_VIDEOS_DIR", "Videos");
    case 15:
    case 16:
    case 17:
      return UserDir("XDG_MUSIC_DIR", "Music");
    case 20:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
      return UserDir("XDG_PUBLICSHARE_DIR", "Public");
    default:
      return std::nullopt;
  }
}

}  // namespace

std::u16string EnvFolder(const char* var, const char* below_home) {
  const auto dir = BaseDir(var, below_home);
  return dir ? FromFsPath(*dir) : std::u16string();
}

std::u16string GetSpecialFolder(int code) {
  const auto dir = FolderOf(code);
  return IncludePathDelim(dir ? FromFsPath(*dir) : ExecutableDir());
}
