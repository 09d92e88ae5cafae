/*
 * Cleans, cuts, measures and re-encodes UTF-16 texts one code unit at a time. The three simple
 * cleaners share KeepUnits. StrUpper and StrLower share MapCase and one process-wide C.UTF-8
 * locale. ToFullWidth reads the kana tables below. ToUtf8 and FromUtf8 are built from the
 * single-step coders NextUtf16 with AppendUtf8 and NextUtf8 with AppendUtf16, and anything they
 * cannot decode becomes U+FFFD.
 */
#include "foundation/strings.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>

namespace {

// Copies, in order, the units that keep accepts; the result is never longer than text. The
// cleaners below reject only units under U+0020, ASCII quotes and the two spaces, so surrogate
// pairs pass whole.
template <typename Keep>
std::u16string KeepUnits(std::u16string_view text, Keep keep) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (keep(c)) out.push_back(c);
  }
  return out;
}

// Covers both the high (D800..DBFF) and the low (DC00..DFFF) halves.
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Case mapping must not change with the user's locale: block names and file
// extensions are compared through it. The C.UTF-8 object carries Unicode's
// simple case mapping; it is created once and kept for the whole run.
locale_t CaseLocale() {
  // A function-local static is initialised once, even across threads. If newlocale fails it yields
  // a null locale, and MapCase then maps ASCII only.
  static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return loc;
}

// Maps each code unit on its own, so the result always has the input's length. ASCII goes through
// map_ascii whatever the locale, and BMP units through the locale. Surrogates, and so every
// character beyond the BMP, are left unchanged.
template <typename MapWide, typename MapAscii>
std::u16string MapCase(std::u16string_view text, MapWide map_wide, MapAscii map_ascii) {
  const locale_t loc = CaseLocale();
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c < 0x80) {
      c = map_ascii(c);
    } else if (loc != nullptr && !IsSurrogate(c)) {
      const wint_t m = map_wide(static_cast<wint_t>(c), loc);
      // A mapping that leaves the BMP or lands on a surrogate cannot fit one unit, so the original
      // is kept.
      if (m <= 0xFFFF && !IsSurrogate(static_cast<char16_t>(m))) c = static_cast<char16_t>(m);
    }
  }
  return out;
}

// Voiced and semi-voiced half-width pairs and the full-width character each
// pair becomes; compared pair by pair.
constexpr std::u16string_view kHalfPairs =
    u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view kFullOfPairs = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// Two half-width units per full-width character keep the indexes 2p and 2p+1 in ToFullWidth inside
// the table.
static_assert(kHalfPairs.size() == 2 * kFullOfPairs.size());

// Full-width forms of U+FF61..U+FF9F by position. The handakuten becomes the
// degree sign, as Jw_cad shows it.
constexpr std::u16string_view kFullKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛°";
// 0xFF9F - 0xFF61 + 1 = 63 entries, so c - 0xFF61 indexes this table directly.
static_assert(kFullKana.size() == 0xFF9F - 0xFF61 + 1);

}  // namespace

std::u16string StrRemoveCtrl(std::u16string_view text) {
  return KeepUnits(text, [](char16_t c) { return !IsCtrlChar(c); });
}

std::u16string StrRemoveSpaces(std::u16string_view text) {
  return KeepUnits(text, [](char16_t c) { return !IsCtrlChar(c) && c != u' ' && c != u'\u3000'; });
}

std::u16string StrRemoveQuotes(std::u16string_view text) {
  return KeepUnits(text, [](char16_t c) { return !IsCtrlChar(c) && c != u'\'' && c != u'"'; });
}

// Drops control characters and the two-unit marks "^m" and backslash-n, each skipped whole. For
// example, u"a^mb" gives u"ab". Uppercase "^M" stays, and so does a final '^' or backslash with
// nothing after it.
std::u16string StrRemoveLineMarks(std::u16string_view text) {
  if (text.empty()) return {};
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsCtrlChar(c)) continue;
    if (i + 1 < text.size() && ((c == u'^' && text[i + 1] == u'm') || (c == u'\\' && text[i + 1] == u'n'))) {
      ++i;
      continue;
    }
    out.push_back(c);
  }
  // A text that had units but lost them all comes back as one space, while an empty text comes
  // back empty.
  if (out.empty()) out.push_back(u' ');
  return out;
}

int StrIndexOf(std::u16string_view pattern, std::u16string_view text) {
  // find would report an empty pattern at position 0; here it counts as absent.
  if (pattern.empty()) return -1;
  const size_t pos = text.find(pattern);
  return pos == std::u16string_view::npos ? -1 : static_cast<int>(pos);
}

// A negative a counts as 0, and an a at or past the end gives an empty text. For example,
// StrTail(u"abc", 1) gives u"bc".
std::u16string StrTail(std::u16string_view text, int a) {
  const size_t start = static_cast<size_t>(std::max(a, 0));
  if (start >= text.size()) return {};
  return std::u16string(text.substr(start));
}

