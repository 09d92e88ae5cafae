// Jw_cad's configuration as Wine keeps it: the user part of the registry in
// the prefix's user.reg, and Windows paths mapped to Linux paths through the
// prefix's drive links. Read only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// $WINEPREFIX when it is an absolute path, else ~/.wine; empty without a
// home folder. No trailing separator.
std::u16string WinePrefix();

// The string value `name` of `key` (relative to the current user's root,
// matched without regard to case) in a user.reg file. A missing value reads
// as an empty string; a missing key, a value that is not a string or a file
// that cannot be read give nullopt.
std::optional<std::u16string> ReadWineUserString(std::u16string_view userReg, std::u16string_view key,
                                                 std::u16string_view name);

// The Linux path of a Windows path "X:\..." below the prefix's dosdevices
// link of drive X; Windows names ignore case, so each part that does not
// exist as written takes the first entry that matches it without regard to
// case. Empty for a path without a drive letter.
std::u16string WinePathToLinux(std::u16string_view prefix, std::u16string_view winPath);

// folder + the entry of folder whose name equals name without regard to
// case: name itself when it exists as written or nothing matches.
std::u16string FindNameNoCase(std::u16string_view folder, std::u16string_view name);
