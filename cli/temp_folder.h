// A private folder below the system's temporary folder, removed with its
// content when the object goes.
#pragma once

#include <string>
#include <string_view>

class CliTempFolder {
 public:
  // The folder's name is prefix followed by six random characters.
  explicit CliTempFolder(std::string_view prefix);
  CliTempFolder(const CliTempFolder&) = delete;
  CliTempFolder& operator=(const CliTempFolder&) = delete;
  ~CliTempFolder();

  // With trailing separator; empty when none could be made.
  std::u16string Folder() const;

 private:
  std::string path_;
};
