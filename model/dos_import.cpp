// JWC drawings and JWK figures into the model: single-precision records
// with byte attributes and angles in degrees become JWW records.
#include <algorithm>
#include <cmath>
#include <new>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"
#include "model/import_plan.h"
#include "model/jw_data.h"

namespace {

// The font name set on every text imported from a DOS list.
constexpr char16_t kDosFont[] = u"ＭＳ ゴシック";
// This bit of a text's first flag byte becomes the JWW vertical-text flag.
constexpr std::uint8_t kDosVerticalText = 0x20;
// The pen colour given to the virtual points of a JWC drawing.
constexpr std::uint8_t kVirtualPointColor = 2;

// Divides first, then multiplies: 90 gives 0.5 times kPi, and 180 gives exactly kPi.
double DegToRadExact(double deg) { return deg / 180 * kPi; }

// The layer byte holds the group in its high nibble.
TEntJwwAttr DosAttr(std::uint8_t lay, std::uint8_t style, std::uint8_t color) {
  // For example, layer byte 0x35 gives group 3 and layer 5; the style and colour bytes pass
  // through unchanged.
  TEntJwwAttr a;
  a.nGLayer = static_cast<std::uint16_t>(lay >> 4);
  a.nLayer = static_cast<std::uint16_t>(lay & 0x0F);
  a.nPenStyle = style;
  a.nPenColor = color;
  return a;
}

// Text kinds 1 to 10 of the file, in tenths of a millimetre.
template <std::size_t N>
void DosTextKinds(std::vector<TEntJwwMojiType>& moj, const std::array<TEntJwcMojiType, N>& types) {
  // Entry 0 of the file's table is skipped, and model kind k comes from entry k+1. The loop stops
  // at whichever table ends first; a width of 35 becomes 3.5.
  for (std::size_t k = 0; k < moj.size() && k + 1 < N; ++k) {
    const TEntJwcMojiType& t = types[k + 1];
    moj[k] = {t.width * 0.1, t.height * 0.1, t.dist * 0.1, t.penNo};
  }
}

}  // namespace

// Lines, arcs, texts and points of a DOS list, coordinates and radii
// divided by s. A list whose element cannot be added is cut there.
template <class Doc>
void TJwData::ImportDosElements(const Doc& doc, double s) {
  // Room is reserved for every element of the file, for kJwcVtenMax extra points (the virtual
  // points JwcToJw adds after this call), and for one EntNo entry per element.
  try {
    ReserveMore(EntLine, doc.lineN());
    ReserveMore(EntEnko, doc.arcN());
    ReserveMore(EntMoji, doc.mojiN());
    ReserveMore(EntTen, doc.tenN() + kJwcVtenMax);
    ReserveMore(EntNo, doc.lineN() + doc.arcN() + doc.mojiN() + doc.tenN() + kJwcVtenMax);
  } catch (const std::bad_alloc&) {
    // The lists then grow as elements come.
  }
  // Each list is cut at the first element its Add call refuses, but the following lists are still
  // read. Each element is added with block -1 and its index in the DOS list.
  for (std::size_t i = 0; i < doc.EntLine.size(); ++i) {
    const TEntJwcLine& l = doc.EntLine[i];
    TEntJwwLine r;
    r.att = DosAttr(l.lay, l.typ, l.col);
    r.start_x = l.x1 / s;
    r.start_y = l.y1 / s;
    r.end_x = l.x2 / s;
    r.end_y = l.y2 / s;
    if (!AddLine(r, -1, static_cast<int>(i))) break;
  }
  for (std::size_t i = 0; i < doc.EntArc.size(); ++i) {
    const TEntJwcArc2& a = doc.EntArc[i];
    TEntJwwEnko r;
    r.att = DosAttr(a.lay, a.typ, a.col);
    r.start_x = a.x / s;
    r.start_y = a.y / s;
    r.dHankei = a.r / s;
    r.dHenpeiRitsu = a.h;
    // The sweep is end minus start passed through NormAngleDeg; a result within 1e-10 of zero sets
    // the full-circle flag.
    const double w = NormAngleDeg(static_cast<double>(a.et) - a.st);
    r.radKaishiKaku = DegToRadExact(a.st);
    r.radEnkoKaku = DegToRadExact(w);
    r.radKatamukiKaku = DegToRadExact(a.tt);
    r.bZenEnFlg = std::fabs(w) < 1e-10 ? 1 : 0;
    if (!AddEnko(r, -1, static_cast<int>(i))) break;
  }
  for (std::size_t i = 0; i < doc.EntMoji.size(); ++i) {
    const TEntJwcMoji2& m = doc.EntMoji[i];
    // A kind number outside 1 to 10 falls back to kind 1. The kind supplies the text's pen colour,
    // sizes and spacing, and k+1 is stored as its kind number.
    const std::size_t k = m.no >= 1 && m.no <= 10 ? m.no - 1u : 0;
    const TEntJwwMojiType& kind = EntMoj[k];
    TEntJwwMoji r;
    r.att = DosAttr(m.lay, 1, 0);
    r.att.nPenColor = static_cast<std::uint16_t>(kind.anMojiCol);
    if ((m.flg1 & kDosVerticalText) != 0) r.att.sFlg = kVerticalText;
    r.start_x = m.x1 / s;
    r.start_y = m.y1 / s;
    r.end_x = m.x2 / s;
    r.end_y = m.y2 / s;
    r.nMojiShu = static_cast<std::uint32_t>(k + 1);
    r.dSizeX = kind.adMojiX;
    r.dSizeY = kind.adMojiY;
    r.dKankaku = kind.adMojiD;
    r.degKakudo = RadToDeg(GetAngle(r.end_x - r.start_x, r.end_y - r.start_y));
    r.strFontName = kDosFont;
    r.str = m.s;
    if (!AddMoji(std::move(r), -1, static_cast<int>(i))) break;
  }
  for (std::size_t i = 0; i < doc.EntTen.size(); ++i) {
    const TEntJwcTen& t = doc.EntTen[i];
    TEntJwwTen r;
    r.att = DosAttr(t.lay, 1, t.col);
    r.start_x = t.x / s;
    r.start_y = t.y / s;
    r.dBairitsu = 1;
    if (!AddTen(r, -1, static_cast<int>(i))) break;
  }
}

