/*
 * Reads texts out of a string pool by position and builds the pool the writers store. BuildJwcPool
 * cleans each text in place and records where its zero-ended Shift-JIS bytes start.
 */
#include "formats/jwc/jwc_string_pool.h"

#include "foundation/image_ref.h"
#include "foundation/strings.h"

std::u16string PoolString(std::span<const std::uint8_t> pool, std::int64_t pos) {
  if (pos < 0 || pos >= static_cast<std::int64_t>(pool.size())) return {};
  const auto rest = pool.subspan(static_cast<std::size_t>(pos));
  return StrRemoveCtrl(SjisToStr(rest.first(static_cast<std::size_t>(ByteStrLen(rest)))));
}

std::u16string CleanPoolText(std::u16string_view text) {
  std::u16string s = StrRemoveCtrl(text);
  // This keeps the image-reference prefix and erases the characters that follow it up to the end
  // of the temporary-folder prefix.
  if (s.starts_with(kImageTempPrefix)) s.erase(kImageRefPrefix.size(), kImageTempPrefix.size() - kImageRefPrefix.size());
  return s;
}

JwcPoolOut BuildJwcPool(std::vector<TEntJwcMoji2>& texts) {
  JwcPoolOut pool;
  pool.starts.reserve(texts.size());
  for (TEntJwcMoji2& m : texts) {
    m.s = CleanPoolText(m.s);
    // Each start is taken before the bytes are appended. Texts "AB" and "" give starts 0 and 3,
    // since the empty text is a lone zero byte.
    pool.starts.push_back(static_cast<std::uint32_t>(pool.bytes.size()));
    const ByteString s = StrToSjis(m.s);
    pool.bytes.insert(pool.bytes.end(), s.begin(), s.end());
    pool.bytes.push_back(0);
  }
  return pool;
}
