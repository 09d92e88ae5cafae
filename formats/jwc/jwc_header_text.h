// The text blocks of the DOS-era headers. Block 1 holds the signature and
// two comments in fixed Shift-JIS fields; the later blocks hold decimal
// values separated by "," and ended by a zero byte, padded with spaces to
// 199 bytes and closed by a line feed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/byte_writer.h"
#include "foundation/sjis.h"

constexpr std::size_t kJwcBlockSize = 200;

struct JwcTitle {
  std::u16string jwID;
  std::u16string comment1;
  std::u16string comment2;
};

// block holds kJwcBlockSize bytes. Each field counts up to its first zero
// byte; what follows it in the slot is ignored.
JwcTitle ReadTitleBlock(std::span<const std::uint8_t> block);
void PutTitleBlock(ByteWriter& out, const JwcTitle& title);

// The block's text up to its first zero byte split at ",": exactly n values,
// missing ones "0", extra ones dropped.
std::vector<std::u16string> SplitValueBlock(std::span<const std::uint8_t> block, std::size_t n);
// Appends one block; false (nothing appended) when the values do not fit.
bool PutValueBlock(ByteWriter& out, const std::vector<std::u16string>& values);

// "SSSS:OOOO" in hexadecimal, read as segment * 16 + offset. A part that is
// not hexadecimal counts as 0.
std::int32_t ParseSegOfs(std::u16string_view text);
// segment and offset are at most 0xFFFF.
std::u16string SegOfsText(std::uint32_t segment, std::uint32_t offset);

void AssignHeaderValue(std::int32_t& field, std::u16string_view text);
void AssignHeaderValue(float& field, std::u16string_view text);
std::u16string HeaderValueText(std::int32_t value);
std::u16string HeaderValueText(float value);
