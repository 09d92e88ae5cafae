#include "formats/jww/jww_doc_base.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/file_bytes.h"
#include "foundation/paths.h"

namespace {

// Vertical-writing fonts carry up to three leading "@".
std::u16string_view WithoutVerticalMarks(std::u16string_view s) {
  for (int k = 0; k < 3 && s.starts_with(u'@'); ++k) s.remove_prefix(1);
  return s;
}

}  // namespace

void TJwwDocBase::Col_Check(int& col) const {
  if (!ValidColor(col)) col = defcoljww;
}

void TJwwDocBase::ColLtp_Check(int& col, int& ltp) const {
  Col_Check(col);
  if (!ValidLineType(ltp)) ltp = defltpjww;
}

bool TJwwDocBase::FileHeaderIn(std::u16string_view FName) {
  FileBytes f;
  if (!f.Open(ToFsPath(FName))) {
    DataInit();
    ReadStoppedAt = 0;
    return false;
  }
  return FileHeaderInBytes(f.bytes());
}

bool TJwwDocBase::FileIn(std::u16string_view FName) {
  FileBytes f;
  if (!f.Open(ToFsPath(FName))) {
    DataInit();
    MakeBlockTree();
    ReadStoppedAt = 0;
    return false;
  }
  return FileInBytes(f.bytes());
}

bool TJwwDocBase::FilePrevIn(std::u16string_view FName, int ZMaxN) {
  FileBytes f;
  if (!f.Open(ToFsPath(FName))) {
    DataInit();
    MakeBlockTree();
    ReadStoppedAt = 0;
    return false;
  }
  return FilePrevInBytes(f.bytes(), ZMaxN);
}

void TJwwDocBase::def_init() {
  defcoljww = 1;
  defltpjww = 1;
}

void TJwwDocBase::ClearDocument() {
  // Swapped with empty lists rather than cleared, so a large drawing's memory
  // is given back when the next file is smaller or of another format.
  std::vector<TEntJwwNo>().swap(EntNo);
  std::vector<TEntJwwLine>().swap(EntLine);
  std::vector<TEntJwwEnko>().swap(EntEnko);
  std::vector<TEntJwwTen>().swap(EntTen);
  std::vector<TEntJwwMoji>().swap(EntMoji);
  std::vector<TEntJwwSunpo>().swap(EntSunpo);
  std::vector<TEntJwwSolid>().swap(EntSolid);
  std::vector<TEntJwwBlock>().swap(EntBlock);
  std::vector<TEntJwwBlockDef>().swap(EntBlockDef);
  std::vector<TEntJwwBlockTree>().swap(EntBlockTree);
  ReadStoppedAt.reset();
  EntBlockNum = 0;
  BlockCyclesCut = 0;
  BlockTreeLimited = false;
  std::vector<std::u16string>().swap(FontNames);
  BindImageInit();
}

int TJwwDocBase::GetFontNamesIndex(std::u16string_view s) const {
  s = WithoutVerticalMarks(s);
  const auto it = std::find(FontNames.begin(), FontNames.end(), s);
  return it == FontNames.end() ? -1 : static_cast<int>(it - FontNames.begin());
}

void TJwwDocBase::GetFontNames() {
  FontNames.clear();
  std::unordered_set<std::u16string> stored;
  // A name is known when stored as it stands or, as GetFontNamesIndex finds
  // it, without up to three leading "@"; so a vertical font is listed once
  // however often it is used.
  const auto add = [&](const std::u16string& name) {
    const std::u16string_view bare = WithoutVerticalMarks(name);
    if (stored.contains(name) || (bare.size() != name.size() && stored.contains(std::u16string(bare)))) return;
    stored.insert(name);
    FontNames.push_back(name);
  };
  for (const auto& m : EntMoji) add(m.strFontName);
  for (const auto& s : EntSunpo) add(s.Moji.strFontName);
  for (const auto& d : EntBlockDef) {
    for (const auto& m : d.mMoji) add(m.strFontName);
    for (const auto& s : d.mSunpo) add(s.Moji.strFontName);
  }
}
