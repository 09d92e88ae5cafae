// JWK writer: the file is built in memory in the reader's order and replaces
// the target only when complete.
#include "formats/jwc/jwc_element_codec.h"
#include "formats/jwc/jwc_file_io.h"
#include "formats/jwc/jwc_header_fields.h"
#include "formats/jwc/jwc_header_text.h"
#include "formats/jwc/jwc_string_pool.h"
#include "formats/jwc/jwk_data.h"
#include "foundation/paths.h"

namespace {

// The readers take a text's pool position from a 16-bit field.
constexpr std::int64_t kMaxPoolPosition = 0xFFFF;

}  // namespace

bool TJwkData::FileOutBytes(ByteString& out) {
  out.clear();
  const JwcPoolOut pool = BuildJwcPool(EntMoji);
  if (!pool.starts.empty() && pool.starts.back() > kMaxPoolPosition) return false;
  Enthd.strSpace = static_cast<std::int32_t>(pool.bytes.size());

  ByteString bytes;
  ByteWriter w(bytes);
  PutTitleBlock(w, {Enthd.jwID, Enthd.comment1, Enthd.comment2});
  // The counts written are those of the lists, not the header's.
  TEntJwkHeader counted = Enthd;
  counted.lineCount = lineN();
  counted.arcCount = arcN();
  counted.tenCount = tenN();
  counted.mojiCount = mojiN();
  std::vector<std::u16string> block2;
  VisitJwkBlock2(counted, [&](const auto& field) { block2.push_back(HeaderValueText(field)); });
  if (!PutValueBlock(w, block2)) return false;

  for (const TEntJwcLine& e : EntLine) PutJwcLine(w, e, 1);
  for (const TEntJwcArc2& e : EntArc) {
    if (!PutJwcArc(w, e, 1)) return false;
  }
  for (const TEntJwcTen& e : EntTen) PutJwcTen(w, e, 1);
  for (std::size_t i = 0; i < EntMoji.size(); ++i) {
    const std::uint32_t pos = pool.starts[i];
    PutJwcMoji(w, EntMoji[i], 1, static_cast<std::uint16_t>(pos & 0xFFFF), static_cast<std::uint16_t>(pos >> 16));
  }
  w.PutBytes(pool.bytes);
  out = std::move(bytes);
  return true;
}

bool TJwkData::FileOut(std::u16string_view FName) {
  ByteString bytes;
  return FileOutBytes(bytes) && WriteFileAtomic(ToFsPath(FName), bytes);
}
