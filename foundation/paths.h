// Paths, well-known folders, file and folder tests. Paths are UTF-16 texts;
// every helper accepts both "\" and "/" as separators because drawings carry
// Windows paths.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

constexpr char16_t PathDelimChar = u'/';
constexpr bool IsPathDelim(char16_t c) { return c == u'/' || c == u'\\'; }

std::filesystem::path ToFsPath(std::u16string_view path);
std::u16string FromFsPath(const std::filesystem::path& path);

std::u16string IncludePathDelim(std::u16string_view path);
// Codes as Jw_cad's folder identifiers (1 roaming data, 2 local data, 3 temp,
// 10 documents, 12 pictures, ...); anything else gives the executable's folder.
std::u16string GetSpecialFolder(int code);
// A folder named by the environment: $var when absolute (XDG_CACHE_HOME,
// WINEPREFIX), else below_home in the home folder; empty without either.
std::u16string EnvFolder(const char* var, const char* below_home);
std::u16string ExtractDir(std::u16string_view path);
std::u16string ExtractName(std::u16string_view path);
// Extension with its dot, lower case; empty when there is none.
std::u16string FileExtLower(std::u16string_view name);
// The name with its extension replaced (ext includes the dot, or is empty).
std::u16string ChangeExtSafe(std::u16string_view name, std::u16string_view ext);
bool DeleteFileSafe(std::u16string_view path);
bool IsFileExists(std::u16string_view path);
bool IsDirExists(std::u16string_view path);
bool MakeFolder(std::u16string_view path);
// Removes the folder only when it is empty.
bool DeleteFolder(std::u16string_view path);
// Splits a path into parts[0..a]; returns the index of the last part filled.
int PathSplit(std::u16string_view path, std::vector<std::u16string>& parts, int a);
