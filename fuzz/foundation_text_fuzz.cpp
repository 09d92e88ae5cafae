// Text helpers on arbitrary input: CP932 bytes, and the same bytes read as
// UTF-16 code units (texts from damaged files reach every helper).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/image_ref.h"
#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "foundation/strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);

  const std::u16string decoded = SjisToStr(bytes);
  if (decoded.find(u'\0') != std::u16string::npos) __builtin_trap();
  // Text decoded without a replacement character is representable, so it
  // must come back unchanged.
  if (decoded.find(u'\uFFFD') == std::u16string::npos && SjisToStr(StrToSjis(decoded)) != decoded) __builtin_trap();

  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  const int n = size > 0 ? data[0] % 40 : 0;
  if (StrToSjisField(text, n).size() != static_cast<std::size_t>(n)) __builtin_trap();
  StrRemoveLineMarks(text);
  StrRemoveSpaces(text);
  ToFullWidth(text);
  StrUpper(text);
  FromUtf8(ToUtf8(text));
  SjisTextWidth(text, 3, 1);
  TextLengthHW(3, 1, text);
  StrToFloatDef0(text);
  StrToIntDef0(text);
  TImageRef ref;
  ParseImageRef(u"^@BM" + text, ref);
  std::vector<std::u16string> parts;
  if (PathSplit(text, parts, n) > n) __builtin_trap();
  FileExtLower(text);
  ChangeExtSafe(text, u".bak");
  ExtractDir(text);
  return 0;
}
