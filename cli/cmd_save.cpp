// tovik-cli save IN OUT [--version N]: reads IN and writes OUT with the
// writer of the same format.
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/temp_folder.h"
#include "foundation/strings.h"

namespace {

bool ParseVersion(std::string_view s, int& v) {
  if (s.empty() || s.size() > 6) return false;
  int n = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  v = n;
  return true;
}

}  // namespace

int RunSave(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  int version = 0;
  bool versionGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--version") {
      if (i + 1 >= args.size() || !ParseVersion(args[i + 1], version)) return Usage("save: --version needs a number");
      versionGiven = true;
      ++i;
    } else if (args[i].starts_with("--")) {
      return Usage("save: unknown option");
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Usage("save needs an input and an output file");
  const std::string in(files[0]);
  const std::u16string inPath = FromUtf8(in);
  const CliFormat* format = DetectFormat(inPath);
  if (format == nullptr) return FileError(in, "not a Jw_cad file of a known version");
  if (!versionGiven) version = format->defaultVersion;
  if (version < format->minVersion || version > format->maxVersion) {
    return Usage("save: version out of range for " + std::string(format->name) + " (" +
                 std::to_string(format->minVersion) + " to " + std::to_string(format->maxVersion) + ")");
  }
  // The bound images live in a private folder while saving.
  const CliTempFolder images("tovik-save-");
  if (images.Folder().empty()) return FileError(in, "cannot create a temporary folder for its images");
  const auto doc = format->open(inPath, {images.Folder()});
  if (doc == nullptr) return FileError(in, "not a Jw_cad file of a known version");
  if (!doc->ReadOk()) return FileError(in, IncompleteRead(in, doc->ReadStoppedAt()) + "; nothing was written");
  if (!doc->Save(FromUtf8(files[1]), version)) return FileError(std::string(files[1]), "cannot write the file");
  return 0;
}
