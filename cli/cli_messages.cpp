// The messages of tovik-cli on stderr, one line each.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/cli_commands.h"
#include "formats/jww/image_files.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/read_source.h"
#include "foundation/strings.h"

namespace {

// Whole mebibytes, rounded down by the shift: 1,572,864 bytes gives "1 MiB".
std::string Mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The reason in words for the stderr line. None and any value not listed give an empty string, and
// ImageErrors never asks for None.
std::string ImageProblemText(TBindImageProblem p) {
  switch (p) {
    case TBindImageProblem::WriteFailed: return "its file could not be written";
    case TBindImageProblem::Damaged: return "it is not gzip or is damaged";
    case TBindImageProblem::TooLarge: return "it unpacks to more than " + Mib(kMaxImageFileBytes);
    case TBindImageProblem::OverTotal:
      return "the drawing's images together unpack to more than " + Mib(kMaxUnpackedImagesBytes) +
             " or half the free space";
    default: return "";
  }
}

}  // namespace

int Usage(std::string_view message) {
  // %.*s with the size prints a string_view, which need not end in a null character.
  std::fprintf(stderr, "tovik-cli: %.*s (see tovik-cli --help)\n", static_cast<int>(message.size()), message.data());
  return 2;
}

int FileError(std::string_view file, std::string_view message) {
  std::fprintf(stderr, "tovik-cli: %.*s: %.*s\n", static_cast<int>(file.size()), file.data(),
               static_cast<int>(message.size()), message.data());
  return 1;
}

std::string IncompleteRead(std::string_view file, std::optional<std::size_t> stoppedAt) {
  std::string message = "the file could not be read completely";
  if (!stoppedAt) return message;
  // Counts are formatted by FloatToNumber with no decimals; a size_t above 2^53 would lose its low
  // digits in the double.
  const auto number = [](std::uintmax_t n) { return ToUtf8(FloatToNumber(static_cast<double>(n), 0)); };
  std::error_code ec;
  // The size is looked up with an error_code, so a file that has vanished or cannot be examined
  // only loses the " of N" part instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(file), ec);
  return message + " (stopped at byte " + number(*stoppedAt) + (ec ? "" : " of " + number(size)) + ")";
}

int TargetError(std::string_view file, TWriteTarget target) {
  // Every case returns 1 through FileError. Values not listed fall back to the bare "could not be
  // written".
  switch (target) {
    case TWriteTarget::NoFolder: return FileError(file, "could not be written: its folder does not exist");
    case TWriteTarget::FolderReadOnly:
      return FileError(file, "could not be written: permission denied, its folder is not writable");
    case TWriteTarget::IsFolder: return FileError(file, "could not be written: it is a folder");
    case TWriteTarget::NotRegular:
      return FileError(file, "could not be written: it is not a regular file (a device, FIFO or socket)");
    case TWriteTarget::NameTooLong: return FileError(file, "could not be written: the name is too long");
    case TWriteTarget::LinkLoop:
      return FileError(file, "could not be written: its symbolic links lead round in a circle");
    case TWriteTarget::NoSpace: return FileError(file, "could not be written: the disk is full");
    case TWriteTarget::WriteFailed: return FileError(file, "could not be written: an input/output error");
    default: return FileError(file, "could not be written");
  }
}

int CheckInput(std::string_view file) {
  // Only Ok gives 0; every other outcome prints one line and gives 1.
  switch (CheckReadSource(FromFsPath(file))) {
    case TReadSource::Ok: return 0;
    case TReadSource::Missing: return FileError(file, "no such file");
    case TReadSource::IsFolder: return FileError(file, "is a folder, not a drawing file");
    case TReadSource::NotRegular: return FileError(file, "is not a regular file (a FIFO, device or socket)");
    case TReadSource::NoPermission: return FileError(file, "permission denied");
    default: return FileError(file, "cannot be read");
  }
}

// Short tokens for JSON output, kept apart from the wording in ImageProblemText so that the
// messages can change without changing the codes.
std::string_view ImageProblemCode(TBindImageProblem p) {
  switch (p) {
    case TBindImageProblem::WriteFailed: return "write_failed";
    case TBindImageProblem::Damaged: return "damaged";
    case TBindImageProblem::TooLarge: return "too_large";
    case TBindImageProblem::OverTotal: return "over_total";
    default: return "";
  }
}

// Every image whose problem is not None gets its own line, so several failures all show. rc
// becomes 1 at the first one and stays 1.
int ImageErrors(std::string_view file, std::span<const TBindImageType> images) {
  int rc = 0;
  for (const TBindImageType& e : images) {
    if (e.problem == TBindImageProblem::None) continue;
    rc = FileError(file, "bound image " + ToUtf8(e.Fname) + " was not extracted: " + ImageProblemText(e.problem));
  }
  return rc;
}
