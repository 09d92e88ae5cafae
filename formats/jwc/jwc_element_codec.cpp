/*
 * Converts JWC element records between their byte layout and the in-memory structs. The Decode
 * functions read fixed offsets with LoadLE and multiply coordinates by unit to get millimetres.
 * The Put functions write the same fields in the same order, dividing by unit and passing colour
 * and line type through the checks. Arc flatness and angles are stored as fixed-point values, and
 * a text record carries a pool address that the caller supplies as two words.
 */
#include "formats/jwc/jwc_element_codec.h"

#include "formats/jwc/jwc_checks.h"
#include "formats/jwc/jwc_values.h"
#include "foundation/byte_reader.h"

namespace {

// Flatness is stored x 10000 as an unsigned word, angles in degrees x 65536
// as signed 32-bit integers.
constexpr float kFlatnessFactor = 10000.0f;
constexpr float kAngleFactor = 65536.0f;

// A stored 10.0 with unit 2 gives 20 mm.
float In(std::span<const std::uint8_t> rec, std::size_t at, double unit) {
  return ToSingle(LoadLE<float>(rec, at) * unit);
}

// The inverse of In: 20 mm with unit 2 is stored as 10.0.
float Out(float v, double unit) { return ToSingle(v / unit); }

}  // namespace

// A 22-byte record: four coordinates, then six single bytes at 16 to 21.
TEntJwcLine DecodeJwcLine(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcLine e;
  e.x1 = In(rec, 0, unit);
  e.y1 = In(rec, 4, unit);
  e.x2 = In(rec, 8, unit);
  e.y2 = In(rec, 12, unit);
  e.typ = LoadLE<std::uint8_t>(rec, 16);
  e.col = LoadLE<std::uint8_t>(rec, 17);
  e.lay = LoadLE<std::uint8_t>(rec, 18);
  e.flg1 = LoadLE<std::uint8_t>(rec, 19);
  e.flg2 = LoadLE<std::uint8_t>(rec, 20);
  e.flg3 = LoadLE<std::uint8_t>(rec, 21);
  return e;
}

// A 32-byte record: three coordinates, a 16-bit flatness at 12, three 32-bit angles at 14, 18 and
// 22, then six bytes.
TEntJwcArc2 DecodeJwcArc(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcArc2 e;
  e.x = In(rec, 0, unit);
  e.y = In(rec, 4, unit);
  e.r = In(rec, 8, unit);
  // A stored 5000 gives flatness 0.5; an angle of 5898240 gives 90 degrees.
  e.h = static_cast<float>(LoadLE<std::uint16_t>(rec, 12) / double{kFlatnessFactor});
  e.st = static_cast<float>(LoadLE<std::int32_t>(rec, 14) / double{kAngleFactor});
  e.et = static_cast<float>(LoadLE<std::int32_t>(rec, 18) / double{kAngleFactor});
  e.tt = static_cast<float>(LoadLE<std::int32_t>(rec, 22) / double{kAngleFactor});
  e.typ = LoadLE<std::uint8_t>(rec, 26);
  e.col = LoadLE<std::uint8_t>(rec, 27);
  e.lay = LoadLE<std::uint8_t>(rec, 28);
  e.flg1 = LoadLE<std::uint8_t>(rec, 29);
  e.flg2 = LoadLE<std::uint8_t>(rec, 30);
  e.flg3 = LoadLE<std::uint8_t>(rec, 31);
  return e;
}

// A 24-byte record. Bytes 18 and 19 count only when segmented is true.
TEntJwcMoji2 DecodeJwcMoji(std::span<const std::uint8_t> rec, double unit, bool segmented) {
  TEntJwcMoji2 e;
  e.x1 = In(rec, 0, unit);
  e.y1 = In(rec, 4, unit);
  e.x2 = In(rec, 8, unit);
  e.y2 = In(rec, 12, unit);
  e.p = LoadLE<std::uint16_t>(rec, 16);
  // The high word counts in steps of 16 bytes: lo 16 with hi 256 gives 16 + 4096 = 4112.
  if (segmented) e.p += LoadLE<std::uint16_t>(rec, 18) * 16;
  e.no = LoadLE<std::uint8_t>(rec, 20);
  e.lay = LoadLE<std::uint8_t>(rec, 21);
  e.flg1 = LoadLE<std::uint8_t>(rec, 22);
  e.flg2 = LoadLE<std::uint8_t>(rec, 23);
  return e;
}

