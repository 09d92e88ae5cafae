#include "foundation/paths.h"

#include <cstdint>
#include <system_error>

#include "foundation/strings.h"

namespace fs = std::filesystem;

namespace {

// A byte b of a system name that is no part of UTF-8 is kept as U+DC00 + b.
constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
// Only bytes from 0x80 on can fail to be UTF-8.
constexpr bool IsEscapedByte(char32_t cp) { return cp >= kEscapeBase + 0x80 && cp <= kEscapeBase + 0xFF; }

// Position just after the last separator; 0 when there is none.
size_t NameStart(std::u16string_view path) {
  const size_t p = path.find_last_of(u"\\/");
  return p == std::u16string_view::npos ? 0 : p + 1;
}

// Position of the dot that starts the extension of the last path element.
size_t ExtStart(std::u16string_view path) {
  const size_t dot = path.rfind(u'.');
  return (dot == std::u16string_view::npos || dot < NameStart(path)) ? std::u16string_view::npos : dot;
}

}  // namespace

fs::path ToFsPath(std::u16string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    const char32_t cp = NextUtf16(path, i);
    if (cp == u'\\') {
      bytes.push_back('/');
    } else if (cp == kFsBackslash) {
      bytes.push_back('\\');
    } else if (IsEscapedByte(cp)) {
      bytes.push_back(static_cast<char>(cp - kEscapeBase));
    } else {
      AppendUtf8(bytes, IsSurrogate(cp) ? kReplacement : cp);
    }
  }
  return fs::path(std::move(bytes));
}

std::u16string FromFsPath(const fs::path& path) {
  const std::string& bytes = path.native();
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t start = i;
    char32_t cp = 0;
    // The code point that stands for a backslash would come back as one.
    if (NextUtf8(bytes, i, cp) && cp != kFsBackslash) {
      AppendUtf16(out, cp == u'\\' ? kFsBackslash : cp);
      continue;
    }
    for (size_t k = start; k < i; ++k) {
      out.push_back(static_cast<char16_t>(kEscapeBase + static_cast<std::uint8_t>(bytes[k])));
    }
  }
  return out;
}

std::u16string DisplayPath(std::u16string_view path) {
  std::u16string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    const char32_t cp = NextUtf16(path, i);
    AppendUtf16(out, cp == kFsBackslash ? u'\\' : IsSurrogate(cp) ? kReplacement : cp);
  }
  return out;
}

std::u16string IncludePathDelim(std::u16string_view path) {
  std::u16string out(path);
  if (out.empty() || !IsPathDelim(out.back())) out.push_back(PathDelimChar);
  return out;
}

std::u16string ExtractDir(std::u16string_view path) { return std::u16string(path.substr(0, NameStart(path))); }

std::u16string ExtractName(std::u16string_view path) { return std::u16string(path.substr(NameStart(path))); }

std::u16string FileExtLower(std::u16string_view name) {
  const size_t dot = ExtStart(name);
  return dot == std::u16string_view::npos ? std::u16string() : StrLower(name.substr(dot));
}

std::u16string ChangeExtSafe(std::u16string_view name, std::u16string_view ext) {
  return std::u16string(name.substr(0, ExtStart(name))) + std::u16string(ext);
}

bool DeleteFileSafe(std::u16string_view path) {
  std::error_code ec;
  const fs::path p = ToFsPath(path);
  // remove() would also take an empty folder; only files (or links) go here.
  if (path.empty() || fs::is_directory(fs::symlink_status(p, ec))) return false;
  return fs::remove(p, ec) && !ec;
}

bool IsFileExists(std::u16string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(ToFsPath(path), ec);
}

bool IsDirExists(std::u16string_view path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(ToFsPath(path), ec);
}

bool MakeFolder(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::path p = ToFsPath(path);
  fs::create_directories(p, ec);
  return !ec && fs::is_directory(p, ec);
}

bool DeleteFolder(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::path p = ToFsPath(path);
  // A trailing separator would make a link to a folder look like the folder.
  if (!p.has_filename()) p = p.parent_path();
  // remove() deletes files too, and a non-empty folder makes it fail, which
  // is what we want: no recursion.
  if (!fs::is_directory(fs::symlink_status(p, ec))) return false;
  return fs::remove(p, ec) && !ec;
}

int PathSplit(std::u16string_view path, std::vector<std::u16string>& parts, int a) {
  if (a < 0) return -1;
  if (parts.size() < static_cast<size_t>(a) + 1) parts.resize(static_cast<size_t>(a) + 1);
  for (int i = 0; i <= a; ++i) parts[static_cast<size_t>(i)].clear();
  int k = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const char16_t c = path[i];
    if (!IsPathDelim(c)) {
      parts[static_cast<size_t>(k)].push_back(c);
      continue;
    }
    // "\\" and "//" count as one separator.
    if (i + 1 < path.size() && path[i + 1] == c) ++i;
    if (k < a) {
      ++k;
    } else {
      parts[static_cast<size_t>(a)].clear();
    }
  }
  return k;
}
