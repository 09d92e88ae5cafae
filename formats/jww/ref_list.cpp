#include "formats/jww/ref_list.h"

#include <algorithm>
#include <span>

#include "foundation/file_bytes.h"
#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "foundation/strings.h"

namespace {

bool IsRefKey(std::u16string_view s) { return s.starts_with(u"%%"); }

// The entry of one line, when the line is one: key before the first TAB,
// value after it without control characters.
void AddEntry(std::span<const std::uint8_t> line, std::vector<TStr2List>& list) {
  const std::u16string text = SjisToStr(line);
  const size_t tab = text.find(u'\t');
  if (tab == std::u16string::npos) return;
  const std::u16string_view key = std::u16string_view(text).substr(0, tab);
  if (key.empty() || StrRemoveSpaces(key) != key || !IsRefKey(key)) return;
  list.push_back({std::u16string(key), StrRemoveCtrl(std::u16string_view(text).substr(tab + 1))});
}

}  // namespace

std::vector<TStr2List> LoadRefList(std::u16string_view fn) {
  std::vector<TStr2List> list;
  FileBytes file;
  if (StrRemoveSpaces(fn).empty() || !IsFileExists(fn) || !file.Open(ToFsPath(fn))) return list;
  // A LF byte is never part of a double-byte character, so lines can be cut
  // before decoding. What lies beyond the cap counts as unreadable.
  const auto bytes = file.bytes().first(std::min<size_t>(file.bytes().size(), kMaxRefFileBytes));
  auto begin = bytes.begin();
  while (begin != bytes.end()) {
    const auto lf = std::find(begin, bytes.end(), std::uint8_t{'\n'});
    auto end = lf;
    if (end != begin && *(end - 1) == '\r') --end;
    AddEntry({begin, end}, list);
    begin = lf == bytes.end() ? lf : lf + 1;
  }
  return list;
}

const std::u16string* RefListLookup(const std::vector<TStr2List>& list, std::u16string_view s) {
  if (!IsRefKey(s)) return nullptr;
  for (const auto& e : list) {
    if (e.s1 == s) return &e.s2;
  }
  return nullptr;
}
