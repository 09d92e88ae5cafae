/*
 * Converts between CP932 bytes and UTF-16 through two 64K lookup tables that Tables() builds once
 * from iconv. SjisToStr reads the decode table. Every encoding function runs EncodeEach, which
 * yields one CP932 code or kUnmappable per character; the functions differ only in what they do
 * with the codes: write bytes, count failures or count length. The field and width helpers work on
 * the bytes StrToSjis returns.
 */
#include "foundation/sjis.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr std::uint16_t kUnmappable = 0xFFFF;  // no CP932 code has 0xFF as trail byte

// glibc's CP932 converter, asked once per code and kept as lookup tables:
// conversions then cost a table lookup per character instead of a call into
// iconv per string.
struct Cp932Tables {
  // decode[b] for single bytes, decode[lead << 8 | trail] for pairs; 0 means
  // no character (U+0000 is handled apart).
  std::array<char16_t, 0x10000> decode{};
  // encode[u] is the CP932 code of the code unit: below 0x100 one byte,
  // otherwise two bytes; kUnmappable when there is none.
  std::array<std::uint16_t, 0x10000> encode{};

  // If iconv_open fails, a table stays unfilled: non-ASCII bytes then decode to U+FFFD and
  // non-ASCII text encodes as "?". ASCII bypasses the tables in both directions.
  Cp932Tables() {
    encode.fill(kUnmappable);
    iconv_t dec = iconv_open("UTF-16LE", "CP932");
    iconv_t enc = iconv_open("CP932", "UTF-16LE");
    if (dec != reinterpret_cast<iconv_t>(-1)) {
      for (unsigned b = 1; b < 0x100; ++b) {
        if (!IsSjisLeadByte(static_cast<std::uint8_t>(b))) decode[b] = DecodeOne(dec, {static_cast<char>(b)});
      }
      for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        if (!IsSjisLeadByte(static_cast<std::uint8_t>(lead))) continue;
        for (unsigned trail = 0x40; trail < 0x100; ++trail) {
          decode[lead << 8 | trail] = DecodeOne(dec, {static_cast<char>(lead), static_cast<char>(trail)});
        }
      }
      iconv_close(dec);
    }
    if (enc != reinterpret_cast<iconv_t>(-1)) {
      encode[0] = 0;
      for (unsigned u = 1; u < 0x10000; ++u) {
        // Surrogate code units are skipped and keep kUnmappable, so a lone surrogate encodes as
        // "?".
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        encode[u] = EncodeOne(enc, static_cast<char16_t>(u));
      }
      iconv_close(enc);
    }
  }

  static char16_t DecodeOne(iconv_t cd, std::initializer_list<char> bytes) {
    char in[2];
    std::copy(bytes.begin(), bytes.end(), in);
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = bytes.size();
    size_t ol = sizeof out;
    // Resetting the converter's state first keeps each lookup independent of the one before.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Any result other than exactly one UTF-16 code unit (a pair, or nothing) counts as no
    // character. The two output bytes are little-endian.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || op - out != 2) return 0;
    return static_cast<char16_t>(static_cast<std::uint8_t>(out[0]) | static_cast<std::uint8_t>(out[1]) << 8);
  }

  static std::uint16_t EncodeOne(iconv_t cd, char16_t u) {
    char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = 2;
    size_t ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return kUnmappable;
    const auto n = op - out;
    if (n == 1) return static_cast<std::uint8_t>(out[0]);
    if (n == 2) return static_cast<std::uint16_t>(static_cast<std::uint8_t>(out[0]) << 8 | static_cast<std::uint8_t>(out[1]));
    return kUnmappable;
  }
};

const Cp932Tables& Tables() {
  // The tables are a function-local static: they are built on the first call only, and concurrent
  // first calls wait for that one build.
  static const auto tables = std::make_unique<Cp932Tables>();
  return *tables;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls put(code) for every character of the text; code is a CP932 code or
// kUnmappable. A surrogate pair is one character.
template <typename Put>
void EncodeEach(std::u16string_view text, Put put) {
  const auto& enc = Tables().encode;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A surrogate pair stands for a character outside the 16-bit tables, so it is always
    // unmappable and gives one "?" for both units.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
      put(kUnmappable);
      continue;
    }
    put(c < 0x80 ? c : enc[c]);
  }
}

}  // namespace

