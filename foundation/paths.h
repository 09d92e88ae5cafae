// Paths, well-known folders, file and folder tests. Paths are UTF-16 texts;
// every helper accepts both "\" and "/" as separators because drawings carry
// Windows paths.
//
// The system's names are bytes, not always UTF-8 (a drawing unpacked from a
// ZIP made on Japanese Windows has Shift-JIS bytes in its name). FromFsPath
// keeps them losslessly: a byte that is no part of UTF-8 becomes a lone
// surrogate U+DC80..U+DCFF and a backslash of a system name becomes
// kFsBackslash, so that "\" in the texts of drawings and users stays a
// separator. ToFsPath gives back exactly the bytes FromFsPath was given.
// Such a path is shown through DisplayPath.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

constexpr char16_t PathDelimChar = u'/';
constexpr bool IsPathDelim(char16_t c) { return c == u'/' || c == u'\\'; }
// A private-use code point no Shift-JIS text decodes to.
constexpr char16_t kFsBackslash = u'\uF05C';

std::filesystem::path ToFsPath(std::u16string_view path);
std::u16string FromFsPath(const std::filesystem::path& path);
// The path as a user reads it: escaped bytes as U+FFFD, kFsBackslash as "\".
std::u16string DisplayPath(std::u16string_view path);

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
