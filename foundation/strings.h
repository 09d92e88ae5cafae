// Text helpers: cleaners, substrings, case, Jw_cad text widths, full-width
// conversion and the UTF-8 boundary (paths, command-line output).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A control character is any code unit below U+0020.
constexpr bool IsCtrlChar(char16_t c) { return c < u' '; }
// U+0020..U+007E or the half-width katakana block U+FF61..U+FF9F.
constexpr bool IsHalfWidthChar(char16_t c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F); }

std::u16string StrRemoveCtrl(std::u16string_view text);
std::u16string StrRemoveSpaces(std::u16string_view text);
std::u16string StrRemoveQuotes(std::u16string_view text);
std::u16string StrRemoveLineMarks(std::u16string_view text);

// 0-based position of the first occurrence of pattern in text, -1 when absent.
int StrIndexOf(std::u16string_view pattern, std::u16string_view text);
std::u16string StrTail(std::u16string_view text, int a);
std::u16string StrMid(std::u16string_view text, int a, int n);
std::u16string StrUpper(std::u16string_view text);
std::u16string StrLower(std::u16string_view text);

// Jw_cad text widths: w character width, g gap between characters.
double TextLengthHW(double w, double g, std::u16string_view text);
double TextLengthFixed(double w, double g, std::u16string_view text);

std::u16string ToFullWidth(std::u16string_view text);

// UTF-8 <-> UTF-16 for file-system paths and terminal output. Invalid input
// becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// The single steps of both encodings, shared with the file-name conversion
// of paths.h. NextUtf8 reads the sequence at text[i] and moves i past it:
// true with its code point, false for bytes that form no valid sequence
// (cut, overlong, a surrogate, beyond U+10FFFF), i then past those bytes.
bool NextUtf8(std::string_view text, std::size_t& i, char32_t& cp);
void AppendUtf8(std::string& out, char32_t cp);
// The code point at text[i], i moved past it; a surrogate without its
// partner comes back as it is.
char32_t NextUtf16(std::u16string_view text, std::size_t& i);
void AppendUtf16(std::u16string& out, char32_t cp);
