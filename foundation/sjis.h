// Shift-JIS (code page 932) bytes <-> UTF-16 text, and byte-level helpers
// for the fixed-width fields of the file formats.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using ByteString = std::vector<std::uint8_t>;

// Decodes CP932 up to the first U+0000 of the decoded text. Bytes that are
// not valid CP932 become U+FFFD and decoding goes on.
std::u16string SjisToStr(std::span<const std::uint8_t> bytes);
// Encodes to CP932, no terminator. Characters without a CP932 form become "?".
ByteString StrToSjis(std::u16string_view text);
// Characters of the text without a CP932 form: those StrToSjis writes as "?".
int SjisUnmappable(std::u16string_view text);
// Bytes of the CP932 form of the text up to its first U+0000.
int SjisLength(std::u16string_view text);
// Bytes before the first zero byte.
int ByteStrLen(std::span<const std::uint8_t> bytes);
// Exactly n bytes: the encoded text cut before a double-byte character that
// would not fit, padded with 0x00 (Field) or 0x20 (FieldSp).
ByteString StrToSjisField(std::u16string_view text, int n);
ByteString StrToSjisFieldSp(std::u16string_view text, int n);
// True when the CP932 form of the text is exactly two bytes long.
bool IsSjisDoubleByte(std::u16string_view text);
// Lead bytes of a double-byte character: 0x80..0x9F and 0xE0..0xFD.
constexpr bool IsSjisLeadByte(std::uint8_t b) { return (b >= 0x80 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFD); }
// Sets the first n bytes (at most the span's size) to value.
void FillBytes(std::span<std::uint8_t> bytes, std::uint8_t value, int n);
// Width of a text laid out with full-width character width w and spacing sp;
// a half-width character counts half of both.
double SjisTextWidth(std::u16string_view text, double w, double sp);