// n counts units from a, and substr clips it at the end. For example, StrMid(u"abcdef", 4, 5)
// gives u"ef".
std::u16string StrMid(std::u16string_view text, int a, int n) {
  const size_t start = static_cast<size_t>(std::max(a, 0));
  if (start >= text.size() || n <= 0) return {};
  return std::u16string(text.substr(start, static_cast<size_t>(n)));
}

std::u16string StrUpper(std::u16string_view text) {
  return MapCase(
      text, [](wint_t c, locale_t loc) { return towupper_l(c, loc); },
      [](char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c; });
}

std::u16string StrLower(std::u16string_view text) {
  return MapCase(
      text, [](wint_t c, locale_t loc) { return towlower_l(c, loc); },
      [](char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c; });
}

// Each non-control unit adds w, or w/2 if half-width. Each gap adds g, or g/2 when the unit before
// it is half-width; no gap follows the last unit. For example, w=3, g=1 and u"aあ" give 1.5 + 0.5 +
// 3 = 5.
double TextLengthHW(double w, double g, std::u16string_view text) {
  double len = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) len += IsHalfWidthChar(text[i - 1]) ? g / 2 : g;
    if (!IsCtrlChar(text[i])) len += IsHalfWidthChar(text[i]) ? w / 2 : w;
  }
  return len;
}

double TextLengthFixed(double w, double g, std::u16string_view text) {
  // Counts code units, each w wide with g between them. For example, u"abc" with w=3 and g=1 gives
  // 9 + 2 = 11.
  const double c = static_cast<double>(text.size());
  return c * w + (c - 1) * g;
}

// Voiced and semi-voiced half-width pairs are joined first, so u"ｶﾞ" becomes u"ガ". Each other unit
// is then mapped alone.
std::u16string ToFullWidth(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A pair needs a following unit; a voiced mark at the very end falls through to kFullKana.
    if (i + 1 < text.size()) {
      bool paired = false;
      for (size_t p = 0; p < kFullOfPairs.size(); ++p) {
        if (kHalfPairs[2 * p] == c && kHalfPairs[2 * p + 1] == text[i + 1]) {
          out.push_back(kFullOfPairs[p]);
          ++i;
          paired = true;
          break;
        }
      }
      if (paired) continue;
    }
    // The quote, backslash and space tests must come before the 0x21..0x7E shift, since that range
    // contains them; otherwise '"' would become U+FF02.
    if (c == u'"') {
      out.push_back(u'\u201D');
    } else if (c == u'\'') {
      out.push_back(u'\u2019');
    } else if (c == u'\\') {
      out.push_back(u'\uFFE5');
    } else if (c == u' ') {
      out.push_back(u'\u3000');
    } else if (c >= 0x21 && c <= 0x7E) {
      // 0xFEE0 moves printable ASCII onto the full-width forms U+FF01..U+FF5E; for example, 'A'
      // (0x41) becomes U+FF21.
      out.push_back(static_cast<char16_t>(c + 0xFEE0));
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      out.push_back(kFullKana[c - 0xFF61]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Chooses 1 to 4 bytes by range and encodes the value as given; ToUtf8 replaces surrogates before
// calling. For example, U+00E9 gives C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// For example, U+1F600 gives 0xF600 after subtracting 0x10000, so D800+0x3D = D83D and DC00+0x200
// = DE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

char32_t NextUtf16(std::u16string_view text, size_t& i) {
  // The caller must ensure i < text.size().
  const char16_t c = text[i++];
  // Joins a high unit only with a following low one. A lone half of either kind is returned as a
  // single unit.
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return c;
}

bool NextUtf8(std::string_view text, size_t& i, char32_t& cp) {
  // The caller must ensure i < text.size().
  const auto b0 = static_cast<std::uint8_t>(text[i]);
  if (b0 < 0x80) {
    cp = b0;
    ++i;
    return true;
  }
  // Sequence length and the smallest code point it may carry, so that
  // overlong forms are rejected.
  size_t len = 0;
  char32_t min = 0;
  cp = 0;
  // C0 and C1 could only begin overlong two-byte forms. They and 80..BF and F5..FF leave len 0:
  // one byte is consumed and the result is false.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  }
  size_t k = 1;
  // Stops at the first byte that is not a continuation byte. For example, E3 81 41 consumes E3 81
  // as one invalid sequence, and 41 is then read as 'A'.
  while (len != 0 && k < len && i + k < text.size() && (static_cast<std::uint8_t>(text[i + k]) & 0xC0) == 0x80) {
    cp = cp << 6 | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    ++k;
  }
  i += k;
  // Rejects E0 80 80 (decodes to 0, below 0x800), F4 90 80 80 (0x110000) and ED A0 80 (0xD800, a
  // surrogate).
  return len != 0 && k == len && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = NextUtf16(text, i);
    // Only a lone surrogate can fall in this range here; it is written as EF BF BD.
    AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    // Each invalid sequence, however many bytes long, becomes one U+FFFD.
    AppendUtf16(out, NextUtf8(text, i, cp) ? cp : 0xFFFD);
  }
  return out;
}
