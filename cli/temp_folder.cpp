/*
 * Makes a uniquely named folder below the system temporary folder and deletes it with its content
 * on destruction; when any step fails path_ stays empty and Folder returns empty.
 */
#include "cli/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/leftovers.h"
#include "foundation/paths.h"

CliTempFolder::CliTempFolder(std::string_view prefix) {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  RemoveLeftovers(temp, prefix);
  std::string pattern = (temp / (LeftoverPrefix(prefix) + "XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place, so pattern then names the folder made.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

CliTempFolder::~CliTempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::u16string CliTempFolder::Folder() const { return path_.empty() ? std::u16string() : FromFsPath(path_ + "/"); }
