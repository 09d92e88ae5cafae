// JWC reader: four text header blocks, the fixed tables, the element lists,
// the string pool, the points and the names, in that order.
#include <algorithm>
#include <string_view>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_element_codec.h"
#include "formats/jwc/jwc_file_io.h"
#include "formats/jwc/jwc_header_fields.h"
#include "formats/jwc/jwc_header_text.h"
#include "formats/jwc/jwc_list_reader.h"
#include "formats/jwc/jwc_string_pool.h"
#include "formats/jwc/jwc_values.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// The file check compares exactly these 20 characters at the start of the file.
constexpr std::u16string_view kJwcSignature = u"jw_cad(c)data.......";
// Character 23 of the signature: "f" marks Single layer-group scales.
constexpr std::size_t kScaleFlagIndex = 22;

bool ReadHeader(ByteReader& in, TEntJwcHeader& h) {
  std::span<const std::uint8_t> b;
  if (!in.Take(kJwcBlockSize, b)) return false;
  JwcTitle title = ReadTitleBlock(b);
  h.jwID = std::move(title.jwID);
  h.comment1 = std::move(title.comment1);
  h.comment2 = std::move(title.comment2);
  // A jwID shorter than 23 characters means 16-bit integer scales.
  h.scaleF = h.jwID.size() > kScaleFlagIndex && h.jwID[kScaleFlagIndex] == u'f';

  if (!in.Take(kJwcBlockSize, b)) return false;
  std::vector<std::u16string> v = SplitValueBlock(b, kJwcBlock2Values);
  std::size_t i = 0;
  // SplitValueBlock always returns kJwcBlock2Values entries, so i cannot run past v as long as the
  // visitor's field count matches.
  VisitJwcBlock2(h, [&](auto& field) { AssignHeaderValue(field, v[i++]); });
  if (h.drawWidth == 0) h.drawWidth = kJwcDefaultDrawWidth;
  // The table holds no more virtual points than that.
  h.vtenCount = std::clamp(h.vtenCount, 0, kJwcVtenMax);
  // dataUnit depends on drawWidth, so it is computed only after the zero width has been replaced
  // by the default.
  h.dataUnit = JwcDataUnit(h);

  if (!in.Take(kJwcBlockSize, b)) return false;
  v = SplitValueBlock(b, kJwcBlock3Values);
  i = 0;
  VisitJwcBlock3(h, [&](auto& field) { AssignHeaderValue(field, v[i++]); });

  if (!in.Take(kJwcBlockSize, b)) return false;
  v = SplitValueBlock(b, kJwcBlock4Values);
  // Values 0 and 1 of block 4 are segment:offset texts, not decimals, so the visitor starts at
  // index 2.
  h.sBufAdr1 = ParseSegOfs(v[0]);
  h.sBufAdr2 = ParseSegOfs(v[1]);
  i = 2;
  VisitJwcBlock4Rest(h, [&](auto& field) { AssignHeaderValue(field, v[i++]); });
  return true;
}

// Virtual points, text types, layer-group scales and the layer flags.
bool ReadTables(ByteReader& in, TJwcData& d) {
  // This unit turns virtual-point coordinates from file units into millimetres, as for the
  // elements.
  const double unit = d.Enthd.dataUnit;
  const std::size_t nv = d.EntVten.size();
  std::span<const std::uint8_t> b;
  // The table holds nine bytes per point, stored as columns: all x Singles, then all y Singles,
  // then all layer bytes. With nv 2, the x values are at 0 and 4, the y values at 8 and 12, and
  // the layers at 16 and 17.
  if (!in.Take(nv * 9, b)) return false;
  for (std::size_t k = 0; k < nv; ++k) {
    d.EntVten[k].x = ToSingle(LoadLE<float>(b, 4 * k) * unit);
    d.EntVten[k].y = ToSingle(LoadLE<float>(b, 4 * (nv + k)) * unit);
    d.EntVten[k].lay = LoadLE<std::uint8_t>(b, 8 * nv + k);
  }

  // Text types 0 to 10 as four columns of 16-bit words.
  constexpr std::size_t kTypes = kJwcStoredTextTypes;
  // This is 11 types × 4 words × 2 bytes = 88 bytes, with pen numbers first, then widths, heights
  // and distances.
  if (!in.Take(kTypes * 8, b)) return false;
  for (std::size_t k = 0; k < kTypes; ++k) {
    d.EntMjtp[k] = {LoadLE<std::uint16_t>(b, 2 * k), LoadLE<std::uint16_t>(b, 2 * (kTypes + k)), LoadLE<std::uint16_t>(b, 2 * (2 * kTypes + k)),
                    LoadLE<std::uint16_t>(b, 2 * (3 * kTypes + k))};
  }

  const std::size_t ng = d.EntLgrp.size();
  const std::size_t nl = d.EntLay.size();
  // scaleF, taken from the signature, decides whether each group scale takes 4 bytes as a Single
  // or 2 bytes as an integer.
  if (!in.Take(ng * (d.Enthd.scaleF ? 4 : 2), b)) return false;
  for (std::size_t g = 0; g < ng; ++g) d.EntLgrp[g].scale = d.Enthd.scaleF ? LoadLE<float>(b, 4 * g) : LoadLE<std::uint16_t>(b, 2 * g);

  // The five flag columns run in this order: group editable, layer editable, group displayed,
  // layer displayed, group write layer.
  if (!in.Take(3 * ng + 2 * nl, b)) return false;
  for (std::size_t g = 0; g < ng; ++g) {
    d.EntLgrp[g].srchF = LoadLE<std::uint8_t>(b, g);
    d.EntLgrp[g].dispF = LoadLE<std::uint8_t>(b, ng + nl + g);
    d.EntLgrp[g].w_lay = LoadLE<std::uint8_t>(b, 2 * ng + 2 * nl + g);
  }
  for (std::size_t l = 0; l < nl; ++l) {
    d.EntLay[l].srchF = LoadLE<std::uint8_t>(b, ng + l);
    d.EntLay[l].dispF = LoadLE<std::uint8_t>(b, 2 * ng + nl + l);
  }
  return true;
}

