/*
 * Builds DXF text in memory. Every value becomes a group-code line, right-aligned to three
 * columns, followed by its value on the next line, all appended to the one string that Text
 * returns. Str, Int, Real and Hex each format one value. Point and Point3 spread a coordinate over
 * codes 10 apart, and Begin writes the type, handle and owner lines that open an object. Nothing
 * is reordered, so callers must emit codes in the order the file needs.
 */
#include "export/dxf_writer.h"

#include <charconv>
#include <cmath>

#include "foundation/strings.h"

namespace {

// Drops every byte below 0x20, so tab, CR and LF vanish. The unsigned cast lets UTF-8 bytes 0x80
// and above through.
std::string Cleaned(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x20) r += c;
  }
  return r;
}

}  // namespace

std::string DxfReal(double value) {
  // NaN and infinities become 0, so no non-numeric text reaches the file.
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0"
  char buf[32];
  // Without a format argument to_chars gives the shortest round-trip text, e.g. 0.1 gives "0.1",
  // 2.0 gives "2" and 1e20 gives "1e+20".
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, ec == std::errc() ? end : buf);
  // Readers that scan for a decimal point take "2" as an integer.
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

void TDxfWriter::Code(int code) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
  // Codes are right-aligned in three columns, as AutoCAD writes them.
  const auto n = static_cast<std::size_t>(end - buf);
  // Code 5 becomes "  5", 330 stays "330", and 1000 gets no padding.
  if (n < 3) out_.append(3 - n, ' ');
  out_.append(buf, end);
  out_ += '\n';
}

void TDxfWriter::Str(int code, std::u16string_view value) { Str(code, std::string_view(ToUtf8(value))); }

void TDxfWriter::Str(int code, std::string_view value) {
  Code(code);
  out_ += Cleaned(value);
  out_ += '\n';
}

void TDxfWriter::Int(int code, std::int64_t value) {
  Code(code);
  out_ += std::to_string(value);
  out_ += '\n';
}

void TDxfWriter::Real(int code, double value) {
  Code(code);
  out_ += DxfReal(value);
  out_ += '\n';
}

void TDxfWriter::Hex(int code, TDxfHandle handle) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, handle, 16);
  Code(code);
  // to_chars in base 16 writes lowercase digits, and only a to f lie at or above 'a', so handle
  // 0x1af is written as "1AF".
  for (char* p = buf; p != end; ++p) out_ += static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
  out_ += '\n';
}

void TDxfWriter::Point(int code, double x, double y) {
  Real(code, x);
  Real(code + 10, y);
}

void TDxfWriter::Point3(int code, double x, double y) {
  Point(code, x, y);
  // For code 10 the lines are 10, 20 and 30, with z always 0.
  Real(code + 20, 0);
}

void TDxfWriter::Begin(std::string_view type, TDxfHandle handle, TDxfHandle owner) {
  Str(0, type);
  Hex(5, handle);
  Hex(330, owner);
}
