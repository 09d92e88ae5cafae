// Little-endian reads from a bounded byte span. A read that does not fit in
// what is left fails and leaves the position unchanged.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

class JwcSpanReader {
 public:
  explicit JwcSpanReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t Pos() const { return pos_; }
  std::size_t Left() const { return data_.size() - pos_; }

  bool Take(std::size_t n, std::span<const std::uint8_t>& out) {
    if (n > Left()) return false;
    out = data_.subspan(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
};

// Field readers over a record already taken from the span.
inline std::uint8_t JwcU8(std::span<const std::uint8_t> b, std::size_t at) { return b[at]; }

inline std::uint16_t JwcU16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t JwcU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

inline std::int32_t JwcI32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(JwcU32(b, at));
}

inline float JwcSingle(std::span<const std::uint8_t> b, std::size_t at) { return std::bit_cast<float>(JwcU32(b, at)); }
