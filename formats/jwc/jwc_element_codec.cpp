#include "formats/jwc/jwc_element_codec.h"

#include "formats/jwc/jwc_byte_writer.h"
#include "formats/jwc/jwc_checks.h"
#include "formats/jwc/jwc_span_reader.h"
#include "formats/jwc/jwc_values.h"

namespace {

// Flatness is stored x 10000 as an unsigned word, angles in degrees x 65536
// as signed 32-bit integers.
constexpr float kFlatnessFactor = 10000.0f;
constexpr float kAngleFactor = 65536.0f;

float In(std::span<const std::uint8_t> rec, std::size_t at, double unit) {
  return ToSingle(JwcSingle(rec, at) * unit);
}

float Out(float v, double unit) { return ToSingle(v / unit); }

}  // namespace

TEntJwcLine DecodeJwcLine(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcLine e;
  e.x1 = In(rec, 0, unit);
  e.y1 = In(rec, 4, unit);
  e.x2 = In(rec, 8, unit);
  e.y2 = In(rec, 12, unit);
  e.typ = JwcU8(rec, 16);
  e.col = JwcU8(rec, 17);
  e.lay = JwcU8(rec, 18);
  e.flg1 = JwcU8(rec, 19);
  e.flg2 = JwcU8(rec, 20);
  e.flg3 = JwcU8(rec, 21);
  return e;
}

TEntJwcArc2 DecodeJwcArc(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcArc2 e;
  e.x = In(rec, 0, unit);
  e.y = In(rec, 4, unit);
  e.r = In(rec, 8, unit);
  e.h = static_cast<float>(JwcU16(rec, 12) / double{kFlatnessFactor});
  e.st = static_cast<float>(JwcI32(rec, 14) / double{kAngleFactor});
  e.et = static_cast<float>(JwcI32(rec, 18) / double{kAngleFactor});
  e.tt = static_cast<float>(JwcI32(rec, 22) / double{kAngleFactor});
  e.typ = JwcU8(rec, 26);
  e.col = JwcU8(rec, 27);
  e.lay = JwcU8(rec, 28);
  e.flg1 = JwcU8(rec, 29);
  e.flg2 = JwcU8(rec, 30);
  e.flg3 = JwcU8(rec, 31);
  return e;
}

TEntJwcMoji2 DecodeJwcMoji(std::span<const std::uint8_t> rec, double unit, bool segmented) {
  TEntJwcMoji2 e;
  e.x1 = In(rec, 0, unit);
  e.y1 = In(rec, 4, unit);
  e.x2 = In(rec, 8, unit);
  e.y2 = In(rec, 12, unit);
  e.p = JwcU16(rec, 16);
  if (segmented) e.p += JwcU16(rec, 18) * 16;
  e.no = JwcU8(rec, 20);
  e.lay = JwcU8(rec, 21);
  e.flg1 = JwcU8(rec, 22);
  e.flg2 = JwcU8(rec, 23);
  return e;
}

TEntJwcTen DecodeJwcTen(std::span<const std::uint8_t> rec, double unit) {
  TEntJwcTen e;
  e.x = In(rec, 0, unit);
  e.y = In(rec, 4, unit);
  e.lay = JwcU8(rec, 8);
  e.col = JwcU8(rec, 9);
  e.flg1 = JwcU8(rec, 10);
  e.flg2 = JwcU8(rec, 11);
  return e;
}

void PutJwcLine(ByteString& out, const TEntJwcLine& e, double unit) {
  JwcPutSingle(out, Out(e.x1, unit));
  JwcPutSingle(out, Out(e.y1, unit));
  JwcPutSingle(out, Out(e.x2, unit));
  JwcPutSingle(out, Out(e.y2, unit));
  JwcPutU8(out, CheckJwcLtype(e.typ));
  JwcPutU8(out, CheckJwcColor(e.col));
  JwcPutU8(out, e.lay);
  JwcPutU8(out, e.flg1);
  JwcPutU8(out, e.flg2);
  JwcPutU8(out, e.flg3);
}

bool PutJwcArc(ByteString& out, const TEntJwcArc2& e, double unit) {
  std::uint16_t h = 0;
  std::int32_t st = 0;
  std::int32_t et = 0;
  std::int32_t tt = 0;
  // The products are taken in single precision.
  if (!RoundToUInt16(e.h * kFlatnessFactor, h) || !RoundToInt32(e.st * kAngleFactor, st) ||
      !RoundToInt32(e.et * kAngleFactor, et) || !RoundToInt32(e.tt * kAngleFactor, tt))
    return false;
  JwcPutSingle(out, Out(e.x, unit));
  JwcPutSingle(out, Out(e.y, unit));
  JwcPutSingle(out, Out(e.r, unit));
  JwcPutU16(out, h);
  JwcPutI32(out, st);
  JwcPutI32(out, et);
  JwcPutI32(out, tt);
  JwcPutU8(out, CheckJwcLtype(e.typ));
  JwcPutU8(out, CheckJwcColor(e.col));
  JwcPutU8(out, e.lay);
  JwcPutU8(out, e.flg1);
  JwcPutU8(out, e.flg2);
  JwcPutU8(out, e.flg3);
  return true;
}

void PutJwcMoji(ByteString& out, const TEntJwcMoji2& e, double unit, std::uint16_t lo, std::uint16_t hi) {
  JwcPutSingle(out, Out(e.x1, unit));
  JwcPutSingle(out, Out(e.y1, unit));
  JwcPutSingle(out, Out(e.x2, unit));
  JwcPutSingle(out, Out(e.y2, unit));
  JwcPutU16(out, lo);
  JwcPutU16(out, hi);
  JwcPutU8(out, e.no);
  JwcPutU8(out, e.lay);
  JwcPutU8(out, e.flg1);
  JwcPutU8(out, e.flg2);
}

void PutJwcTen(ByteString& out, const TEntJwcTen& e, double unit) {
  JwcPutSingle(out, Out(e.x, unit));
  JwcPutSingle(out, Out(e.y, unit));
  JwcPutU8(out, e.lay);
  JwcPutU8(out, CheckJwcColor(e.col));
  JwcPutU8(out, e.flg1);
  JwcPutU8(out, e.flg2);
}
