// Little-endian writing into a byte buffer: integers, floats and doubles in
// their file form, appended to what the buffer holds.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

// Holds a reference to the caller's vector, which must outlive the writer; every call appends, so
// what the vector held before stays as it was.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  template <class T>
  void Put(T v) {
    static_assert(std::is_arithmetic_v<T>);
    using U = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                 std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                    std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    // Reinterpreting as an unsigned word of the same size lets floats and signed values be
    // shifted; bytes then go out lowest first on any host, so Put<std::uint16_t>(0x1234) appends
    // 0x34, 0x12.
    const U u = std::bit_cast<U>(v);
    const std::size_t n = out_.size();
    out_.resize(n + sizeof u);
    for (std::size_t i = 0; i < sizeof u; ++i) out_[n + i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  void PutBytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  void PutFill(std::uint8_t value, std::size_t n) { out_.insert(out_.end(), n, value); }

  std::size_t Size() const { return out_.size(); }

 private:
  std::vector<std::uint8_t>& out_;
};