// A 12-byte record: two coordinates and four single bytes.
TEntJwcTen DecodeJwcTen(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcTen e;
  e.x = In(rec, 0, unit);
  e.y = In(rec, 4, unit);
  e.lay = LoadLE<std::uint8_t>(rec, 8);
  e.col = LoadLE<std::uint8_t>(rec, 9);
  e.flg1 = LoadLE<std::uint8_t>(rec, 10);
  e.flg2 = LoadLE<std::uint8_t>(rec, 11);
  return e;
}

void PutJwcLine(ByteWriter& out, const TEntJwcLine& e, double unit) {
  out.Put<float>(Out(e.x1, unit));
  out.Put<float>(Out(e.y1, unit));
  out.Put<float>(Out(e.x2, unit));
  out.Put<float>(Out(e.y2, unit));
  // The checks run again on output, so a type or colour that is out of range is written as 0.
  out.Put<std::uint8_t>(CheckJwcLtype(e.typ));
  out.Put<std::uint8_t>(CheckJwcColor(e.col));
  out.Put<std::uint8_t>(e.lay);
  out.Put<std::uint8_t>(e.flg1);
  out.Put<std::uint8_t>(e.flg2);
  out.Put<std::uint8_t>(e.flg3);
}

bool PutJwcArc(ByteWriter& out, const TEntJwcArc2& e, double unit) {
  // All four fixed-point values are converted before any byte is written, so a value out of range
  // returns false with nothing written. For example, 90 degrees is stored as 5898240.
  std::uint16_t h = 0;
  std::int32_t st = 0;
  std::int32_t et = 0;
  std::int32_t tt = 0;
  // The products are taken in single precision.
  if (!RoundToUInt16(e.h * kFlatnessFactor, h) || !RoundToInt32(e.st * kAngleFactor, st) ||
      !RoundToInt32(e.et * kAngleFactor, et) || !RoundToInt32(e.tt * kAngleFactor, tt))
    return false;
  out.Put<float>(Out(e.x, unit));
  out.Put<float>(Out(e.y, unit));
  out.Put<float>(Out(e.r, unit));
  out.Put<std::uint16_t>(h);
  out.Put<std::int32_t>(st);
  out.Put<std::int32_t>(et);
  out.Put<std::int32_t>(tt);
  out.Put<std::uint8_t>(CheckJwcLtype(e.typ));
  out.Put<std::uint8_t>(CheckJwcColor(e.col));
  out.Put<std::uint8_t>(e.lay);
  out.Put<std::uint8_t>(e.flg1);
  out.Put<std::uint8_t>(e.flg2);
  out.Put<std::uint8_t>(e.flg3);
  return true;
}

// Writes a 24-byte record; the text's own bytes are not written here.
void PutJwcMoji(ByteWriter& out, const TEntJwcMoji2& e, double unit, std::uint16_t lo, std::uint16_t hi) {
  out.Put<float>(Out(e.x1, unit));
  out.Put<float>(Out(e.y1, unit));
  out.Put<float>(Out(e.x2, unit));
  out.Put<float>(Out(e.y2, unit));
  out.Put<std::uint16_t>(lo);
  out.Put<std::uint16_t>(hi);
  out.Put<std::uint8_t>(e.no);
  out.Put<std::uint8_t>(e.lay);
  out.Put<std::uint8_t>(e.flg1);
  out.Put<std::uint8_t>(e.flg2);
}

// Writes a 12-byte record; only the colour is checked, and the flags go out as they are.
void PutJwcTen(ByteWriter& out, const TEntJwcTen& e, double unit) {
  out.Put<float>(Out(e.x, unit));
  out.Put<float>(Out(e.y, unit));
  out.Put<std::uint8_t>(e.lay);
  out.Put<std::uint8_t>(CheckJwcColor(e.col));
  out.Put<std::uint8_t>(e.flg1);
  out.Put<std::uint8_t>(e.flg2);
}
