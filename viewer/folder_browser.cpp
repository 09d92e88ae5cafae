/*
 * Builds the folder browser's data from file system listings: the drop-down list of well-known
 * folders, a breadth-first folder tree, the grid of drawing files, the summary lines for a clicked
 * row and the starting folders. GetFolderList and GetFileList fill the shared FileList, and each
 * reader walks it completely and then calls FileListClear. Because of that, a listing must be
 * consumed before the next one is requested. Running out of memory while building the tree keeps
 * only the root, and while listing files gives an empty grid. The single table of extensions
 * decides both which files are listed and which open operation each one gets.
 */
#include "viewer/folder_browser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <string>

#include "foundation/folder_list.h"
#include "foundation/paths.h"
#include "foundation/strings.h"

namespace {

// Adding stops once the tree holds more items than this.
constexpr std::size_t kFolderTreeLimit = 1000;

// Scanned in order by OpenOperationFor; an extension not in the table maps to
// TOpenOperation::None.
struct TDrawingExtension {
  std::u16string_view ext;  // lower case, with the dot
  TOpenOperation open;
};
constexpr std::array kDrawingExtensions{
    TDrawingExtension{u".jww", TOpenOperation::OpenFileJWW},
    TDrawingExtension{u".jws", TOpenOperation::OpenFileJWS},
    TDrawingExtension{u".jwc", TOpenOperation::OpenFileJWC},
    TDrawingExtension{u".jwk", TOpenOperation::OpenFileJWK},
};
// Matches every drawing extension in any case: the listing then reads size
// and date only of names that may be drawings.
constexpr std::u16string_view kDrawingMask = u"*.jw?";

// std::to_string yields only ASCII digits and a minus sign, so widening each char to char16_t is
// exact.
std::u16string SizeText(std::int64_t bytes) {
  const std::string s = std::to_string(bytes);
  return std::u16string(s.begin(), s.end());
}

// Appends the sub-folders of item parent, stopping once the tree is full.
void AddSubFolders(std::vector<TFolderItem>& items, std::size_t parent) {
  // Copied rather than referenced, because push_back below may reallocate items and invalidate a
  // reference into it.
  const std::u16string base = items[parent].path;
  GetFolderList(base);
  for (const FileListItem& e : FileList) {
    // Skipping these entries keeps the tree from adding the folder itself or its parent as
    // children.
    if (e.FName == u"." || e.FName == u"..") continue;
    // The child's path ends in a separator, so a later AddSubFolders call can append names to it
    // directly.
    items.push_back({DisplayPath(e.FName), base + e.FName + PathDelimChar, static_cast<int>(parent)});
    // The check comes after the push, so the tree can reach kFolderTreeLimit + 1 = 1001 items.
    if (items.size() > kFolderTreeLimit) break;
  }
  FileListClear();
}

// The cheap checks on the text (empty, control characters, not absolute) run before IsDirExists
// touches the disk.
bool IsUsableFolder(std::u16string_view path) {
  return !path.empty() && std::none_of(path.begin(), path.end(), IsCtrlChar) && ToFsPath(path).is_absolute() &&
         IsDirExists(path);
}

}  // namespace

void AddFolderChoice(std::vector<std::u16string>& choices, std::u16string_view path) {
  // The separator is added even when one is already in the list.
  if (path == kFolderChoiceSeparator) {
    choices.emplace_back(path);
    return;
  }
  // Empty paths are skipped, and a folder returned for two different codes is listed only once.
  if (path.empty() || std::find(choices.begin(), choices.end(), path) != choices.end()) return;
  choices.emplace_back(path);
}

std::vector<std::u16string> FolderChoices() {
  std::vector<std::u16string> choices;
  for (int code = 10; code <= 17; ++code) AddFolderChoice(choices, GetSpecialFolder(code));
  AddFolderChoice(choices, kFolderChoiceSeparator);
  for (int code = 20; code <= 27; ++code) AddFolderChoice(choices, GetSpecialFolder(code));
  return choices;
}

std::vector<TFolderItem> BuildFolderTree(std::u16string_view path) {
  std::vector<TFolderItem> items;
  try {
    // Children's paths are built on the root's, so it needs its separator.
    items.push_back({DisplayPath(path), path.empty() ? std::u16string() : IncludePathDelim(path), -1});
    AddSubFolders(items, 0);
    // The size is read again on each pass because AddSubFolders grows items. Items are visited in
    // the order they were added, which makes the walk breadth first. No further folder is read
    // once the limit is passed.
    for (std::size_t j = 1; j < items.size() && items.size() <= kFolderTreeLimit; ++j) AddSubFolders(items, j);
  } catch (const std::bad_alloc&) {
    // Discards whatever listing was left half read, then keeps only the root, or nothing if the
    // root itself was never added.
    FileListClear();
    items.resize(std::min<std::size_t>(items.size(), 1));
  }
  return items;
}

std::vector<TFileRow> ListFiles(std::u16string_view folder) {
  std::vector<TFileRow> rows;
  if (folder.empty()) return rows;
  try {
    // The mask may admit names such as .jwx; OpenOperationFor below keeps only the four known
    // extensions.
    GetFileList(folder, kDrawingMask);
    for (const FileListItem& e : FileList) {
      if (OpenOperationFor(e.FName) != TOpenOperation::None)
        rows.push_back({e.FName, SizeText(e.FSize), e.FDate, e.FTime});
    }
  } catch (const std::bad_alloc&) {
    rows.clear();
  }
  FileListClear();
  return rows;
}

TOpenOperation OpenOperationFor(std::u16string_view name) {
  // Lower-casing the extension lets "a.JWW" and "a.jww" both match.
  const std::u16string ext = FileExtLower(name);
  for (const TDrawingExtension& d : kDrawingExtensions) {
    if (ext == d.ext) return d.open;
  }
  return TOpenOperation::None;
}

TGridClick GridRowClick(std::u16string_view folder, const TFileRow& row) {
  TGridClick click;
  // A row with an empty name returns a default click: empty path and lines, with operation None.
  if (row.name.empty()) return click;
  // Plain concatenation, so folder must already end in a separator.
  click.path = std::u16string(folder) + row.name;
  click.lines = {u"ファイル名：" + DisplayPath(click.path), u"ファイルサイズ：" + row.size,
                 u"ファイル日付：" + row.date, u"ファイル時間：" + row.time, u"-"};
  click.open = OpenOperationFor(click.path);
  return click;
}

TStartFolders StartFolders(int comboIndex, std::u16string_view savedFolder, std::span<const std::u16string> choices) {
  TStartFolders start;
  // An unusable saved folder becomes empty; a usable one gets a trailing separator.
  const std::u16string saved = IsUsableFolder(savedFolder) ? IncludePathDelim(savedFolder) : std::u16string();
  // For example, comboIndex 2 with an unusable saved folder shows choices[2] in both the tree and
  // the grid. A usable saved folder replaces only the grid's folder. An out-of-range index keeps
  // comboIndex at -1 and shows the saved folder in both.
  if (comboIndex >= 0 && static_cast<std::size_t>(comboIndex) < choices.size()) {
    start.comboIndex = comboIndex;
    const std::u16string& choice = choices[static_cast<std::size_t>(comboIndex)];
    if (choice != kFolderChoiceSeparator) start.treeFolder = start.listFolder = choice;
    if (!saved.empty()) start.listFolder = saved;
  } else {
    start.treeFolder = start.listFolder = saved;
  }
  return start;
}
