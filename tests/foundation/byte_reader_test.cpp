// The bounded byte reader: little-endian values, and where reading stopped
// when a read did not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "foundation/byte_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReader, ReadsLittleEndianValues) {
  // The bytes hold u8 0x01, u16 0x1234, u32 0x12345678, float 1.5 and i32 -2, fifteen bytes in
  // all.
  const Bytes b = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xC0, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF};
  ByteReader rd(b);
  std::uint8_t u8 = 0;
  std::uint16_t u16 = 0;
  std::uint32_t u32 = 0;
  float f = 0;
  std::int32_t i32 = 0;
  ASSERT_TRUE(rd.Get(u8) && rd.Get(u16) && rd.Get(u32) && rd.Get(f) && rd.Get(i32));
  EXPECT_EQ(u8, 0x01);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(u32, 0x12345678u);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(rd.Remaining(), 0u);
  EXPECT_EQ(rd.StoppedAt(), b.size());
  // LoadLE reads straight from the bytes at offset 1, without a reader.
  EXPECT_EQ(LoadLE<std::uint16_t>(b, 1), 0x1234);
}

// Ten bytes; the steps run until one fails, then all the rest are tried too.
TEST(ByteReader, KeepsTheOffsetOfTheFirstReadThatFailed) {
  using Step = std::function<bool(ByteReader&)>;
  const Step u32 = [](ByteReader& r) {
    std::uint32_t v = 0;
    return r.Get(v);
  };
  const Step u16 = [](ByteReader& r) {
    std::uint16_t v = 0;
    return r.Get(v);
  };
  const Step skip3 = [](ByteReader& r) { return r.Skip(3); };
  const Step take5 = [](ByteReader& r) {
    std::span<const std::uint8_t> s;
    return r.Take(5, s);
  };
  const Step fail = [](ByteReader& r) {
    r.Fail();
    return false;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool ok;
    std::size_t stoppedAt;
  } const cases[] = {
      {"all fit", {u32, u32, u16}, true, 10},
      {"the third read does not fit", {u32, u32, u32}, false, 8},
      {"a later read that would fit does not move it", {u32, skip3, u32, u16}, false, 7},
      {"nothing fits", {take5, take5, u16}, false, 10},
      {"a long take", {u16, take5, take5}, false, 7},
      {"the first read", {[](ByteReader& r) { return r.Skip(11); }}, false, 0},
      {"bytes that make no sense", {u16, fail, u16}, false, 2},
  };
  // Worked case: u32 and skip3 reach offset 7, the next u32 needs 11 > 10 bytes and fails at 7,
  // and the u16 that would fit still leaves StoppedAt at 7. Skip(11) fails at 0, and Fail() after
  // one u16 stops at 2.
  const Bytes b(10, 0xAB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader rd(b);
    for (const Step& step : c.steps) step(rd);
    EXPECT_EQ(rd.ok(), c.ok);
    EXPECT_EQ(rd.StoppedAt(), c.stoppedAt);
    // ReadStop gives nullopt when reading succeeded and the stop offset when it did not.
    EXPECT_EQ(ReadStop(rd, c.ok), c.ok ? std::nullopt : std::optional<std::size_t>(c.stoppedAt));
    if (!c.ok) {
      // After a failure the reader reports no bytes remaining.
      EXPECT_EQ(rd.Remaining(), 0u);
    }
  }
}

// A four-byte read from three bytes fails and leaves v at 7.
TEST(ByteReader, AFailedReadLeavesTheValue) {
  const Bytes b = {0x01, 0x02, 0x03};
  ByteReader rd(b);
  std::uint32_t v = 7;
  EXPECT_FALSE(rd.Get(v));
  EXPECT_EQ(v, 7u);
}

}  // namespace