bool ReadPool(ByteReader& in, TJwcData& d) {
  // The difference is taken in 64 bits so that extreme addresses cannot overflow. A size of zero
  // or less means there is no pool, and every text keeps its empty string.
  const std::int64_t size = std::int64_t{d.Enthd.sBufAdr2} - d.Enthd.sBufAdr1;
  if (size <= 0) return true;
  std::span<const std::uint8_t> pool;
  if (!in.Take(static_cast<std::size_t>(size), pool)) return false;
  // The text list has already been read, so each record's address can be turned into an offset
  // within the pool. An offset outside the pool gives an empty string.
  for (TEntJwcMoji2& m : d.EntMoji) m.s = PoolString(pool, std::int64_t{m.p} - d.Enthd.sBufAdr1);
  return true;
}

// Layer names take 8 bytes each and group names 16, with control characters stripped.
bool ReadNames(ByteReader& in, TJwcData& d) {
  std::span<const std::uint8_t> b;
  if (!in.Take(d.EntLay.size() * kJwcLayerNameSize, b)) return false;
  for (std::size_t l = 0; l < d.EntLay.size(); ++l)
    d.EntLay[l].name = StrRemoveCtrl(SjisToStr(b.subspan(l * kJwcLayerNameSize, kJwcLayerNameSize)));
  if (!in.Take(d.EntLgrp.size() * kJwcGroupNameSize, b)) return false;
  for (std::size_t g = 0; g < d.EntLgrp.size(); ++g)
    d.EntLgrp[g].name = StrRemoveCtrl(SjisToStr(b.subspan(g * kJwcGroupNameSize, kJwcGroupNameSize)));
  return true;
}

// Steps follow file order: tables, lines, arcs, texts, pool, points, names. The single budget
// counts across all element lists, so a preview limit applies to their total.
bool ReadBody(ByteReader& in, TJwcData& d, JwcPreviewBudget budget) {
  const TEntJwcHeader& h = d.Enthd;
  const double unit = h.dataUnit;
  if (!ReadTables(in, d)) return false;
  if (!ReadJwcList(in, h.lineCount, kJwcLineSize, budget, d.EntLine,
                   [unit](auto rec) { return DecodeJwcLine(rec, unit); }) ||
      !ReadJwcList(in, h.arcCount, kJwcArcSize, budget, d.EntArc,
                   [unit](auto rec) { return DecodeJwcArc(rec, unit); }) ||
      !ReadJwcList(in, h.mojiCount, kJwcMojiSize, budget, d.EntMoji,
                   [unit](auto rec) { return DecodeJwcMoji(rec, unit, true); }))
    return false;
  // A preview that stopped inside the lists cannot find what follows them.
  if (!budget.Open()) return true;
  // The pool lies between the text list and the point list in the file, so it must be read in this
  // position.
  if (!ReadPool(in, d) ||
      !ReadJwcList(in, h.tenCount, kJwcTenSize, budget, d.EntTen, [unit](auto rec) { return DecodeJwcTen(rec, unit); }))
    return false;
  if (!budget.Open()) return true;
  return ReadNames(in, d);
}

}  // namespace

// Data shorter than the signature decodes to a shorter string and fails the comparison.
bool TJwcData::FileCheckBytes(std::span<const std::uint8_t> data) {
  return SjisToStr(data.first(std::min(data.size(), kJwcSignature.size()))) == kJwcSignature;
}

bool TJwcData::FileCheck(std::u16string_view FName) {
  return FileCheckBytes(ReadFileHead(ToFsPath(FName), kJwcSignature.size()));
}

bool TJwcData::FileHeaderInBytes(std::span<const std::uint8_t> data) {
  // Clearing first keeps nothing from an earlier read in a document whose read fails partway.
  DataInit();
  ByteReader in(data);
  const bool ok = ReadHeader(in, Enthd);
  // ReadStoppedAt records where reading stopped, whether or not it succeeded.
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwcData::FileInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  ByteReader in(data);
  // When the header fails, the body is not read at all.
  const bool ok = ReadHeader(in, Enthd) && ReadBody(in, *this, JwcPreviewBudget::Unlimited());
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwcData::FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) {
  DataInit();
  ByteReader in(data);
  // The budget lets its counter reach the limit before refusing, so ZMaxN 100 admits up to 101
  // elements in total.
  const bool ok = ReadHeader(in, Enthd) && ReadBody(in, *this, JwcPreviewBudget(ZMaxN));
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwcData::FileHeaderIn(std::u16string_view FName) {
  // Only the first 800 bytes are fetched, which is exactly the four header blocks.
  return FileHeaderInBytes(ReadFileHead(ToFsPath(FName), 4 * kJwcBlockSize));
}

bool TJwcData::FileIn(std::u16string_view FName) {
  FileBytes bytes;
  if (!JwcOpenFile(FName, bytes)) {
    // A file that cannot be opened leaves an emptied document with ReadStoppedAt 0.
    DataInit();
    ReadStoppedAt = 0;
    return false;
  }
  return FileInBytes(bytes.bytes());
}

bool TJwcData::FilePrevIn(std::u16string_view FName, int ZMaxN) {
  FileBytes bytes;
  if (!JwcOpenFile(FName, bytes)) {
    DataInit();
    ReadStoppedAt = 0;
    return false;
  }
  return FilePrevInBytes(bytes.bytes(), ZMaxN);
}
