// Writing the object archive of JWW and JWS files into a byte buffer.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "formats/jww/jww_records.h"
#include "foundation/byte_writer.h"

// Text sizes, of the header's styles and of texts alike, are written as
// magnitudes within this range.
constexpr double kMinTextSize = 1e-10;
constexpr double kMaxTextSize = 1e10;
inline double WrittenTextSize(double v) { return std::clamp(std::abs(v), kMinTextSize, kMaxTextSize); }

// Longest archive string written: its length is a 16-bit value, and 0xFFFF
// there announces a 32-bit length instead.
constexpr int kMaxCStrBytes = 0xFFFE;

class ArchiveWriter : public ByteWriter {
 public:
  using ByteWriter::ByteWriter;

  // Shift-JIS archive string with an 8- or 16-bit length. A text whose
  // encoding exceeds kMaxCStrBytes is cut before the first character that
  // would not fit.
  void WriteCStr(std::u16string_view text);
  void WriteCount(std::uint32_t n);
  void WriteClassRef(std::uint32_t index);
  void WriteNewClass(std::uint16_t schema, std::string_view name);
  // Characters written as "?" so far: they have no Shift-JIS form.
  int Replaced() const { return replaced_; }

 private:
  int replaced_ = 0;
};

// Class tags of the objects written: a class is introduced by name the first
// time and referred to by index afterwards. One running index numbers
// classes and objects alike, starting at 1.
class ClassTagWriter {
 public:
  // Tag in front of an object of the kind (1..8); the object is counted.
  void WriteObjectTag(ArchiveWriter& w, std::uint16_t schema, int kind);
  // Objects written without a tag of their own still take an index.
  void CountObject() { ++running_; }

 private:
  std::uint32_t running_ = 1;
  std::array<std::uint32_t, 9> classIndex_{};
};
