#include "formats/jwc/jwc_string_pool.h"

#include "foundation/sjis.h"
#include "foundation/strings.h"

std::u16string PoolString(std::span<const std::uint8_t> pool, std::int64_t pos) {
  if (pos < 0 || pos >= static_cast<std::int64_t>(pool.size())) return {};
  const auto rest = pool.subspan(static_cast<std::size_t>(pos));
  return StrRemoveCtrl(SjisToStr(rest.first(static_cast<std::size_t>(ByteStrLen(rest)))));
}

std::u16string CleanPoolText(std::u16string_view text) {
  static constexpr std::u16string_view kTempImage = u"^@BM%temp%";
  std::u16string s = StrRemoveCtrl(text);
  if (s.starts_with(kTempImage)) s.erase(4, kTempImage.size() - 4);
  return s;
}
