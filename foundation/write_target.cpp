#include "foundation/write_target.h"

#include <unistd.h>

#include <system_error>

#include "foundation/paths.h"

TWriteTarget CheckWriteTarget(std::u16string_view path) {
  const std::filesystem::path p = ToFsPath(path);
  std::error_code ec;
  if (std::filesystem::is_directory(p, ec)) return TWriteTarget::IsFolder;
  const std::filesystem::path dir = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(dir, ec)) return TWriteTarget::NoFolder;
  // A new file beside the target is written first, then renamed over it.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return TWriteTarget::FolderReadOnly;
  return TWriteTarget::Ok;
}
