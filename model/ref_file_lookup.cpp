#include "model/ref_file_lookup.h"

#include <algorithm>
#include <fstream>
#include <span>
#include <vector>

#include "foundation/file_bytes.h"
#include "foundation/folder_list.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "foundation/strings.h"
#include "model/wine_registry.h"

namespace {

constexpr std::u16string_view kJwfName = u"Jw_win.jwf";
constexpr std::u16string_view kJwKey = u"Software\\Jw_cad\\jw_win\\Folder";
// Settings and reference lines are short; a longer line is cut here so that
// a huge file without line breaks cannot take the memory.
constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Extensions of files that are never reference lists: drawings, backups,
// settings, programs, images, archives, documents and sources.
constexpr std::u16string_view kNotRefLists[] = {
    u".jww", u".jws",  u".jwc", u".jwk", u".m7",  u".m7p",  u".m7g", u".m7h", u".jw$", u".bak", u".jwf", u".jwl",
    u".jwm", u".xls",  u".bat", u".com", u".exe", u".dll",  u".dxf", u".sfc", u".p21", u".sxf", u".pdf", u".jpg",
    u".jpe", u".jpeg", u".png", u".gif", u".tif", u".tiff", u".bmp", u".wmf", u".emf", u".ico", u".lzh", u".zip",
    u".z",   u".gz",   u".7z",  u".hlp", u".chm", u".cnt",  u".lib", u".c",   u".cpp", u".pas", u".obj", u".h",
};

// A line's bytes without its CR, decoded.
std::u16string DecodeLine(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty() && bytes.back() == '\r') bytes = bytes.first(bytes.size() - 1);
  return SjisToStr(bytes);
}

// One line of a Shift-JIS text file without its line break; false at the
// end of the file. A longer line keeps its first kMaxLineBytes; its rest is
// skipped.
bool ReadLine(std::istream& in, std::u16string& line) {
  std::string bytes;
  char c = 0;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') break;
    if (bytes.size() < kMaxLineBytes) bytes.push_back(c);
  }
  if (!any) return false;
  line = DecodeLine(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return true;
}

// Without leading and trailing spaces and control characters.
std::u16string Trim(std::u16string_view s) {
  const auto blank = [](char16_t c) { return c <= u' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::u16string(s);
}

bool IsExcluded(std::u16string_view name) {
  const std::u16string ext = FileExtLower(name);
  if (ext.starts_with(u".bk")) return true;
  for (const std::u16string_view e : kNotRefLists) {
    if (ext == e) return true;
  }
  return false;
}

// The first line holds a "%%" key without spaces, a TAB and a value. Only
// the head of the file is read, so that a large file without line breaks is
// not read whole.
bool LooksLikeRefList(std::u16string_view path) {
  const std::vector<std::uint8_t> head = ReadFileHead(ToFsPath(path), kMaxLineBytes);
  const auto lf = std::find(head.begin(), head.end(), std::uint8_t{'\n'});
  const std::u16string line = DecodeLine(std::span(head.begin(), lf));
  const std::size_t tab = line.find(u'\t');
  if (tab == std::u16string::npos) return false;
  const std::u16string_view key = std::u16string_view(line).substr(0, tab);
  return key.starts_with(u"%%") && StrRemoveSpaces(key) == key &&
         !StrRemoveCtrl(std::u16string_view(line).substr(tab + 1)).empty();
}

bool ExistingFile(std::u16string_view fn) { return !StrRemoveSpaces(fn).empty() && IsFileExists(fn); }

}  // namespace

std::u16string GetJwfFolder() {
  const std::u16string prefix = WinePrefix();
  if (prefix.empty()) return {};
  const std::optional<std::u16string> folder = ReadWineUserString(prefix + u"/user.reg", kJwKey, u"JWF");
  if (!folder) return {};
  if (folder->empty()) return IncludePathDelim(u"");
  const std::u16string path = WinePathToLinux(prefix, *folder);
  return path.empty() ? path : IncludePathDelim(path);
}

std::u16string GetJwfFileName(std::u16string_view fn) {
  const std::u16string folder = GetJwfFolder();
  if (!folder.empty() && IsFileExists(folder + std::u16string(kJwfName))) return folder + std::u16string(kJwfName);
  if (!ExistingFile(fn)) return {};
  const std::u16string dir = ExtractDir(fn);
  if (dir.empty()) return {};
  if (IsFileExists(dir + std::u16string(kJwfName))) return dir + std::u16string(kJwfName);
  GetFileList(dir, u"*.jwf");
  std::u16string found = FileListN() > 0 ? dir + FileList[0].FName : std::u16string();
  FileListClear();
  return found;
}

std::u16string GetRefFileName(std::u16string_view fn) {
  if (!ExistingFile(fn)) return {};
  std::ifstream in(ToFsPath(fn), std::ios::binary);
  std::u16string line;
  while (in && ReadLine(in, line)) {
    const std::u16string s = Trim(StrUpper(line));
    if (s.starts_with(u"END")) return {};
    if (s.starts_with(u"REF_FILE =")) return Trim(std::u16string_view(s).substr(10));
    if (s.starts_with(u"REF_FILE=")) return Trim(std::u16string_view(s).substr(9));
  }
  return {};
}

std::u16string SearchRefFileName(std::u16string_view fn) {
  if (!ExistingFile(fn)) return {};
  const std::u16string dir = ExtractDir(fn);
  GetFileList(dir, u"*");
  std::u16string found;
  for (const FileListItem& item : FileList) {
    if (IsExcluded(item.FName)) continue;
    const std::u16string p = dir + item.FName;
    // Only regular files: opening a pipe would wait for a writer.
    if (IsFileExists(p) && LooksLikeRefList(p)) {
      found = p;
      break;
    }
  }
  FileListClear();
  return found;
}

// The settings file gives names in upper case and, for Jw_cad under Wine,
// Windows paths: both are found as Windows would, without regard to case.
std::u16string GetRefFile(std::u16string_view fn) {
  const std::u16string jwf = GetJwfFileName(fn);
  if (jwf.empty()) return SearchRefFileName(fn);
  const std::u16string r = Trim(GetRefFileName(jwf));
  if (r.empty()) return r;
  if (r.size() >= 2 && r[1] == u':') return WinePathToLinux(WinePrefix(), r);
  if (ExtractDir(r).empty()) return FindNameNoCase(ExtractDir(fn), r);
  return r;
}
