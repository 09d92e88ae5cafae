// Why a file cannot be written at a path, told before writing it (and by
// the write itself), so that a command or the window can say so plainly.
#pragma once

#include <filesystem>
#include <string_view>

enum class TWriteTarget {
  Ok,
  NoFolder,        // the folder named does not exist
  FolderReadOnly,  // the folder may not be written
  IsFolder,        // the path names a folder
  NotRegular,      // a device, FIFO or socket: a file put in its place would break what uses it
  NameTooLong,     // the name or the whole path is longer than the system allows
  LinkLoop,        // symbolic links that lead round in a circle
  NoSpace,         // the disk, or the user's share of it, is full
  WriteFailed,     // any other failure while writing (an I/O error)
};

TWriteTarget CheckWriteTarget(std::u16string_view path);

// The same for a system path, which becomes the file a write to it
// replaces: a symbolic link is followed, link by link, to the name it ends
// in (which need not exist yet), so that the link stays and what it points
// to is replaced.
TWriteTarget ResolveWriteTarget(std::filesystem::path& path);

// The reason for a failed system call of a write, by its errno.
TWriteTarget WriteProblemOfErrno(int err);
