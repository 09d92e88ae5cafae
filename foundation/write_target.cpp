#include "foundation/write_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "foundation/paths.h"

namespace {

// As the system's own limit on the links one path may pass through.
constexpr int kMaxLinks = 40;

// Follows the links at the end of path; false for links in a circle.
bool FollowLinks(std::filesystem::path& path) {
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return true;
    const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
    if (ec) return true;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return false;
}

}  // namespace

TWriteTarget WriteProblemOfErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return TWriteTarget::NoFolder;
    case EACCES:
    case EPERM:
    case EROFS: return TWriteTarget::FolderReadOnly;
    case EISDIR: return TWriteTarget::IsFolder;
    case ENAMETOOLONG: return TWriteTarget::NameTooLong;
    case ELOOP: return TWriteTarget::LinkLoop;
    case ENOSPC:
    case EDQUOT: return TWriteTarget::NoSpace;
    default: return TWriteTarget::WriteFailed;
  }
}

TWriteTarget ResolveWriteTarget(std::filesystem::path& path) {
  // What the path names, as the system sees it through every link.
  struct stat named {};
  const bool exists = ::stat(path.c_str(), &named) == 0;
  if (exists) {
    if (S_ISDIR(named.st_mode)) return TWriteTarget::IsFolder;
    if (!S_ISREG(named.st_mode)) return TWriteTarget::NotRegular;
  } else if (errno != ENOENT) {
    return WriteProblemOfErrno(errno);
  }
  if (!FollowLinks(path)) return TWriteTarget::LinkLoop;
  // Links of /proc (/dev/stdout) name no path that leads to their file.
  struct stat st {};
  if (exists && (::lstat(path.c_str(), &st) != 0 || st.st_dev != named.st_dev || st.st_ino != named.st_ino)) {
    return TWriteTarget::NotRegular;
  }
  // "out/" names a folder, and there is none.
  if (!path.has_filename()) return TWriteTarget::NoFolder;
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (::stat(dir.c_str(), &st) != 0) return WriteProblemOfErrno(errno);
  if (!S_ISDIR(st.st_mode)) return TWriteTarget::NoFolder;
  // A new file beside the target is written first, then renamed over it.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return WriteProblemOfErrno(errno);
  return TWriteTarget::Ok;
}

TWriteTarget CheckWriteTarget(std::u16string_view path) {
  std::filesystem::path p = ToFsPath(path);
  return ResolveWriteTarget(p);
}
