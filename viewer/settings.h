// The window's settings file tovik.dat: nine lines of text, each ended by
// CR LF, in UTF-8: the window's eight, then the look of the drawing view.
// It is read when the window opens and written when it closes; a file of
// the eight lines alone reads as before.
#pragma once

#include <string>
#include <string_view>

// The eight values in file order.
struct TSettings {
  int left = 0;           // the window frame's left edge
  int top = 0;            // the window frame's top edge
  int width = 0;          // the client area's width
  int height = 0;         // the client area's height
  int comboIndex = -1;    // ComboBox1's selection, -1 for none
  double treeHeight = 0;  // TreeView1's height
  std::u16string folder;  // Label1: the current folder, with trailing separator
  double listWidth = 0;   // ListBox1's width
  bool printLook = false;  // the view shows the printed look, not the screen's
};

// What a file gave: the first linesRead values (0 to 9) were read, the rest
// keep TSettings' defaults. Reading stops at the first line that is missing.
struct TLoadedSettings {
  TSettings values;
  int linesRead = 0;
};

// Numbers that are not numbers read as 0. Only a regular file is read, and
// only its first 64 KiB: a FIFO or a folder at the path gives nothing and
// cannot block, a huge file or a line of megabytes cannot exhaust memory.
TLoadedSettings LoadSettings(std::u16string_view path);

// Replaces the file only when all of it was written; on failure the previous
// file stays as it was. A folder holding a line break or another control
// character is written as an empty line, so that the lines after it keep
// their places.
bool SaveSettings(std::u16string_view path, const TSettings& values);
