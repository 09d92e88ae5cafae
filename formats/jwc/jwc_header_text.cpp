/*
 * Reads and writes the 200-byte text blocks of the DOS-era headers. The title block is three fixed
 * Shift-JIS slots. The value blocks are comma-separated texts that the header visitors turn into
 * fields through AssignHeaderValue and back through HeaderValueText. ParseSegOfs and SegOfsText
 * convert between segment:offset text and linear string-pool addresses.
 */
#include "formats/jwc/jwc_header_text.h"

#include <algorithm>

#include "foundation/numbers.h"
#include "formats/jwc/jwc_values.h"

namespace {

constexpr std::size_t kJwIDSize = 40;
constexpr std::size_t kCommentSize = 32;
// The value text and its zero byte fill at most 199 bytes; the last byte is
// the line feed.
constexpr std::size_t kValueTextMax = kJwcBlockSize - 1;

std::u16string Field(std::span<const std::uint8_t> block, std::size_t at, std::size_t n) {
  return SjisToStr(block.subspan(at, n));
}

// -1 when the text is empty or holds a character that is not a hexadecimal
// digit.
std::int32_t HexPart(std::u16string_view text) {
  // ParseSegOfs passes at most four characters, so v stays at or below 0xFFFF. For example, "1A2F"
  // gives 6703.
  if (text.empty()) return -1;
  std::int32_t v = 0;
  for (char16_t c : text) {
    int d = -1;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

// The slots lie at bytes 0 to 39, 40 to 71 and 72 to 103.
JwcTitle ReadTitleBlock(std::span<const std::uint8_t> block) {
  return {Field(block, 0, kJwIDSize), Field(block, kJwIDSize, kCommentSize),
          Field(block, kJwIDSize + kCommentSize, kCommentSize)};
}

void PutTitleBlock(ByteWriter& out, const JwcTitle& title) {
  out.PutBytes(StrToSjisField(title.jwID, kJwIDSize));
  out.PutBytes(StrToSjisField(title.comment1, kCommentSize));
  out.PutBytes(StrToSjisField(title.comment2, kCommentSize));
  // The unread rest of the block: spaces and a line feed.
  out.PutFill(0x20, kJwcBlockSize - kJwIDSize - 2 * kCommentSize - 1);
  out.Put<std::uint8_t>(0x0A);
}

// For "1,2" with n 4, the result is "1", "2", "0", "0". For "1,2,3" with n 2, the loop stops after
// "2", so the second value is "2" and not "2,3".
std::vector<std::u16string> SplitValueBlock(std::span<const std::uint8_t> block, std::size_t n) {
  const std::u16string text = SjisToStr(block);
  std::vector<std::u16string> values;
  values.reserve(n);
  std::size_t start = 0;
  while (values.size() < n) {
    const std::size_t comma = text.find(u',', start);
    values.push_back(text.substr(start, comma == std::u16string::npos ? std::u16string::npos : comma - start));
    if (comma == std::u16string::npos) break;
    start = comma + 1;
  }
  values.resize(n, u"0");
  return values;
}

// The text and its zero byte may take up to 199 bytes. At exactly 199 no spaces are added, and the
// line feed then makes 200.
bool PutValueBlock(ByteWriter& out, const std::vector<std::u16string>& values) {
  std::u16string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += u',';
    text += values[i];
  }
  ByteString bytes = StrToSjis(text);
  bytes.push_back(0);
  if (bytes.size() > kValueTextMax) return false;
  bytes.resize(kValueTextMax, 0x20);
  bytes.push_back(0x0A);
  out.PutBytes(bytes);
  return true;
}

// part(0) reads characters 0 to 3 and part(5) reads 5 to 8, skipping the colon at index 4. For
// example, "1234:0010" gives 0x1234 * 16 + 0x10 = 0x12350. A missing or bad part becomes 0 through
// max.
std::int32_t ParseSegOfs(std::u16string_view text) {
  const auto part = [&](std::size_t at) {
    const std::int32_t v = at < text.size() ? HexPart(text.substr(at, 4)) : -1;
    return std::max(v, 0);
  };
  return part(0) * 16 + part(5);
}

std::u16string SegOfsText(std::uint32_t segment, std::uint32_t offset) {
  return IntToHex(segment, 4) + u':' + IntToHex(offset, 4);
}

// The visitors' generic lambdas pick one of these overloads by field type. Text that does not
// parse gives 0, and a float value is rounded to Single precision.
void AssignHeaderValue(std::int32_t& field, std::u16string_view text) { field = StrToIntDef0(text); }
void AssignHeaderValue(float& field, std::u16string_view text) { field = ToSingle(StrToFloatDef0(text)); }
std::u16string HeaderValueText(std::int32_t value) { return IntToText(value); }
std::u16string HeaderValueText(float value) { return SingleToText(value); }
