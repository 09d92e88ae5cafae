// Reads arbitrary bytes as a JWK figure in every way the viewer does, then
// writes what was read: whatever the writer accepts must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/jwc/jwc_summary.h"
#include "formats/jwc/jwk_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TJwkData::FileCheckBytes(bytes);
  TJwkData d;
  d.FileHeaderInBytes(bytes);
  d.FilePrevInBytes(bytes, static_cast<int>(size % 64) - 1);
  const bool read = d.FileInBytes(bytes);
  // A failed read says where it stopped, within the bytes; a whole read does not.
  if (read == d.ReadStoppedAt.has_value() || d.ReadStoppedAt.value_or(0) > size) std::abort();
  d.GetMinMaxZahyo();
  Memo1jwk(d, d.MaxWx - d.MinWx, d.MaxWy - d.MinWy);

  ByteString out;
  if (d.FileOutBytes(out)) {
    TJwkData r;
    if (!r.FileInBytes(out) || r.lineN() != d.lineN() || r.arcN() != d.arcN() || r.tenN() != d.tenN() ||
        r.mojiN() != d.mojiN())
      std::abort();
  }
  return 0;
}
