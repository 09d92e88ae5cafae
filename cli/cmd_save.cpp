// tovik-cli save IN OUT [--version N]: reads IN and writes OUT with the
// writer of the same format, and says what writing changed.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_format.h"
#include "cli/temp_folder.h"
#include "foundation/file_bytes.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// OUT of "-" is standard output.
constexpr std::string_view kStdout = "-";

// Outputs of the other commands: a save under such a name is a mistake.
constexpr std::array<std::u16string_view, 4> kOtherOutputs = {u".dxf", u".pdf", u".png", u".svg"};

// Only 1 to 6 decimal digits are accepted, with no sign. Six digits keep n within int, and "0700"
// gives 700. v is left untouched on failure, and RunSave checks the range against the format.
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

// True when the extension belongs to another format that tovik-cli reads
// or writes.
bool OtherFormatExtension(std::u16string_view ext, const CliFormat& format) {
  // Every registered format except the one being written counts as foreign. For a JWW input,
  // ".jww" passes while ".jws" is refused. The caller passes the extension already lowercased.
  for (const CliFormat* f : CliFormats()) {
    if (f != &format && f->extension == ext) return true;
  }
  for (const std::u16string_view other : kOtherOutputs) {
    if (other == ext) return true;
  }
  return false;
}

// True only when every byte was written and the flush succeeded, so a failed flush to a closed
// pipe is reported too.
bool WriteStdout(const std::vector<std::uint8_t>& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

// A count of 1 takes the singular; 0 and all others take the plural, so 2 gives "2 characters".
std::string Count(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// One line for each kind of change the writer made.
void TellChanges(std::string_view out, const CliFormat& format, int readVersion, int version,
                 const CliSaveNotes& notes) {
  // Formats whose maxVersion is 0 never warn. For a format with versions, reading 600 and writing
  // 700 gives "written as version 700; the input is version 600 (--version 600 keeps it)".
  if (format.maxVersion > 0 && version != readVersion) {
    FileError(out, "written as version " + std::to_string(version) + "; the input is version " +
                       std::to_string(readVersion) + " (--version " + std::to_string(readVersion) + " keeps it)");
  }
  // Only definitions that nothing places are counted; the message states how many were left out.
  if (notes.blockDefsDropped > 0) {
    FileError(out, Count(notes.blockDefsDropped, "block definition that nothing places was",
                         "block definitions that nothing places were") +
                       " left out");
  }
  if (notes.replaced > 0) {
    FileError(out, Count(notes.replaced, "character", "characters") + " without a Shift-JIS form written as ?");
  }
}

}  // namespace

// The input is checked, its format detected and the version resolved. Then the output is checked,
// the drawing read into a private image folder and written to memory, and finally sent to standard
// output or the file. A drawing read only in part is never written.
int RunSave(std::span<const std::string_view> args) {
  std::vector<std::string_view> files;
  int version = 0;
  bool versionGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--version") {
      // The value is consumed with i + 1, so a missing or non-numeric value is a usage error. A
      // repeated --version keeps the last value.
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
  const std::string_view in = files[0];
  const std::string_view out = files[1];
  if (CheckInput(in) != 0) return 1;
  const std::u16string inPath = FromFsPath(in);
  const CliFormat* format = DetectFormat(inPath);
  if (format == nullptr) return FileError(in, "not a Jw_cad file of a known version");
  // The range check applies to given and default versions alike, so a format whose minimum and
  // maximum are both 0 accepts only 0.
  if (!versionGiven) version = format->defaultVersion;
  if (version < format->minVersion || version > format->maxVersion) {
    return Usage("save: version out of range for " + std::string(format->name) + " (" +
                 std::to_string(format->minVersion) + " to " + std::to_string(format->maxVersion) + ")");
  }
  const bool toStdout = out == kStdout;
  const std::u16string outPath = FromFsPath(out);
  if (toStdout) {
    // Standard output is refused when it is a terminal, so the drawing's bytes are not sent to the
    // screen.
    if (::isatty(STDOUT_FILENO) == 1) return Usage("save: a drawing is not written to a terminal");
  } else {
    // The extension check applies only to file outputs, since "-" has no extension to judge.
    if (const std::u16string ext = FileExtLower(outPath); OtherFormatExtension(ext, *format)) {
      return Usage("save: OUT ends in " + ToUtf8(ext) + ", but save writes the input's format, " +
                   std::string(format->name) + " (convert and render write other formats)");
    }
    // Nothing is read for an output that cannot be written.
    if (const TWriteTarget t = CheckWriteTarget(outPath); t != TWriteTarget::Ok) return TargetError(out, t);
  }
  // The bound images live in a private folder while saving.
  const CliTempFolder images("tovik-save-");
  if (images.Folder().empty()) return FileError(in, "cannot create a temporary folder for its images");
  // doc is declared after images, so it is destroyed first and its image cleanup runs while the
  // folder object still exists.
  const auto doc = format->open(inPath, {images.Folder()});
  if (doc == nullptr) return FileError(in, "not a Jw_cad file of a known version");
  // Stopping here means a damaged input never produces a truncated output file.
  if (!doc->ReadOk()) return FileError(in, IncompleteRead(in, doc->ReadStoppedAt()) + "; nothing was written");
  std::vector<std::uint8_t> bytes;
  CliSaveNotes notes;
  // Write returns false when the drawing exceeds the format's limits. For the JWW family, that
  // includes running out of memory while building the bytes.
  if (!doc->Write(version, bytes, notes)) {
    return FileError(out, "could not be written: the drawing does not fit the format's limits");
  }
  if (toStdout) {
    if (!WriteStdout(bytes)) return FileError("standard output", "could not be written");
  } else if (const TWriteResult r = WriteFileAtomic(ToFsPath(outPath), bytes); !r) {
    return TargetError(out, r.problem);
  }
  // Changes are reported only after a successful write. Their FileError results are ignored, so
  // the exit code stays 0.
  TellChanges(toStdout ? std::string_view("standard output") : out, *format, doc->Version(), version, notes);
  return 0;
}
