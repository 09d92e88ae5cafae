// Text of a drawing on a terminal. A crafted file's memo or names could
// carry escape sequences that clear the screen or retitle the window; on a
// terminal every control character but tab and line feed is shown as an
// escape instead.
#pragma once

#include <string>
#include <string_view>

// UTF-8 of the line; with escape, C0 and C1 controls and DEL as \xHH.
std::string TerminalText(std::u16string_view line, bool escape);
