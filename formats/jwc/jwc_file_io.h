// Whole-file reads and replacing writes for the DOS-era documents: the
// readers decode from memory, the writers build the file in memory first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/sjis.h"

// Files in these formats are small; one of this size would already hold
// millions of element records, so larger files are refused rather than
// read into memory.
constexpr std::uintmax_t kMaxJwcFileSize = 256u << 20;

// False when the file cannot be read or is larger than kMaxJwcFileSize.
bool JwcReadFile(std::u16string_view FName, ByteString& out);
// At most n bytes from the start of the file; empty when it cannot be read.
ByteString JwcReadFileHead(std::u16string_view FName, std::size_t n);
// Writes a temporary file beside the target and renames it over the target
// only when it is complete. On failure the temporary file is removed and an
// existing target is untouched.
bool JwcWriteFile(std::u16string_view FName, std::span<const std::uint8_t> bytes);
