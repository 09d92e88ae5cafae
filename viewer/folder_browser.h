// The folder browser of the window's first page: the well-known folders of
// the drop-down list, the folder tree, the file grid, the first lines of a
// file's summary and the open operation a file needs.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The drop-down list's separator entry; choosing it does nothing.
constexpr std::u16string_view kFolderChoiceSeparator = u"-";

// Adds path unless it is empty or already listed; the separator is always
// added.
void AddFolderChoice(std::vector<std::u16string>& choices, std::u16string_view path);
// The well-known folders 10 to 17, the separator, then 20 to 27, each once.
std::vector<std::u16string> FolderChoices();

struct TFolderItem {
  std::u16string text;  // the folder's name as shown; the root shows the path it was given
  std::u16string path;  // full path with trailing separator
  int parent = -1;      // index of the parent item, -1 for the root
};

// The tree below path, breadth first, sub-folders in the order the system
// lists them. Adding stops once the tree holds more than 1000 items, so it
// holds at most 1001 and at most 1000 folders are read. An unreadable folder
// has no children.
std::vector<TFolderItem> BuildFolderTree(std::u16string_view path);

// One row of the file grid.
struct TFileRow {
  std::u16string name;  // as the system has it: shown through DisplayPath
  std::u16string size;  // bytes, decimal
  std::u16string date;  // "yyyy/mm/dd"
  std::u16string time;  // "hh:nn:ss"
};

// The drawing files of folder (with trailing separator) in the order the
// system lists them: every file whose extension, in lower case, is .jww,
// .jws, .jwc or .jwk. Empty for an empty or unreadable folder.
std::vector<TFileRow> ListFiles(std::u16string_view folder);

enum class TOpenOperation { None, OpenFileJWW, OpenFileJWS, OpenFileJWC, OpenFileJWK };

// The operation that opens a file of this name, by its extension in any case.
TOpenOperation OpenOperationFor(std::u16string_view name);

// What a click on a row of the grid does before opening: the file's path,
// the five lines the summary starts with (the path as shown), and the
// operation to open it.
// Nothing (empty path and lines) for a row without a name.
struct TGridClick {
  std::u16string path;
  std::vector<std::u16string> lines;
  TOpenOperation open = TOpenOperation::None;
};
TGridClick GridRowClick(std::u16string_view folder, const TFileRow& row);

// The folders the browser starts with, from the saved drop-down selection
// and folder. The tree shows the selected well-known folder, else the saved
// folder; the grid lists the saved folder, else the well-known one. A
// selection outside the list becomes none; a saved folder that no longer
// exists, or is not an absolute path, is left out; it gets a trailing
// separator.
struct TStartFolders {
  int comboIndex = -1;
  std::u16string treeFolder;  // for BuildFolderTree; empty for none
  std::u16string listFolder;  // Label1 and ListFiles; empty for none
};
TStartFolders StartFolders(int comboIndex, std::u16string_view savedFolder, std::span<const std::u16string> choices);
