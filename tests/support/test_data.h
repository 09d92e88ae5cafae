// Paths of test data. Corpus tests skip with a visible message when the
// corpus is absent, except under CI (CI=true), where its absence fails.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testdata {

std::filesystem::path CorpusDir();
std::filesystem::path ReferenceDir();
std::filesystem::path FixtureDir();
// True when the corpus is present; otherwise records a skip (or, under CI,
// a failure) and returns false. Use as: if (!testdata::RequireCorpus()) return;
bool RequireCorpus();
// Every corpus file whose extension (lower case, with dot) is one of exts,
// sorted by path.
std::vector<std::filesystem::path> CorpusFiles(const std::vector<std::string>& exts);
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// s in single quotes for the shell, its own single quotes escaped.
std::string ShellQuoted(const std::string& s);
// What the shell command writes to standard output; empty when it cannot
// be started.
std::string CommandOutput(const std::string& cmd);

// A fresh empty folder below the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testdata

// Skips the current test (or fails it under CI) when the corpus is missing.
#define TOVIK_REQUIRE_CORPUS()                                              \
  do {                                                                      \
    if (!testdata::RequireCorpus()) GTEST_SKIP() << "corpus not found at " \
                                                 << testdata::CorpusDir();  \
  } while (0)
