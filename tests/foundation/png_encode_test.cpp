/*
 * Checks EncodePng by decoding its output with a separate reader. ReadPng walks the chunk list,
 * checks each length and CRC with zlib's crc32, checks the IHDR fields and inflates the joined
 * IDAT data. The tests compare that data row by row with the source pixels over several sizes,
 * thread counts and row paddings. They also check that input with no picture gives an empty
 * result.
 */
#include "foundation/png_encode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads four bytes as a big-endian unsigned value, the byte order PNG uses for lengths, sizes and
// CRCs; p must point at four readable bytes.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The file's chunks checked (lengths within the file, CRCs), the IHDR
// fields and the inflated IDAT data; false with a reason in why.
bool ReadPng(const std::vector<std::uint8_t>& png, std::uint32_t& width, std::uint32_t& height,
             std::vector<std::uint8_t>& raw, std::string& why) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The comma operator sets why and then yields false, a pattern every failure below follows.
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return why = "signature", false;
  std::vector<std::uint8_t> stream;
  std::vector<std::string> types;
  for (std::size_t at = 8; at < png.size();) {
    // Every chunk has 12 bytes of framing: 4 of length, 4 of type and 4 of CRC. Subtracting from
    // the size, rather than adding to at, cannot overflow because at is below the size here.
    if (png.size() - at < 12) return why = "truncated chunk", false;
    const std::uint32_t n = U32(&png[at]);
    // Comparing n against the room that is left keeps a huge declared length from wrapping at + 12
    // + n.
    if (png.size() - at - 12 < n) return why = "chunk beyond the end", false;
    const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
    // The CRC covers the type and the data but not the length field, so it starts at at + 4 and
    // spans 4 + n bytes.
    if (crc32(0, &png[at + 4], 4 + n) != U32(&png[at + 8 + n])) return why = "CRC of " + type, false;
    const std::uint8_t* data = &png[at + 8];
    if (type == "IHDR") {
      width = U32(data);
      height = U32(data + 4);
      // Requires the 13-byte IHDR of the PNG standard with bit depth 8, colour type 2 (RGB without
      // alpha) and compression, filter and interlace methods 0.
      if (n != 13 || data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0) {
        return why = "IHDR fields", false;
      }
    }
    // IDAT payloads are joined because one zlib stream may be split across several chunks.
    if (type == "IDAT") stream.insert(stream.end(), data, data + n);
    types.push_back(type);
    at += 12 + n;
  }
  // At least three chunks means IHDR, something between and IEND; with no IDAT the stream is empty
  // and the inflate below fails.
  if (types.size() < 3 || types.front() != "IHDR" || types.back() != "IEND") return why = "chunk order", false;
  // Each row is one filter byte plus 3 bytes per pixel, so a 7x5 image expects 5 * (1 + 21) = 110
  // bytes.
  raw.assign(static_cast<std::size_t>(height) * (1 + 3 * width), 0);
  uLongf size = raw.size();
  // The inflated size must match exactly: a shorter stream leaves size smaller, and a longer one
  // makes uncompress report a full buffer.
  if (uncompress(raw.data(), &size, stream.data(), stream.size()) != Z_OK || size != raw.size()) {
    return why = "zlib stream", false;
  }
  return true;
}

// Thread counts above the height (8 for 3 rows) and paddings that make the stride wider than the
// width exercise how rows are split and stepped through.
TEST(EncodePng, RowsAsRgbWithoutFiltersWhateverThePartsAndStride) {
  struct Case {
    int width, height, threads, padding;
  } cases[] = {{1, 1, 1, 0}, {7, 5, 2, 0}, {33, 4, 3, 3}, {5, 3, 8, 1}, {300, 200, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " threads " << c.threads);
    const int stride = c.width + c.padding;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(stride) * c.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      // Opaque top byte; the multiply and shift vary the low 24 bits from pixel to pixel, so a
      // swapped row or channel shows.
      pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u) >> 8;
    }
    // The stride is passed in bytes, four per pixel.
    const std::vector<std::uint8_t> png = EncodePng(pixels.data(), c.width, c.height, stride * 4, c.threads);
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> raw;
    std::string why;
    ASSERT_TRUE(ReadPng(png, width, height, raw, why)) << why;
    EXPECT_EQ(width, static_cast<std::uint32_t>(c.width));
    EXPECT_EQ(height, static_cast<std::uint32_t>(c.height));
    for (int y = 0; y < c.height; ++y) {
      const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * (1 + 3 * c.width)];
      // Filter type 0 on every row: rows are stored unfiltered.
      ASSERT_EQ(row[0], 0) << "row " << y;
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * stride + x];
        // Bits 16 to 23 must be a pixel's first byte, then bits 8 to 15, then 0 to 7; the top byte
        // is never written.
        ASSERT_EQ(row[1 + 3 * x], (p >> 16) & 0xFF) << x << "," << y;
        ASSERT_EQ(row[2 + 3 * x], (p >> 8) & 0xFF) << x << "," << y;
        ASSERT_EQ(row[3 + 3 * x], p & 0xFF) << x << "," << y;
      }
    }
  }
}

TEST(EncodePng, NoFileForNoPicture) {
  const std::uint32_t pixel = 0;
  // A null buffer, a zero width or height and a negative width each give an empty vector instead
  // of a file.
  EXPECT_TRUE(EncodePng(nullptr, 1, 1, 4, 1).empty());
  EXPECT_TRUE(EncodePng(&pixel, 0, 1, 4, 1).empty());
  EXPECT_TRUE(EncodePng(&pixel, 1, 0, 4, 1).empty());
  EXPECT_TRUE(EncodePng(&pixel, -1, 1, 4, 1).empty());
}

}  // namespace
