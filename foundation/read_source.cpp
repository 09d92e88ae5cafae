/*
 * Sorts a path into a TReadSource. stat follows links and rules out folders and non-regular files
 * before any open. A read-only open then tests permission and is closed at once, and the errno of
 * either call is mapped by FromErrno.
 */
#include "foundation/read_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "foundation/paths.h"

namespace {

// ENOTDIR counts as missing: some element on the way is not a folder.
TReadSource FromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return TReadSource::Missing;
    case EACCES:
    case EPERM: return TReadSource::NoPermission;
    case EISDIR: return TReadSource::IsFolder;
    default: return TReadSource::Unreadable;
  }
}

}  // namespace

TReadSource CheckReadSource(std::u16string_view path) {
  if (path.empty()) return TReadSource::Missing;
  const std::filesystem::path p = ToFsPath(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return FromErrno(errno);
  if (S_ISDIR(st.st_mode)) return TReadSource::IsFolder;
  if (!S_ISREG(st.st_mode)) return TReadSource::NotRegular;
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FromErrno(errno);
  ::close(fd);
  return TReadSource::Ok;
}
