// Whole files as bytes: read-only mappings for the readers, and saving that
// never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// A regular file mapped read-only for as long as the object lives.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();

  // False when the file cannot be opened or is not a regular file.
  bool Open(const std::filesystem::path& path);
  std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

 private:
  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

// The first n bytes of a file (fewer when it is shorter); empty when it
// cannot be read.
std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t n);

// Writes bytes to a new file in the target's folder and renames it over the
// target only when all of it was written: on failure an existing file of
// that name is left as it was. The new file takes the permissions of the
// file it replaces.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
