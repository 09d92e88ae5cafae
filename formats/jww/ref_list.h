// Reference-text lists: lines of a "%%" key, a TAB and a value, in a
// Shift-JIS text file. Texts equal to a key are shown as its value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Reference lists are short hand-written files; a larger one is read only
// this far, so a damaged file cannot fill the memory.
constexpr std::size_t kMaxRefFileBytes = 8u << 20;

struct TStr2List {
  std::u16string s1;  // key
  std::u16string s2;  // value
};

// The entries of the file in file order; empty when the name is blank or the
// file cannot be read. A read error keeps the entries read so far.
std::vector<TStr2List> LoadRefList(std::u16string_view fn);
// The value of the first entry whose key equals s, when s begins with "%%";
// nullptr otherwise.
const std::u16string* RefListLookup(const std::vector<TStr2List>& list, std::u16string_view s);
