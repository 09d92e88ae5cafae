// A private folder below the system's temporary folder, removed with its
// content when the object goes. Its name carries the id of this process,
// so that the folders of killed runs are recognised and removed.
#pragma once

#include <string>
#include <string_view>

class CliTempFolder {
 public:
  // The folder's name is prefix, the process id, "-" and six random
  // characters; the folders of this prefix whose process is gone are
  // removed first.
  explicit CliTempFolder(std::string_view prefix);
  CliTempFolder(const CliTempFolder&) = delete;
  CliTempFolder& operator=(const CliTempFolder&) = delete;
  ~CliTempFolder();

  // With trailing separator; empty when none could be made.
  std::u16string Folder() const;

 private:
  std::string path_;
};
