#include "formats/jww/ref_list.h"

#include <fstream>
#include <span>

#include "foundation/paths.h"
#include "foundation/sjis.h"
#include "foundation/strings.h"

namespace {

bool IsRefKey(std::u16string_view s) { return s.starts_with(u"%%"); }

}  // namespace

std::vector<TStr2List> LoadRefList(std::u16string_view fn) {
  std::vector<TStr2List> list;
  if (StrRemoveSpaces(fn).empty() || !IsFileExists(fn)) return list;
  std::ifstream in(ToFsPath(fn), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::u16string text =
        SjisToStr(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    const size_t tab = text.find(u'\t');
    if (tab == std::u16string::npos) continue;
    const std::u16string_view key = std::u16string_view(text).substr(0, tab);
    if (key.empty() || StrRemoveSpaces(key) != key || !IsRefKey(key)) continue;
    list.push_back({std::u16string(key), StrRemoveCtrl(std::u16string_view(text).substr(tab + 1))});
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
