/*
 * Reads an image's pixel width and height from its header without decoding any pixels.
 * ImagePixelSize recognises the format by its leading bytes and hands the whole span to one
 * parser. Each parser reads header fields with the byte-order helpers and passes both sides
 * through Accept, which alone writes the outputs. As a result, width and height are left untouched
 * whenever false is returned.
 */
#include "export/image_size.h"

#include <cstddef>
#include <cstdlib>

namespace {

using Bytes = std::span<const std::uint8_t>;

// These helpers index without bounds checks, so every caller tests the length before reading.
std::uint32_t Be16(Bytes b, std::size_t i) { return (b[i] << 8) | b[i + 1]; }
std::uint32_t Be32(Bytes b, std::size_t i) { return (Be16(b, i) << 16) | Be16(b, i + 2); }
std::uint32_t Le16(Bytes b, std::size_t i) { return b[i] | (b[i + 1] << 8); }
std::uint32_t Le32(Bytes b, std::size_t i) { return Le16(b, i) | (Le16(b, i + 2) << 16); }

// The int64 parameters let negative BMP heights and full 32-bit PNG sides arrive unchanged before
// the test. Zero, negative and sides over 1,048,576 are all rejected.
bool Accept(std::int64_t w, std::int64_t h, int& width, int& height) {
  // Larger sides than this belong to damaged headers, not to drawings.
  constexpr std::int64_t kMaxSide = 1 << 20;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool Png(Bytes b, int& w, int& h) {
  // IHDR follows the 8-byte signature and the chunk's 4-byte length, so its big-endian width sits
  // at 16 and its height at 20.
  return b.size() >= 24 && b[12] == 'I' && b[13] == 'H' && b[14] == 'D' && b[15] == 'R' &&
         Accept(Be32(b, 16), Be32(b, 20), w, h);
}

bool Bmp(Bytes b, int& w, int& h) {
  if (b.size() < 26) return false;
  // The header size at offset 14 picks the layout: size 12 has 16-bit sides at 18 and 20, and any
  // other size has signed 32-bit sides at 18 and 22.
  if (Le32(b, 14) == 12) return Accept(Le16(b, 18), Le16(b, 20), w, h);  // OS/2 header
  // Rows stored top-down have a negative height.
  return Accept(static_cast<std::int32_t>(Le32(b, 18)), std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(b, 22)))), w, h);
}

// The little-endian logical screen width and height follow the 6-byte signature.
bool Gif(Bytes b, int& w, int& h) { return b.size() >= 10 && Accept(Le16(b, 6), Le16(b, 8), w, h); }

// The first start-of-frame marker (C0..CF but C4, C8 and CC) holds the size.
bool Jpeg(Bytes b, int& w, int& h) {
  // Scanning starts after the FF D8 start-of-image marker. The loop bound keeps every read up to i
  // + 8 inside the buffer.
  std::size_t i = 2;
  while (i + 9 < b.size()) {
    if (b[i] != 0xFF) return false;
    const std::uint8_t m = b[i + 1];
    // An extra FF is fill before a marker and is skipped one byte at a time.
    if (m == 0xFF) {
      ++i;
      continue;
    }
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // After the marker, length and precision byte, the height sits at i + 5 and the width at i +
      // 7, hence the swapped order.
      return Accept(Be16(b, i + 7), Be16(b, i + 5), w, h);
    }
    // A segment length counts its own two bytes, so length 16 at i = 2 puts the next marker at 20.
    i += 2 + Be16(b, i + 2);
  }
  return false;
}

bool Tiff(Bytes b, int& w, int& h) {
  // "II" marks little-endian data; the magic test in ImagePixelSize leaves "MM" as the only other
  // case.
  const bool le = b[0] == 'I';
  auto u16 = [&](std::size_t i) { return le ? Le16(b, i) : Be16(b, i); };
  auto u32 = [&](std::size_t i) { return le ? Le32(b, i) : Be32(b, i); };
  // The first image file directory's offset sits at byte 4; only that directory is read.
  const std::size_t ifd = u32(4);
  if (ifd + 2 > b.size()) return false;
  const std::uint32_t n = u16(ifd);
  std::int64_t width = 0, height = 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    // Each 12-byte entry follows the 2-byte entry count.
    const std::size_t e = ifd + 2 + 12 * static_cast<std::size_t>(k);
    if (e + 12 > b.size()) return false;
    const std::uint32_t tag = u16(e), type = u16(e + 2);
    // A SHORT value (type 3) lies in the first two bytes of the 4-byte value field. Tags 256 and
    // 257 give width and height, and a later duplicate tag overwrites an earlier one.
    const std::uint32_t value = type == 3 ? u16(e + 8) : u32(e + 8);
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  return Accept(width, height, w, h);
}

}  // namespace

bool ImagePixelSize(std::span<const std::uint8_t> b, int& width, int& height) {
  // Eight bytes cover every magic test and the TIFF directory offset at bytes 4 to 7.
  if (b.size() < 8) return false;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return Png(b, width, height);
  if (b[0] == 'B' && b[1] == 'M') return Bmp(b, width, height);
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return Gif(b, width, height);
  if (b[0] == 0xFF && b[1] == 0xD8) return Jpeg(b, width, height);
  if ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) || (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)) {
    return Tiff(b, width, height);
  }
  return false;
}
