// JWC writer: the file is built in memory in the reader's order and replaces
// the target only when complete.
#include "formats/jwc/jwc_checks.h"
#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_element_codec.h"
#include "formats/jwc/jwc_file_io.h"
#include "formats/jwc/jwc_header_fields.h"
#include "formats/jwc/jwc_header_text.h"
#include "formats/jwc/jwc_string_pool.h"
#include "formats/jwc/jwc_values.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// Segments, offsets and the text records' address words are 16 bits wide.
constexpr std::int64_t kMaxWord = 0xFFFF;

// A visitor that collects the file texts of the fields it is shown.
auto CollectInto(std::vector<std::u16string>& values) {
  return [&values](const auto& field) { values.push_back(HeaderValueText(field)); };
}

bool PutHeader(ByteWriter& out, const TJwcData& d, std::uint32_t segment) {
  const TEntJwcHeader& h = d.Enthd;
  PutTitleBlock(out, {h.jwID, h.comment1, h.comment2});

  // The counts written are those of the lists, not the header's.
  TEntJwcHeader counted = h;
  counted.lineCount = d.lineN();
  counted.arcCount = d.arcN();
  counted.mojiCount = d.mojiN();
  counted.tenCount = d.tenN();
  std::vector<std::u16string> block2;
  VisitJwcBlock2(counted, CollectInto(block2));
  std::vector<std::u16string> block3;
  VisitJwcBlock3(h, CollectInto(block3));
  const std::uint32_t base = segment * 16;
  std::vector<std::u16string> block4{SegOfsText(segment, static_cast<std::uint32_t>(h.sBufAdr1) - base),
                                     SegOfsText(segment, static_cast<std::uint32_t>(h.sBufAdr2) - base)};
  VisitJwcBlock4Rest(h, CollectInto(block4));
  return PutValueBlock(out, block2) && PutValueBlock(out, block3) && PutValueBlock(out, block4);
}

bool PutTables(ByteWriter& out, const TJwcData& d) {
  const double unit = d.Enthd.dataUnit;
  for (const TEntJwcVten& v : d.EntVten) out.Put<float>(ToSingle(v.x / unit));
  for (const TEntJwcVten& v : d.EntVten) out.Put<float>(ToSingle(v.y / unit));
  for (const TEntJwcVten& v : d.EntVten) out.Put<std::uint8_t>(v.lay);

  constexpr std::size_t kTypes = kJwcStoredTextTypes;
  for (std::size_t k = 0; k < kTypes; ++k) out.Put<std::uint16_t>(CheckJwcColor(d.EntMjtp[k].penNo));
  for (std::size_t k = 0; k < kTypes; ++k) out.Put<std::uint16_t>(d.EntMjtp[k].width);
  for (std::size_t k = 0; k < kTypes; ++k) out.Put<std::uint16_t>(d.EntMjtp[k].height);
  for (std::size_t k = 0; k < kTypes; ++k) out.Put<std::uint16_t>(d.EntMjtp[k].dist);

  for (const TEntJwcLayerGroup& g : d.EntLgrp) {
    if (d.Enthd.scaleF) {
      out.Put<float>(g.scale);
      continue;
    }
    std::uint16_t scale = 0;
    if (!RoundToUInt16(g.scale, scale)) return false;
    out.Put<std::uint16_t>(scale);
  }
  for (const TEntJwcLayerGroup& g : d.EntLgrp) out.Put<std::uint8_t>(g.srchF);
  for (const TEntJwcLayer& l : d.EntLay) out.Put<std::uint8_t>(l.srchF);
  for (const TEntJwcLayerGroup& g : d.EntLgrp) out.Put<std::uint8_t>(g.dispF);
  for (const TEntJwcLayer& l : d.EntLay) out.Put<std::uint8_t>(l.dispF);
  for (const TEntJwcLayerGroup& g : d.EntLgrp) out.Put<std::uint8_t>(g.w_lay);
  return true;
}

}  // namespace

bool TJwcData::FileOutBytes(ByteString& out) {
  out.clear();
  TEntJwcHeader& h = Enthd;
  // Readers derive the unit from the paper and the drawing width; writing
  // with any other would move every element.
  h.dataUnit = JwcDataUnit(h);
  const double unit = h.dataUnit;

  // String pool layout. The pool's segment is that of its start; every text
  // offset and the pool's end must fit a 16-bit offset within it, or the
  // file would read back with the wrong strings.
  if (h.sBufAdr1 < 0 || h.sBufAdr1 / 16 > kMaxWord) return false;
  const auto segment = static_cast<std::uint32_t>(h.sBufAdr1 / 16);
  const JwcPoolOut pool = BuildJwcPool(EntMoji);
  const std::int64_t end = std::int64_t{h.sBufAdr1} + static_cast<std::int64_t>(pool.bytes.size());
  if (end - std::int64_t{segment} * 16 > kMaxWord) return false;
  h.sBufAdr2 = static_cast<std::int32_t>(end);

  ByteString bytes;
  ByteWriter w(bytes);
  if (!PutHeader(w, *this, segment) || !PutTables(w, *this)) return false;
  for (const TEntJwcLine& e : EntLine) PutJwcLine(w, e, unit);
  for (const TEntJwcArc2& e : EntArc) {
    if (!PutJwcArc(w, e, unit)) return false;
  }
  const std::uint32_t first = static_cast<std::uint32_t>(h.sBufAdr1) - segment * 16;
  for (std::size_t i = 0; i < EntMoji.size(); ++i) {
    PutJwcMoji(w, EntMoji[i], unit, static_cast<std::uint16_t>(first + pool.starts[i]),
               static_cast<std::uint16_t>(segment));
  }
  w.PutBytes(pool.bytes);
  for (const TEntJwcTen& e : EntTen) PutJwcTen(w, e, unit);
  for (TEntJwcLayer& l : EntLay) {
    l.name = StrRemoveCtrl(l.name);
    w.PutBytes(StrToSjisField(l.name, kJwcLayerNameSize));
  }
  for (TEntJwcLayerGroup& g : EntLgrp) {
    g.name = StrRemoveCtrl(g.name);
    w.PutBytes(StrToSjisField(g.name, kJwcGroupNameSize));
  }
  out = std::move(bytes);
  return true;
}

bool TJwcData::FileOut(std::u16string_view FName) {
  ByteString bytes;
  return FileOutBytes(bytes) && WriteFileAtomic(ToFsPath(FName), bytes);
}
