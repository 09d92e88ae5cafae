// JWK reader: two header blocks, then lines, arcs, points, texts and the
// string pool, coordinates as stored.
#include <algorithm>
#include <string_view>

#include "formats/jwc/jwc_element_codec.h"
#include "formats/jwc/jwc_file_io.h"
#include "formats/jwc/jwc_header_fields.h"
#include "formats/jwc/jwc_header_text.h"
#include "formats/jwc/jwc_list_reader.h"
#include "formats/jwc/jwc_string_pool.h"
#include "formats/jwc/jwk_data.h"
#include "foundation/paths.h"

namespace {

// Only the first 20 characters are checked; the default identifier written by DataDefaultSet
// begins with them.
constexpr std::u16string_view kJwkSignature = u"jw_cad(c)sym........";
// Scales this close to 0 stand for 1.
constexpr float kMinScale = 1e-14f;

// Two fixed-size blocks: the title texts, then the value texts assigned to the header fields in
// the visitor's order, which is the order the writer uses.
bool ReadHeader(ByteReader& in, TEntJwkHeader& h) {
  std::span<const std::uint8_t> b;
  if (!in.Take(kJwcBlockSize, b)) return false;
  JwcTitle title = ReadTitleBlock(b);
  h.jwID = std::move(title.jwID);
  h.comment1 = std::move(title.comment1);
  h.comment2 = std::move(title.comment2);

  if (!in.Take(kJwcBlockSize, b)) return false;
  const std::vector<std::u16string> v = SplitValueBlock(b, kJwkBlock2Values);
  std::size_t i = 0;
  VisitJwkBlock2(h, [&](auto& field) { AssignHeaderValue(field, v[i++]); });
  // Zero, negative and tiny scales become 1, so extents never divide by them.
  if (h.scale <= kMinScale) h.scale = 1.0f;
  return true;
}

// Lists are read in the file's order with the header's counts, all sharing one preview budget; a
// unit of 1 keeps coordinates as stored.
bool ReadBody(ByteReader& in, TJwkData& d, JwcPreviewBudget budget) {
  const TEntJwkHeader& h = d.Enthd;
  if (!ReadJwcList(in, h.lineCount, kJwcLineSize, budget, d.EntLine,
                   [](auto rec) { return DecodeJwcLine(rec, 1); }) ||
      !ReadJwcList(in, h.arcCount, kJwcArcSize, budget, d.EntArc, [](auto rec) { return DecodeJwcArc(rec, 1); }) ||
      !ReadJwcList(in, h.tenCount, kJwcTenSize, budget, d.EntTen, [](auto rec) { return DecodeJwcTen(rec, 1); }) ||
      !ReadJwcList(in, h.mojiCount, kJwcMojiSize, budget, d.EntMoji,
                   [](auto rec) { return DecodeJwcMoji(rec, 1, false); }))
    return false;
  // A preview that stopped inside the lists cannot find the pool.
  if (!budget.Open() || h.strSpace <= 0) return true;
  std::span<const std::uint8_t> pool;
  // A file that ends inside the pool fails here, after all elements were read.
  if (!in.Take(static_cast<std::size_t>(h.strSpace), pool)) return false;
  // Each text is looked up by its position in the pool.
  for (TEntJwcMoji2& m : d.EntMoji) m.s = PoolString(pool, m.p);
  return true;
}

}  // namespace

bool TJwkData::FileCheckBytes(std::span<const std::uint8_t> data) {
  // Data shorter than the signature decodes to fewer characters and cannot match.
  return SjisToStr(data.first(std::min(data.size(), kJwkSignature.size()))) == kJwkSignature;
}

bool TJwkData::FileCheck(std::u16string_view FName) {
  return FileCheckBytes(ReadFileHead(ToFsPath(FName), kJwkSignature.size()));
}

// Defaults come first, so a header that fails part way still has the default fields it did not
// reach.
bool TJwkData::FileHeaderInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  DataDefaultSet();
  ByteReader in(data);
  const bool ok = ReadHeader(in, Enthd);
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwkData::FileInBytes(std::span<const std::uint8_t> data) {
  DataInit();
  DataDefaultSet();
  ByteReader in(data);
  // The body is read only after the whole header was read.
  const bool ok = ReadHeader(in, Enthd) && ReadBody(in, *this, JwcPreviewBudget::Unlimited());
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwkData::FilePrevInBytes(std::span<const std::uint8_t> data, int ZMaxN) {
  DataInit();
  ByteReader in(data);
  // A preview starts from an emptied document, without defaults, and its budget caps how many
  // elements are decoded.
  const bool ok = ReadHeader(in, Enthd) && ReadBody(in, *this, JwcPreviewBudget(ZMaxN));
  ReadStoppedAt = ReadStop(in, ok);
  return ok;
}

bool TJwkData::FileHeaderIn(std::u16string_view FName) {
  // Only the two header blocks are read from the file.
  return FileHeaderInBytes(ReadFileHead(ToFsPath(FName), 2 * kJwcBlockSize));
}

bool TJwkData::FileIn(std::u16string_view FName) {
  FileBytes bytes;
  // On failure the document is left in the same state as an empty read with defaults.
  if (!JwcOpenFile(FName, bytes)) {
    DataInit();
    DataDefaultSet();
    ReadStoppedAt = 0;
    return false;
  }
  return FileInBytes(bytes.bytes());
}

bool TJwkData::FilePrevIn(std::u16string_view FName, int ZMaxN) {
  FileBytes bytes;
  // As in FileIn, but without defaults, to match FilePrevInBytes.
  if (!JwcOpenFile(FName, bytes)) {
    DataInit();
    ReadStoppedAt = 0;
    return false;
  }
  return FilePrevInBytes(bytes.bytes(), ZMaxN);
}
