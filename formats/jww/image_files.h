// Files of bound images: names that are safe to use, creating files without
// following links, and gzip streams with a size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "formats/jww/jww_records.h"

// Largest file written by decompressing a bound image. A 12,000 x 12,000
// true-colour bitmap takes 412 MiB; anything larger is a decompression bomb.
constexpr std::uint64_t kMaxImageFileBytes = 512ull << 20;
// The most the images of one drawing may unpack to together: three images
// at the limit of one would otherwise put 1.5 GB into the folder. Never
// more than half the room left there, either.
constexpr std::uint64_t kMaxUnpackedImagesBytes = 1ull << 30;

// A name that stays inside its folder: not empty, no "/", "\", "..", no
// control characters, not ".".
bool IsPlainImageName(std::u16string_view name);

// A file created new inside a folder: an existing file (or link) of that
// name is removed first and the name is never followed as a link. The file
// is removed again unless Commit succeeds.
class NewFile {
 public:
  explicit NewFile(const std::filesystem::path& path);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  bool ok() const { return fd_ >= 0; }
  bool Write(std::span<const std::uint8_t> bytes);
  // Closes the file and keeps it; false (file removed) when anything failed.
  bool Commit();

 private:
  void Discard();

  std::filesystem::path path_;
  int fd_ = -1;
  bool failed_ = false;
};

// What a decompression did: true with the bytes written, else why no file
// was left (TooLarge: beyond the limit it was given).
struct TGunzipResult {
  TBindImageProblem problem = TBindImageProblem::None;
  std::uint64_t bytes = 0;
  explicit operator bool() const { return problem == TBindImageProblem::None; }
};

// Decompresses a gzip file; the output is removed when the input is not
// gzip, is damaged, would exceed limit bytes or cannot be written.
TGunzipResult GunzipFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                         std::uint64_t limit = kMaxImageFileBytes);
// Compresses a file into gzip at the best level.
bool GzipFile(const std::filesystem::path& src, const std::filesystem::path& dst);
// The whole content of a regular file of at most max bytes.
bool ReadSmallFile(const std::filesystem::path& path, std::uint64_t max, std::vector<std::uint8_t>& out);
