// Reads a JWS figure from arbitrary bytes: it must never crash, hang or
// exhaust memory. What was read must write out into a file that reads back.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "formats/jww/jws_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TJwsData d;
  d.FilePrevInBytes(bytes, 40);
  const bool read = d.FileInBytes(bytes);
  // A failed read says where it stopped, within the bytes; a whole read does not.
  if (read == d.ReadStoppedAt.has_value() || d.ReadStoppedAt.value_or(0) > size) std::abort();
  if (!read) return 0;
  d.GetMinMaxZahyo();
  std::vector<std::uint8_t> out;
  d.FileOutBytes(d.Enthd.jwVer, out);
  TJwsData back;
  if (!back.FileInBytes(out)) std::abort();
  return 0;
}
