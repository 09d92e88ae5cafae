/*
 * Helpers shared by the tests. They cover the data folders, corpus discovery, whole-file reads and
 * writes, shell quoting, capturing a command's standard output, and a temporary folder that
 * deletes itself. The three folder paths come from the TOVIK_CORPUS_DIR, TOVIK_REFERENCE_DIR and
 * TOVIK_FIXTURE_DIR macros.
 */
#include "tests/support/test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testdata {

std::filesystem::path CorpusDir() { return TOVIK_CORPUS_DIR; }
std::filesystem::path ReferenceDir() { return TOVIK_REFERENCE_DIR; }
std::filesystem::path FixtureDir() { return TOVIK_FIXTURE_DIR; }

bool RequireCorpus() {
  std::error_code ec;
  // With the error_code overload, a path that cannot be inspected does not throw; it simply counts
  // as absent. Outside CI the notice goes to standard error in gtest's skip format.
  if (std::filesystem::is_directory(CorpusDir(), ec)) return true;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") {
    ADD_FAILURE() << "CI=true but the corpus is missing at " << CorpusDir();
  } else {
    std::fprintf(stderr, "[  SKIPPED ] corpus not found at %s\n", CorpusDir().c_str());
  }
  return false;
}

std::vector<std::filesystem::path> CorpusFiles(const std::vector<std::string>& exts) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The walk stops at the first error instead of throwing, and keeps the files found up to that
  // point.
  for (auto it = std::filesystem::recursive_directory_iterator(CorpusDir(), ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string ext = it->path().extension().string();
    // Extensions are lowered, so ".JWW" matches ".jww". The entries of exts must therefore be
    // lower case and include the dot.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(exts.begin(), exts.end(), ext) != exts.end()) files.push_back(it->path());
  }
  // Sorting by path makes the result independent of the order in which the file system lists
  // entries.
  std::sort(files.begin(), files.end());
  return files;
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ShellQuoted(const std::string& s) {
  std::string r = "'";
  // Each ' becomes '\'', which closes the quote, adds an escaped quote and reopens: it's becomes
  // 'it'\''s'.
  for (const char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

std::string CommandOutput(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[65536];
  // Reads in 64 KiB blocks until fread returns 0. The command's exit status is not examined.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

TempFolder::TempFolder() {
  std::string templ = (std::filesystem::temp_directory_path() / "tovik-test-XXXXXX").string();
  // mkdtemp fills in the six X's in place and creates the folder. On failure, path_ keeps the
  // unfilled template.
  if (mkdtemp(templ.data()) == nullptr) ADD_FAILURE() << "cannot create a folder like " << templ;
  path_ = templ;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Restore access first so that folders a test locked can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory()) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testdata
