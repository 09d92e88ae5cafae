// Temporary files and folders that carry the id of the process that made
// them: a run that is killed leaves them behind (a save of a large drawing,
// 50 MB and more), and a later run recognises and removes them once that
// process is gone.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// prefix + the id of this process + "-"; the caller appends what makes the
// name unique.
std::string LeftoverPrefix(std::string_view prefix);

// Removes the entries of folder named prefix + a process id + "-" ... that
// belong to this user and whose process no longer runs: files, and folders
// with their contents. Entries of running processes, of other users and of
// other names are left alone; failures are ignored.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix);
