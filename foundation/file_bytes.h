// Whole files as bytes: read-only mappings for the readers, and saving that
// never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "foundation/write_target.h"

// A regular file mapped read-only for as long as the object lives. Opening
// never waits: a FIFO or a device is refused, not read.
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

// The first n bytes of a regular file (fewer when it is shorter); empty
// when it cannot be read or is no regular file.
std::vector<std::uint8_t> ReadFileHead(const std::filesystem::path& path, std::size_t n);

// What a write did: true when it went well, else why nothing was written.
struct TWriteResult {
  TWriteTarget problem = TWriteTarget::Ok;
  explicit operator bool() const { return problem == TWriteTarget::Ok; }
};

// Writes bytes to a new file in the target's folder and renames it over the
// target only when all of it was written: on failure an existing file of
// that name is left as it was. A symbolic link is followed and the file it
// points to replaced; a target that exists and is no regular file (a
// folder, device, FIFO or socket) is refused. The new file takes the
// permissions of the file it replaces. The temporary file is named after
// this process, short enough beside any name, and the leftovers of killed
// runs in that folder are removed first.
TWriteResult WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
