// Numbers to text and back. Texts never depend on the process locale: the
// decimal point is "." and the thousands separator ",".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The whole text as a signed decimal integer; 0 when empty or invalid.
std::int32_t StrToIntDef0(std::u16string_view text);
std::u16string IntToText(std::int32_t value);
// Upper-case hexadecimal, zero-padded to at least digits (at most 8) digits.
std::u16string IntToHex(std::uint32_t value, int digits);
// The whole text as a decimal number; 0 when empty or invalid.
double StrToFloatDef0(std::u16string_view text);
// Shortest general form with at most 15 significant digits ("168", "0.5", "1E-6").
std::u16string FloatToText(double value);
// The value at the precision of a single (a 32-bit float), as the shortest
// decimal that reads back as that single: for values computed from a file's
// singles, which FloatToText would show with their noise (14.6000006103516
// becomes 14.6). Values beyond a single's range are returned unchanged.
double SingleRounded(double value);
// Exactly n decimals (0 to 18), the exact value rounded half away from zero.
std::u16string FloatToFixed(double value, int n);
// As FloatToFixed with thousands separators ("1,234.5").
std::u16string FloatToNumber(double value, int n);
