// Bounded reading of the object archive that JWW and JWS files are made of.
// Every read checks the remaining length. A short read makes the reader
// fail for good: it jumps to the end, so every later read fails too, and
// the value asked for keeps what it held.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "formats/jww/jww_records.h"

// Little-endian load of an integer or a double from unchecked bytes.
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

// Fields of a fixed part whose length was checked as a whole.
class FixedPart {
 public:
  explicit FixedPart(const std::uint8_t* p) : p_(p) {}
  template <class T>
  void operator()(T& v) {
    v = LoadLE<T>(p_);
    p_ += sizeof(T);
  }

 private:
  const std::uint8_t* p_;
};

// Attribute block: 15 bytes from version 351 on, 13 before (no nPenWidth).
constexpr std::size_t AttrSize(bool wide) { return wide ? 15 : 13; }
inline void GetAttr(FixedPart& f, TEntJwwAttr& a, bool wide) {
  f(a.lGroup);
  f(a.nPenStyle);
  f(a.nPenColor);
  if (wide) {
    f(a.nPenWidth);
  } else {
    a.nPenWidth = 0;
  }
  f(a.nLayer);
  f(a.nGLayer);
  f(a.sFlg);
}

// A text width or height that is not a number reads as 3, a gap as 0.
inline void MendTextSize(double& width, double& height, double& gap) {
  if (!std::isfinite(width)) width = 3.0;
  if (!std::isfinite(height)) height = 3.0;
  if (!std::isfinite(gap)) gap = 0;
}

// What introduces an object in a list.
struct ArchiveTag {
  enum Kind { kNull, kNewClass, kClassRef };
  Kind kind = kNull;
  std::uint32_t classIndex = 0;           // kClassRef
  std::span<const std::uint8_t> name;     // kNewClass: the class name (ASCII)
};

class ArchiveReader {
 public:
  explicit ArchiveReader(std::span<const std::uint8_t> data)
      : begin_(data.data()), p_(data.data()), end_(data.data() + data.size()) {}

  bool ok() const { return ok_; }
  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }
  std::size_t Offset() const { return static_cast<std::size_t>(p_ - begin_); }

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
  void Fail() {
    ok_ = false;
    p_ = end_;
  }

  // A list count: 16 bits, escaped to 32 bits by 0xFFFF.
  bool ReadCount(std::uint32_t& n);
  // An archive string in any of its forms: Shift-JIS with an 8-, 16- or
  // 32-bit length, or UTF-16LE (marker FF FE FF) with an 8-, 16- or 32-bit
  // length in code units. Text stops at the first NUL.
  bool ReadCStr(std::u16string& s);
  // ReadCStr without control characters.
  bool ReadCStrClean(std::u16string& s);
  bool SkipCStr();
  bool ReadTag(ArchiveTag& tag);

 private:
  // Length in bytes of the string that follows and whether it is UTF-16.
  bool ReadCStrHeader(std::size_t& bytes, bool& utf16);

  const std::uint8_t* begin_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  bool ok_ = true;
};
