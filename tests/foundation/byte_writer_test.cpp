// The little-endian byte writer: each value in its file form, read back by
// the byte reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/byte_reader.h"
#include "foundation/byte_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteWriter, AppendsEachValueLittleEndian) {
  Bytes out = {0xEE};
  // The writer appends after the existing 0xEE, and Size counts the whole vector including that
  // byte.
  ByteWriter w(out);
  w.Put<std::uint8_t>(0x01);
  w.Put<std::uint16_t>(0x1234);
  w.Put<std::int32_t>(-2);
  w.Put(1.5f);
  w.Put(-0.5);
  // A char16_t is written as its two-byte code unit, low byte first.
  w.Put(u'日');
  w.PutBytes(Bytes{0x41, 0x42});
  w.PutFill(0x20, 3);
  EXPECT_EQ(w.Size(), out.size());
  EXPECT_EQ(out, (Bytes{0xEE, 0x01, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0xE0, 0xBF, 0xE5, 0x65, 0x41, 0x42, 0x20, 0x20, 0x20}));

  // Reading back consumes the leading 0xEE into first before reaching the written values.
  ByteReader rd(out);
  std::uint8_t first = 0;
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  float f = 0;
  double d = 0;
  char16_t c = 0;
  ASSERT_TRUE(rd.Get(first) && rd.Get(u8) && rd.Get(u16) && rd.Get(i32) && rd.Get(f) && rd.Get(d) && rd.Get(c));
  EXPECT_EQ(u8, 0x01);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(d, -0.5);
  EXPECT_EQ(c, u'日');
}

}  // namespace
