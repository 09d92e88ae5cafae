// Why a file cannot be read, told before it is opened for reading: a FIFO
// or a device would make the open or the read wait for good, and a command
// or the window can then say plainly what is wrong.
#pragma once

#include <string_view>

enum class TReadSource {
  Ok,            // a regular file that may be read
  Missing,       // no such file (or a folder on the way is missing)
  IsFolder,      // the path names a folder
  NotRegular,    // a FIFO, device or socket
  NoPermission,  // reading it (or looking into a folder on the way) is not permitted
  Unreadable,    // any other reason (a loop of links, a name too long, an I/O error)
};

// Links are followed. Opens the file without blocking to learn whether it
// may be read, and closes it again.
TReadSource CheckReadSource(std::u16string_view path);
