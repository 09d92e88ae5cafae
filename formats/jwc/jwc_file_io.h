// Whole-file access for the DOS-era documents: the readers decode from
// memory, the writers build the file in memory first.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/file_bytes.h"

// Files in these formats are small; one of this size would already hold
// millions of element records, so larger files are refused rather than
// read into memory.
constexpr std::uintmax_t kMaxJwcFileSize = 256u << 20;

// False when the file cannot be read or is larger than kMaxJwcFileSize.
bool JwcOpenFile(std::u16string_view FName, FileBytes& out);
