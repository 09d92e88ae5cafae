// The string pool of the DOS-era formats: zero-ended Shift-JIS strings that
// text records point into.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/sjis.h"
#include "formats/jwc/jwc_records.h"

// The string at pos, up to its zero byte or the end of the pool, without
// control characters. A position outside the pool gives an empty string.
std::u16string PoolString(std::span<const std::uint8_t> pool, std::int64_t pos);

// A text as the writers store it: control characters removed, and the
// temporary-folder form of an image reference "^@BM%temp%name" shortened
// to "^@BMname".
std::u16string CleanPoolText(std::u16string_view text);

struct JwcPoolOut {
  ByteString bytes;
  std::vector<std::uint32_t> starts;  // pool position of each text's string
};

// The pool the writers store: the string of every text, cleaned
// (CleanPoolText; the cleaned text replaces the text's own), in Shift-JIS
// with its zero byte, in text order.
JwcPoolOut BuildJwcPool(std::vector<TEntJwcMoji2>& texts);
