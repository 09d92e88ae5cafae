// Why a file cannot be written at a path, told before writing it, so that
// a command or the window can say so plainly.
#pragma once

#include <string_view>

enum class TWriteTarget {
  Ok,
  NoFolder,        // the folder named does not exist
  FolderReadOnly,  // the folder may not be written
  IsFolder,        // the path names a folder
};

TWriteTarget CheckWriteTarget(std::u16string_view path);