std::u16string SjisToStr(std::span<const std::uint8_t> bytes) {
  const auto& dec = Tables().decode;
  // Never more characters than bytes: written in place, cut at the end.
  std::u16string out(bytes.size(), u'\0');
  size_t n = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      if (b == 0) break;
      out[n++] = b;
      continue;
    }
    // A lead byte takes the next byte only when the pair decodes. Otherwise the lead byte alone
    // becomes U+FFFD and the next byte is read on its own: 0x81 0x20 gives U+FFFD, then a space.
    if (IsSjisLeadByte(b) && i + 1 < bytes.size()) {
      const char16_t c = dec[b << 8 | bytes[i + 1]];
      if (c != 0) {
        out[n++] = c;
        ++i;
        continue;
      }
    }
    const char16_t c = IsSjisLeadByte(b) ? 0 : dec[b];
    out[n++] = c != 0 ? c : kReplacement;
  }
  out.resize(n);
  return out;
}

ByteString StrToSjis(std::u16string_view text) {
  ByteString out;
  out.reserve(text.size() * 2);
  EncodeEach(text, [&out](std::uint16_t code) {
    if (code == kUnmappable) {
      out.push_back('?');
    } else if (code < 0x100) {
      out.push_back(static_cast<std::uint8_t>(code));
    } else {
      out.push_back(static_cast<std::uint8_t>(code >> 8));
      out.push_back(static_cast<std::uint8_t>(code & 0xFF));
    }
  });
  return out;
}

int SjisUnmappable(std::u16string_view text) {
  int n = 0;
  EncodeEach(text, [&n](std::uint16_t code) { n += code == kUnmappable ? 1 : 0; });
  return n;
}

int SjisLength(std::u16string_view text) {
  // Unmappable characters count one byte, the "?" StrToSjis writes, so the count equals
  // StrToSjis's size for the text before its first U+0000.
  text = text.substr(0, text.find(u'\0'));
  int n = 0;
  EncodeEach(text, [&n](std::uint16_t code) { n += (code == kUnmappable || code < 0x100) ? 1 : 2; });
  return n;
}

int ByteStrLen(std::span<const std::uint8_t> bytes) {
  return static_cast<int>(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
}

namespace {

ByteString SjisField(std::u16string_view text, int n, std::uint8_t pad) {
  ByteString out(static_cast<size_t>(std::max(n, 0)), pad);
  const ByteString enc = StrToSjis(text);
  const size_t end = std::min(out.size(), enc.size());
  for (size_t k = 0; k < end;) {
    // Example: for n 2 and the text "A" followed by a character with a two-byte code, the encoding
    // is three bytes. "A" is copied, the lead byte at 1 has no room for its trail, and the field
    // is "A" plus one pad byte.
    if (IsSjisLeadByte(enc[k])) {
      if (k + 1 >= end) break;
      out[k] = enc[k];
      out[k + 1] = enc[k + 1];
      k += 2;
    } else {
      out[k] = enc[k];
      ++k;
    }
  }
  return out;
}

}  // namespace

ByteString StrToSjisField(std::u16string_view text, int n) { return SjisField(text, n, 0x00); }
ByteString StrToSjisFieldSp(std::u16string_view text, int n) { return SjisField(text, n, 0x20); }

// Two single-byte characters also make two bytes, so "AB" gives true, just as one double-byte
// character does.
bool IsSjisDoubleByte(std::u16string_view text) { return StrToSjis(text).size() == 2; }

void FillBytes(std::span<std::uint8_t> bytes, std::uint8_t value, int n) {
  std::fill_n(bytes.begin(), std::clamp<size_t>(static_cast<size_t>(std::max(n, 0)), 0, bytes.size()), value);
}

// Spacing is added only between characters, never after the last. Example: "A" and one double-byte
// character with w 4 and sp 1 give 2 + 0.5, then 4, for 6.5. A character with no CP932 form
// measures as a half-width "?".
double SjisTextWidth(std::u16string_view text, double w, double sp) {
  const ByteString bytes = StrToSjis(text);
  double sum = 0;
  for (size_t i = 0; i < bytes.size();) {
    if (IsSjisLeadByte(bytes[i])) {
      i += 2;
      sum += w;
      if (i < bytes.size()) sum += sp;
    } else {
      i += 1;
      sum += w / 2;
      if (i < bytes.size()) sum += sp / 2;
    }
  }
  return sum;
}
