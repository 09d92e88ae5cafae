// Finding the reference-text file of a drawing through Jw_cad's own
// configuration: the registry value that names its settings folder, the
// settings file "Jw_win.jwf" with its "REF_FILE=" line, or else a file in
// the drawing's folder that looks like a reference list.
#pragma once

#include <string>
#include <string_view>

// Jw_cad's settings folder from the registry value "JWF" of the key
// Software\Jw_cad\jw_win\Folder in the Wine prefix, with trailing
// separator; empty when there is no such key; the separator alone for an
// empty value.
std::u16string GetJwfFolder();
// The settings file that applies to drawing fn; empty when none.
std::u16string GetJwfFileName(std::u16string_view fn);
// The file named on the "REF_FILE=" line of settings file fn, in upper case;
// empty when none comes before an "END" line.
std::u16string GetRefFileName(std::u16string_view fn);
// The first file of the drawing's folder whose first line is a reference
// entry ("%%" key, TAB, value); empty when none.
std::u16string SearchRefFileName(std::u16string_view fn);
// The reference-text file for drawing fn; empty when none.
std::u16string GetRefFile(std::u16string_view fn);
