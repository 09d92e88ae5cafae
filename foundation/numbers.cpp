#include "foundation/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// FloatToText's precision.
constexpr int kGeneralDigits = 15;
// More decimals than this are noise for a double.
constexpr int kMaxDecimals = 18;
// Decimals that hold the exact value of every double that can round to a
// non-zero digit within kMaxDecimals (a double has at most 52 fractional bits
// above 2^-61).
constexpr int kExactDecimals = 120;

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// ASCII form of a text for the number parsers; false when it holds anything
// that cannot be part of a number. Surrounding spaces are dropped.
bool NarrowNumberText(std::u16string_view text, std::string& out) {
  const size_t b = text.find_first_not_of(u' ');
  if (b == std::u16string_view::npos) return false;
  text = text.substr(b, text.find_last_not_of(u' ') - b + 1);
  out.clear();
  for (char16_t c : text) {
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

std::u16string NonFinite(double value) {
  if (std::isnan(value)) return u"NAN";
  return value < 0 ? u"-INF" : u"INF";
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

// Fixed notation with exactly n decimals, the exact value rounded half away
// from zero (2.5 gives 3 with no decimals, as users of dimension texts
// expect). sep, when not zero, is put between groups of three integer digits.
std::u16string FormatFixed(double value, int n, char sep) {
  if (!std::isfinite(value)) return NonFinite(value);
  n = std::clamp(n, 0, kMaxDecimals);
  char buf[512];  // 309 integer digits, the point and the decimals
  const auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed, kExactDecimals);
  const std::string_view exact(buf, static_cast<size_t>(res.ptr - buf));
  const size_t point = exact.find('.');
  std::string digits = std::string(exact.substr(0, point)) + std::string(exact.substr(point + 1, static_cast<size_t>(n)));
  if (exact[point + 1 + static_cast<size_t>(n)] >= '5') IncrementDigits(digits);

  std::string int_part = digits.substr(0, digits.size() - static_cast<size_t>(n));
  const std::string frac_part = digits.substr(int_part.size());
  if (sep != 0) {
    for (int i = static_cast<int>(int_part.size()) - 3; i > 0; i -= 3) int_part.insert(static_cast<size_t>(i), 1, sep);
  }
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero) ? "-" : "";
  out += int_part;
  if (n > 0) out += "." + frac_part;
  return Widen(out);
}

}  // namespace

std::int32_t StrToIntDef0(std::u16string_view text) {
  std::string s;
  if (!NarrowNumberText(text, s)) return 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  // from_chars takes a minus sign only.
  if (*first == '+') {
    ++first;
    if (first == last || *first < '0' || *first > '9') return 0;
  }
  std::int32_t value = 0;
  const auto res = std::from_chars(first, last, value);
  return (res.ec == std::errc() && res.ptr == last) ? value : 0;
}

std::u16string IntToText(std::int32_t value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return Widen(std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

std::u16string IntToHex(std::uint32_t value, int digits) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, 16);
  std::string s(buf, static_cast<size_t>(res.ptr - buf));
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' ? static_cast<char>(c - 0x20) : c; });
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(std::min(digits, 8)) - s.size(), '0');
  return Widen(s);
}

double StrToFloatDef0(std::u16string_view text) {
  std::string s;
  if (!NarrowNumberText(text, s)) return 0;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  bool negative = false;
  if (first != last && (*first == '+' || *first == '-')) {
    negative = *first == '-';
    ++first;
  }
  // from_chars takes no plus sign; a second sign is invalid.
  if (first == last || *first == '+' || *first == '-') return 0;
  double value = 0;
  const auto res = std::from_chars(first, last, value, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != last) return 0;
  return negative ? -value : value;
}

double SingleRounded(double value) {
  if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return value;
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value));
  double out = value;
  std::from_chars(buf, res.ptr, out);
  return out;
}

std::u16string FloatToText(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return u"0";
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kGeneralDigits - 1);
  const std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = sci.find('e');
  const bool negative = sci[0] == '-';
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exp = 0;
  const std::string_view es = sci.substr(e + 1);
  std::from_chars(es.data() + (es[0] == '+' ? 1 : 0), es.data() + es.size(), exp);

  std::string out = negative ? "-" : "";
  const int ndigits = static_cast<int>(digits.size());
  // Fixed while the integer part fits the precision and the value is at
  // least 0.00001.
  if (exp < kGeneralDigits && exp >= -5) {
    if (exp < 0) {
      out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else if (exp + 1 >= ndigits) {
      out += digits + std::string(static_cast<size_t>(exp + 1 - ndigits), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exp + 1)) + "." + digits.substr(static_cast<size_t>(exp + 1));
    }
  } else {
    out += digits.substr(0, 1);
    if (ndigits > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exp);
  }
  return Widen(out);
}

std::u16string FloatToFixed(double value, int n) { return FormatFixed(value, n, 0); }

std::u16string FloatToNumber(double value, int n) { return FormatFixed(value, n, ','); }
