// Pixel sizes from the headers of the image types drawings refer to.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "export/image_size.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low n bytes of v, most significant first: Be(b, 0x0102, 2) adds 0x01 then 0x02;
// bytes above the n-th are dropped.
void Be(Bytes& b, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Same as Be but least significant byte first, the order BMP, GIF and the little-endian TIFF here
// use.
void Le(Bytes& b, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Signature, then an IHDR chunk with its 13-byte length and big-endian width and height, followed
// by the remaining IHDR fields. No chunk CRC is appended, yet the PNG case is expected to succeed.
Bytes Png(std::uint32_t w, std::uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Be(b, 13, 4);
  b.insert(b.end(), {'I', 'H', 'D', 'R'});
  Be(b, w, 4);
  Be(b, h, 4);
  b.insert(b.end(), {8, 2, 0, 0, 0});
  return b;
}

// Two-byte file type and the rest of the 14-byte file header as zeros, then a 40-byte info header
// with signed little-endian width and height. A negative height marks rows stored top to bottom,
// and the test expects its absolute value.
Bytes Bmp(std::int32_t w, std::int32_t h) {
  Bytes b = {'B', 'M'};
  b.insert(b.end(), 12, 0);
  Le(b, 40, 4);  // BITMAPINFOHEADER
  Le(b, static_cast<std::uint32_t>(w), 4);
  Le(b, static_cast<std::uint32_t>(h), 4);
  b.insert(b.end(), 8, 0);
  return b;
}

Bytes Gif(std::uint32_t w, std::uint32_t h) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Le(b, w, 2);
  Le(b, h, 2);
  Le(b, 0, 4);
  return b;
}

// An APP0 segment, then the start of a baseline frame.
Bytes Jpeg(std::uint32_t w, std::uint32_t h) {
  // Start-of-image, then an APP0 segment whose declared length 16 covers the length field and 14
  // payload bytes, so the SOF0 marker begins at byte 20. In the frame the height comes before the
  // width.
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0};
  Be(b, 16, 2);
  b.insert(b.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
  b.insert(b.end(), {0xFF, 0xC0});
  Be(b, 17, 2);
  b.push_back(8);
  Be(b, h, 2);
  Be(b, w, 2);
  b.insert(b.end(), {3, 1, 0x11, 0});
  return b;
}

// Little-endian header with the first directory at offset 8, holding two entries (tags 256 and
// 257) of type SHORT and count 1, each value in a four-byte slot.
Bytes Tiff(std::uint32_t w, std::uint32_t h) {
  Bytes b = {'I', 'I', 42, 0};
  Le(b, 8, 4);
  Le(b, 2, 2);
  for (const auto& [tag, value] : {std::pair{256u, w}, std::pair{257u, h}}) {
    Le(b, tag, 2);
    Le(b, 3, 2);  // SHORT
    Le(b, 1, 4);
    Le(b, value, 4);
  }
  return b;
}

TEST(ImagePixelSize, EachTypeAndDamage) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool ok;
    int w, h;
  };
  Bytes cut = Jpeg(10, 10);
  // Keeps bytes 0 to 23, so the SOF0 marker and its length survive but the precision, height and
  // width do not.
  cut.resize(24);
  const Case cases[] = {
      {"PNG", Png(640, 480), true, 640, 480},
      {"BMP", Bmp(87, 58), true, 87, 58},
      {"BMP stored top-down", Bmp(87, -58), true, 87, 58},
      {"GIF", Gif(300, 200), true, 300, 200},
      {"JPEG", Jpeg(1024, 768), true, 1024, 768},
      {"TIFF", Tiff(33, 44), true, 33, 44},
      {"PNG of no pixels", Png(0, 10), false, 0, 0},
      {"JPEG cut before its frame", cut, false, 0, 0},
      {"not an image", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, false, 0, 0},
      {"too short", Bytes{0x89, 'P'}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // w and h start at 0; on failure only the return value is checked, not what was written to
    // them.
    int w = 0, h = 0;
    EXPECT_EQ(ImagePixelSize(c.bytes, w, h), c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

}  // namespace
