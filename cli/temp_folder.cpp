#include "cli/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/strings.h"

CliTempFolder::CliTempFolder(std::string_view prefix) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (std::string(prefix) + "XXXXXX")).string();
  if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

CliTempFolder::~CliTempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::u16string CliTempFolder::Folder() const { return path_.empty() ? std::u16string() : FromUtf8(path_ + "/"); }
