/*
 * Reads string values from a Wine user.reg text file and maps Windows paths onto the prefix's
 * drive folders. ReadWineUserString scans the lines, joining continued ones, and tracks whether
 * the current section is the wanted key. For a matching value line it hands the text after = to
 * StringValue, which unescapes the quoted forms or decodes hex UTF-16LE bytes. WinePathToLinux
 * walks the path's parts and resolves each one through FindNameNoCase in the folder built so far.
 */
#include "model/wine_registry.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// Registry files of a user are a few megabytes; anything far larger is not
// one and is not read.
constexpr std::uintmax_t kMaxUserRegBytes = 256u << 20;

// Only A to Z are folded, so other letters of key names must match exactly.
std::u16string AsciiLower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
  }
  return out;
}

// Value and entry names compare through StrUpper, unlike key names.
bool SameNoCase(std::u16string_view a, std::u16string_view b) { return StrUpper(a) == StrUpper(b); }

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads an escaped text of user.reg from s[i] up to the unescaped end mark
// (or the end of the line); i is left after the end mark. Wine writes "\\",
// "\"", C escapes, "\x" with up to four hexadecimal digits for characters
// above U+007F and "\" with up to three octal digits for other controls.
std::u16string Unescape(std::u16string_view s, std::size_t& i, char16_t end) {
  std::u16string out;
  // A backslash as the last character is kept as it is.
  while (i < s.size() && s[i] != end) {
    char16_t c = s[i++];
    if (c == u'\\' && i < s.size()) {
      c = s[i++];
      switch (c) {
        case u'a':
          c = 0x07;
          break;
        case u'b':
          c = 0x08;
          break;
        case u'e':
          c = 0x1B;
          break;
        case u'f':
          c = 0x0C;
          break;
        case u'n':
          c = 0x0A;
          break;
        case u'r':
          c = 0x0D;
          break;
        case u't':
          c = 0x09;
          break;
        case u'v':
          c = 0x0B;
          break;
        // Takes up to four digits and stops at the first character that is not hex: \x263a gives
        // 0x263A, while \x with no digits gives a zero character.
        case u'x': {
          unsigned v = 0;
          for (int k = 0; k < 4 && i < s.size() && HexValue(s[i]) >= 0; ++k)
            v = v * 16 + static_cast<unsigned>(HexValue(s[i++]));
          c = static_cast<char16_t>(v);
          break;
        }
        default:
          if (c >= u'0' && c <= u'7') {
            unsigned v = static_cast<unsigned>(c - u'0');
            for (int k = 1; k < 3 && i < s.size() && s[i] >= u'0' && s[i] <= u'7'; ++k) v = v * 8 + (s[i++] - u'0');
            c = static_cast<char16_t>(v);
          }
          break;
      }
    }
    out.push_back(c);
  }
  if (i < s.size()) ++i;
  return out;
}

// A value of type REG_SZ or REG_EXPAND_SZ: "text", str(2):"text", or the
// hex(1): and hex(2): forms, UTF-16LE bytes ending with a zero character.
std::optional<std::u16string> StringValue(std::u16string_view v) {
  std::size_t i = 0;
  if (v.starts_with(u"\"")) {
    i = 1;
    return Unescape(v, i, u'"');
  }
  if (v.starts_with(u"str(2):\"")) {
    i = 8;
    return Unescape(v, i, u'"');
  }
  // Characters that are not hex digits, such as commas, are skipped, and each pair of digits makes
  // one byte; an odd final digit is dropped.
  if (!v.starts_with(u"hex(1):") && !v.starts_with(u"hex(2):")) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  int high = -1;
  for (i = 7; i < v.size(); ++i) {
    const int h = HexValue(v[i]);
    if (h < 0) continue;
    if (high < 0) {
      high = h;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + h));
      high = -1;
    }
  }
  std::u16string out;
  // Bytes pair little-endian and stop at a zero character or a lone last byte: 41 00 42 00 00 00
  // gives AB.
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
    const auto c = static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8));
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

