// The shared folder listing that the file browser and the reference-file
// lookup read after GetFolderList / GetFileList.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct FileListItem {
  std::u16string FName;
  std::int64_t FSize = 0;
  std::u16string FDate;  // "yyyy/mm/dd"
  std::u16string FTime;  // "hh:nn:ss"
  bool FDir = false;
};

extern std::vector<FileListItem> FileList;
inline int FileListN() { return static_cast<int>(FileList.size()); }

void FileListClear();
// Sub-folders of folder (with trailing separator); "." is left out, ".." is kept.
void GetFolderList(std::u16string_view folder);
// Files of folder matching a mask of "*" and "?" wildcards (case-insensitive).
void GetFileList(std::u16string_view folder, std::u16string_view mask);
