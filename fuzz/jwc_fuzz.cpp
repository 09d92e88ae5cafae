// Reads arbitrary bytes as a JWC drawing in every way the viewer does, then
// writes what was read: whatever the writer accepts must read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwc_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TJwcData::FileCheckBytes(bytes);
  TJwcData d;
  d.FileHeaderInBytes(bytes);
  d.FilePrevInBytes(bytes, static_cast<int>(size % 64) - 1);
  const bool read = d.FileInBytes(bytes);
  // A failed read says where it stopped, within the bytes; a whole read does not.
  if (read == d.ReadStoppedAt.has_value() || d.ReadStoppedAt.value_or(0) > size) std::abort();
  d.GetMinMaxZahyo();
  double w = 0;
  double h = 0;
  d.GetPaperSize(w, h);
  Memo1jwc(d, w, h);

  ByteString out;
  if (d.FileOutBytes(out)) {
    TJwcData r;
    if (!r.FileInBytes(out) || r.lineN() != d.lineN() || r.arcN() != d.arcN() || r.mojiN() != d.mojiN() ||
        r.tenN() != d.tenN())
      std::abort();
  }
  return 0;
}
