#include "viewer/open_problem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/paths.h"

std::u16string OpenProblem(std::u16string_view path) {
  const std::filesystem::path p = ToFsPath(path);
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(p, ec);
  if (!std::filesystem::exists(st)) return u"ファイルが見つかりません。";
  if (std::filesystem::is_directory(st)) return u"フォルダです。ファイルを選んでください。";
  if (!std::filesystem::is_regular_file(st)) return u"通常のファイルではありません。";
  // Non-blocking, so that nothing here can wait on the file.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return errno == EACCES || errno == EPERM ? u"読み取りの許可がありません。" : u"ファイルを読めません。";
  }
  ::close(fd);
  return u"Jw_cad の図面（JWW・JWS・JWC・JWK）ではないか、読めない版です。";
}