// Key names compare without the trailing separators the callers may add.
std::u16string KeyName(std::u16string_view k) {
  while (!k.empty() && k.back() == u'\\') k.remove_suffix(1);
  return AsciiLower(k);
}

}  // namespace

std::u16string WinePrefix() { return EnvFolder("WINEPREFIX", ".wine"); }

std::optional<std::u16string> ReadWineUserString(std::u16string_view userReg, std::u16string_view key,
                                                 std::u16string_view name) {
  std::error_code ec;
  const std::filesystem::path path = ToFsPath(userReg);
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxUserRegBytes || ec) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  const std::u16string wantKey = KeyName(key);
  bool inKey = false;
  bool keyFound = false;
  std::string raw;
  while (std::getline(in, raw)) {
    // Long hex values go on over lines that end with a backslash.
    while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\\')) {
      if (raw.back() == '\r') {
        raw.pop_back();
        continue;
      }
      std::string more;
      if (!std::getline(in, more)) break;
      raw.pop_back();
      raw += more.substr(std::min(more.find_first_not_of(" \t"), more.size()));
    }
    const std::u16string line = FromUtf8(raw);
    if (line.starts_with(u"[")) {
      // A new section after the wanted one ends the search, because the value was not in it.
      if (inKey) break;
      std::size_t i = 1;
      inKey = KeyName(Unescape(line, i, u']')) == wantKey;
      keyFound = keyFound || inKey;
      continue;
    }
    if (!inKey) continue;
    std::size_t i = 0;
    std::u16string valueName;
    if (line.starts_with(u"\"")) {
      i = 1;
      valueName = Unescape(line, i, u'"');
    } else if (line.starts_with(u"@")) {
      i = 1;
    } else {
      continue;
    }
    if (i >= line.size() || line[i] != u'=' || !SameNoCase(valueName, name)) continue;
    return StringValue(std::u16string_view(line).substr(i + 1));
  }
  if (!keyFound) return std::nullopt;
  return std::u16string();
}

std::u16string FindNameNoCase(std::u16string_view folder, std::u16string_view name) {
  const std::u16string exact = std::u16string(folder) + std::u16string(name);
  std::error_code ec;
  // An existing exact name saves reading the folder.
  if (name.empty() || std::filesystem::exists(ToFsPath(exact), ec)) return exact;
  // A folder that cannot be read, or an error while iterating, ends the scan with exact.
  for (std::filesystem::directory_iterator it(ToFsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::u16string entry = FromFsPath(it->path().filename());
    if (SameNoCase(entry, name)) return std::u16string(folder) + entry;
  }
  return exact;
}

std::u16string WinePathToLinux(std::u16string_view prefix, std::u16string_view winPath) {
  // C:\Temp qualifies; a UNC path or a path with no drive letter gives an empty result.
  if (winPath.size() < 2 || winPath[1] != u':' || prefix.empty()) return {};
  const char16_t drive = AsciiLower(winPath.substr(0, 1))[0];
  if (drive < u'a' || drive > u'z') return {};
  std::u16string path = IncludePathDelim(prefix) + u"dosdevices/" + drive + u":";
  std::u16string_view rest = winPath.substr(2);
  while (!rest.empty()) {
    const std::size_t sep = rest.find_first_of(u"\\/");
    const std::u16string_view part = rest.substr(0, sep);
    rest = sep == std::u16string_view::npos ? std::u16string_view() : rest.substr(sep + 1);
    // Empty parts from doubled or trailing separators are skipped. Each part is resolved in the
    // path so far: C:\Jww\JWW.EXE looks up Jww under dosdevices/c:, then JWW.EXE.
    if (part.empty()) continue;
    path = FindNameNoCase(path + u"/", part);
  }
  // A trailing separator on the Windows path is kept as a trailing slash.
  if (!winPath.empty() && IsPathDelim(winPath.back())) path += u"/";
  return path;
}
