// Bounded reading of the object archive that JWW and JWS files are made of:
// the byte reader's checked reads and failure, plus the archive's counts,
// strings and class tags.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "formats/jww/jww_records.h"
#include "foundation/byte_reader.h"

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

class ArchiveReader : public ByteReader {
 public:
  using ByteReader::ByteReader;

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
};
