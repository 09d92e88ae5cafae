#include "cli/terminal_text.h"

#include "foundation/strings.h"

namespace {

// C0 controls, DEL and the C1 controls that some terminals act on too.
constexpr bool IsTerminalControl(char16_t c) {
  return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

}  // namespace

std::string TerminalText(std::u16string_view line, bool escape) {
  if (!escape) return ToUtf8(line);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!IsTerminalControl(line[i])) continue;
    out += ToUtf8(line.substr(start, i - start));
    out += {'\\', 'x', kHex[line[i] >> 4], kHex[line[i] & 0xF]};
    start = i + 1;
  }
  return out + ToUtf8(line.substr(start));
}
