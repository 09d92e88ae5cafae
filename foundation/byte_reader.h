// Little-endian reading of untrusted bytes from a bounded span. Every read
// checks what is left. A read that does not fit makes the reader fail for
// good: it keeps the offset at which that read began, jumps to the end so
// that every later read fails too, and leaves the value asked for as it was.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

// Little-endian load of an integer, a float or a double from bytes whose
// length was checked.
template <class T>
inline T LoadLE(const std::uint8_t* p) {
  if constexpr (sizeof(T) == 1) {
    return static_cast<T>(p[0]);
  } else {
    using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
    U u;
    std::memcpy(&u, p, sizeof u);
    if constexpr (std::endian::native == std::endian::big) {
      U r = 0;
      for (std::size_t i = 0; i < sizeof u; ++i) r = static_cast<U>(r << 8 | ((u >> (8 * i)) & 0xFF));
      u = r;
    }
    return std::bit_cast<T>(u);
  }
}

// The same at byte `at` of a record whose length was checked.
template <class T>
inline T LoadLE(std::span<const std::uint8_t> record, std::size_t at) {
  return LoadLE<T>(record.data() + at);
}

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data)
      : begin_(data.data()), p_(data.data()), end_(data.data() + data.size()) {}

  bool ok() const { return ok_; }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }
  // Where reading stopped: the offset at which the first failed read began,
  // or the current offset while none has failed.
  std::size_t StoppedAt() const { return ok_ ? Offset() : stoppedAt_; }

  // The next n bytes, or nullptr (and failure) when fewer remain.
  const std::uint8_t* Take(std::size_t n) {
    if (Remaining() < n) {
      Fail();
      return nullptr;
    }
    const std::uint8_t* q = p_;
    p_ += n;
    return q;
  }
  bool Take(std::size_t n, std::span<const std::uint8_t>& out) {
    const std::uint8_t* q = Take(n);
    if (q == nullptr) return false;
    out = std::span(q, n);
    return true;
  }
  // Byte at offset k ahead without consuming; 0 when beyond the end.
  std::uint8_t Peek(std::size_t k) const { return k < Remaining() ? p_[k] : 0; }

  template <class T>
  bool Get(T& v) {
    const std::uint8_t* q = Take(sizeof(T));
    if (q == nullptr) return false;
    v = LoadLE<T>(q);
    return true;
  }
  bool Skip(std::size_t n) { return Take(n) != nullptr; }
  // Fails here, as a read that does not fit would: for bytes that are there
  // but make no sense.
  void Fail() {
    if (ok_) stoppedAt_ = Offset();
    ok_ = false;
    p_ = end_;
  }

 private:
  const std::uint8_t* begin_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  std::size_t stoppedAt_ = 0;
  bool ok_ = true;
};

// What a document keeps of a read: where it stopped when it did not
// complete, nothing when it did.
inline std::optional<std::size_t> ReadStop(const ByteReader& rd, bool complete) {
  if (complete) return std::nullopt;
  return rd.StoppedAt();
}