void TJwData::JwcToJw(const TJwcData& doc) {
  try {
    BindImageFolder.clear();
    JwwToInit();
    // For example, wLayNo 53 gives write group 3.
    const int writeGroup = doc.Enthd.wLayNo / 16;
    for (int i = 0; i < 16; ++i) {
      const TEntJwcLayerGroup& g = doc.EntLgrp[static_cast<std::size_t>(i)];
      TEntJwwLayerGroup& r = EntLgrp[static_cast<std::size_t>(i)];
      // The group state is 0 when not displayed and 1 when displayed with srchF zero. Otherwise it
      // is 3 for the write group and 2 for the rest; each layer below follows the same rule.
      r.anGLay = g.dispF == 0 ? 0 : g.srchF == 0 ? 1 : i == writeGroup ? 3 : 2;
      r.anWriteLay = g.w_lay & 0x0F;
      r.adScale = g.scale;
      r.anGLayProtect = 0;
      r.aStrGLayName = g.name;
    }
    for (int j = 0; j < 256; ++j) {
      const TEntJwcLayer& l = doc.EntLay[static_cast<std::size_t>(j)];
      TEntJwwLayer& r = EntLay[static_cast<std::size_t>(j)];
      const int writeLayer = doc.EntLgrp[static_cast<std::size_t>(j / 16)].w_lay;
      r.aanLay = l.dispF == 0 ? 0 : l.srchF == 0 ? 1 : j == writeLayer ? 3 : 2;
      r.aanLayProtect = 0;
      r.aStrLayName = l.name;
    }
    DosTextKinds(EntMoj, doc.EntMjtp);
    // A JWC drawing is taken at scale 1, so its coordinates pass through unchanged.
    ImportDosElements(doc, 1.0);
    // Virtual points are read from index 1 up to the header's count, clamped to 0..kJwcVtenMax.
    // They keep their raw coordinates, carry bKariten 1 and the virtual-point colour, and are
    // added with their index k.
    const int vten = std::clamp(doc.Enthd.vtenCount, 0, kJwcVtenMax);
    for (int k = 1; k <= vten; ++k) {
      const TEntJwcVten& v = doc.EntVten[static_cast<std::size_t>(k)];
      TEntJwwTen r;
      r.att = DosAttr(v.lay, 1, kVirtualPointColor);
      r.start_x = v.x;
      r.start_y = v.y;
      r.bKariten = 1;
      r.dBairitsu = 1;
      if (!AddTen(r, -1, k)) break;
    }
  } catch (const std::bad_alloc&) {
    // Memory ran out: the model keeps what was added.
  }
}

void TJwData::JwkToJw(const TJwkData& doc) {
  try {
    BindImageFolder.clear();
    JwwToInit();
    // Written so that NaN is raised too.
    const double s = doc.Enthd.scale >= 1e-6 ? static_cast<double>(doc.Enthd.scale) : 1e-6;
    // Every group gets the file's scale, and ImportDosElements divides coordinates and radii by
    // it, so scale 100 turns x = 5000 into 50.
    for (TEntJwwLayerGroup& g : EntLgrp) g.adScale = s;
    DosTextKinds(EntMoj, doc.EntMjtp);
    ImportDosElements(doc, s);
  } catch (const std::bad_alloc&) {
    // Memory ran out: the model keeps what was added.
  }
}
