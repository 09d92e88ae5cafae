/*
 * Converts caller values into JWC element records. Coordinates are narrowed to single precision,
 * colour and line type pass the value checks, group and layer are packed into one byte, and bits
 * of fl are mapped onto each record's flag bytes. TJwcData's Add methods pass the results to
 * AppendJwcRecord.
 */
#include "formats/jwc/jwc_build_records.h"

#include "formats/jwc/jwc_checks.h"
#include "formats/jwc/jwc_values.h"

namespace {

// Values outside 0 to 15 become 0, e.g. 20 gives 0.
int Nibble(int v) { return (v >= 0 && v <= 15) ? v : 0; }

int MojiKind(int mn) { return (mn >= 1 && mn <= 10) ? mn : 10; }

}  // namespace

// Group goes in the high nibble and layer in the low one: lg 2, ly 5 gives 0x25, i.e. 37.
std::uint8_t JwcLayerByte(int lg, int ly) { return static_cast<std::uint8_t>(Nibble(lg) * 16 + Nibble(ly)); }

TEntJwcLine MakeJwcLine(int lg, int ly, int co, int tp, int fl, double px1, double py1, double px2, double py2) {
  TEntJwcLine e;
  e.x1 = ToSingle(px1);
  e.y1 = ToSingle(py1);
  e.x2 = ToSingle(px2);
  e.y2 = ToSingle(py2);
  e.typ = CheckJwcLtype(tp);
  e.col = CheckJwcColor(co);
  e.lay = JwcLayerByte(lg, ly);
  // Bit 0 assigns flg2 instead of ORing, so it must run before the ORs into flg2 below. Bit 4 sets
  // two bits, 0x90, in flg3. For example fl 0x05 gives flg2 0x60.
  if (fl & 0x01) e.flg2 = 0x20;
  if (fl & 0x02) e.flg3 |= 0x20;
  if (fl & 0x04) e.flg2 |= 0x40;
  if (fl & 0x08) e.flg2 |= 0x80;
  if (fl & 0x10) e.flg3 |= 0x90;
  if (fl & 0x20) e.flg3 |= 0x40;
  return e;
}

TEntJwcArc2 MakeJwcArc(int lg, int ly, int co, int tp, int fl, double px, double py, double pr, double ph,
                       double psa, double pea, double pka) {
  TEntJwcArc2 e;
  e.x = ToSingle(px);
  e.y = ToSingle(py);
  e.r = ToSingle(pr);
  e.h = ToSingle(ph);
  e.st = ToSingle(psa);
  e.et = ToSingle(pea);
  e.tt = ToSingle(pka);
  e.typ = CheckJwcLtype(tp);
  e.col = CheckJwcColor(co);
  e.lay = JwcLayerByte(lg, ly);
  // Only bits 0, 1 and 4 of fl are read, e.g. fl 0x03 gives flg2 0x60.
  if (fl & 0x01) e.flg2 = 0x20;
  if (fl & 0x02) e.flg2 |= 0x40;
  if (fl & 0x10) e.flg2 |= 0x80;
  return e;
}

TEntJwcMoji2 MakeJwcMoji(int lg, int ly, int mn, int fl, double px1, double py1, double px2, double py2,
                         const std::u16string& ps) {
  TEntJwcMoji2 e;
  e.x1 = ToSingle(px1);
  e.y1 = ToSingle(py1);
  e.x2 = ToSingle(px2);
  e.y2 = ToSingle(py2);
  e.no = static_cast<std::uint8_t>(MojiKind(mn));
  e.lay = JwcLayerByte(lg, ly);
  // Bit 1 assigns both flag bytes, so it comes before the ORs; fl 0x22 gives flg1 0x10 and flg2
  // 0x41.
  if (fl & 0x02) {
    e.flg1 = 0x10;
    e.flg2 = 0x40;
  }
  if (fl & 0x04) e.flg1 |= 0x20;  // vertical text
  if (fl & 0x08) e.flg1 |= 0x40;
  if (fl & 0x10) e.flg1 |= 0x80;
  if (fl & 0x20) e.flg2 |= 0x01;
  if (fl & 0x40) e.flg2 |= 0x02;
  if (fl & 0x80) e.flg2 |= 0x04;
  if (fl & 0x100) e.flg2 |= 0x10;
  if (fl & 0x200) e.flg2 |= 0x80;
  // The text is stored as given.
  e.s = ps;
  return e;
}

TEntJwcTen MakeJwcTen(int lg, int ly, int co, int fl, double px, double py) {
  TEntJwcTen e;
  e.x = ToSingle(px);
  e.y = ToSingle(py);
  e.lay = JwcLayerByte(lg, ly);
  e.col = CheckJwcColor(co);
  // fl 0x11 gives flg1 0xA0.
  if (fl & 0x01) e.flg1 = 0x20;
  if (fl & 0x02) e.flg1 |= 0x40;
  if (fl & 0x10) e.flg1 |= 0x80;
  return e;
}
