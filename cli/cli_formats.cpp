/*
 * Lists the four formats tovik-cli reads and picks one for a path. Each format's own check is
 * asked first, in table order, and the lower-cased extension is tried only when no check accepts.
 */
#include "cli/cli_format.h"

#include <array>

#include "foundation/paths.h"

extern const CliFormat kJwwCliFormat;
extern const CliFormat kJwsCliFormat;
extern const CliFormat kJwcCliFormat;
extern const CliFormat kJwkCliFormat;

std::span<const CliFormat* const> CliFormats() {
  static const std::array<const CliFormat*, 4> kFormats = {&kJwwCliFormat, &kJwsCliFormat, &kJwcCliFormat,
                                                           &kJwkCliFormat};
  return kFormats;
}

const CliFormat* DetectFormat(const std::u16string& path) {
  // The first format whose check accepts the file wins, so the table order decides between formats
  // that would both accept it.
  for (const CliFormat* f : CliFormats()) {
    if (f->check(path)) return f;
  }
  const std::u16string ext = FileExtLower(path);
  for (const CliFormat* f : CliFormats()) {
    if (f->extension == ext) return f;
  }
  return nullptr;
}
