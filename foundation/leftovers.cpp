#include "foundation/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// The process id in name = prefix + id + "-" ...; 0 when name is not so made.
pid_t LeftoverPid(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
  if (ec != std::errc() || end == name.data() || end == name.data() + name.size() || *end != '-') return 0;
  return pid > 0 ? pid : 0;
}

// A process of another user answers EPERM: it runs all the same.
bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::string LeftoverPrefix(std::string_view prefix) { return std::string(prefix) + std::to_string(::getpid()) + "-"; }

void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix) {
  std::vector<std::string> stale;
  {
    const auto closer = [](DIR* d) { ::closedir(d); };
    const std::unique_ptr<DIR, decltype(closer)> dir(::opendir(folder.c_str()), closer);
    if (!dir) return;
    while (const dirent* e = ::readdir(dir.get())) {
      const pid_t pid = LeftoverPid(e->d_name, prefix);
      struct stat st {};
      if (pid != 0 && pid != ::getpid() && ::fstatat(::dirfd(dir.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          st.st_uid == ::geteuid() && Gone(pid)) {
        stale.emplace_back(e->d_name);
      }
    }
  }
  // Removed once the listing is done: removing while listing may skip names.
  // remove_all never follows a link out of the folder it empties.
  for (const std::string& name : stale) {
    std::error_code ec;
    std::filesystem::remove_all(folder / name, ec);
  }
}
