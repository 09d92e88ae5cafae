// The folder browser on large folders: the file grid of a folder of 10,000
// files of which a few hundred are drawings, and the folder tree of a folder
// of 1,500 nested folders (the tree stops after 1,001 of them). The folders
// are made once in the temporary folder and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/paths.h"
#include "viewer/folder_browser.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10000;
constexpr int kTopFolders = 15;
constexpr int kSubFolders = 100;

// Extensions in the proportions of a working folder: a few hundred drawings
// among their exports, pictures and notes.
std::string FileName(int i) {
  static const char* const kOther[] = {".dxf", ".pdf", ".png", ".txt", ".bak", ".jwf", ".sfc", ".xlsx"};
  if (i % 40 == 0) return "plan" + std::to_string(i) + ".jww";
  if (i % 40 == 1) return "PLAN" + std::to_string(i) + ".JWW";
  if (i % 40 == 2) return "part" + std::to_string(i) + ".jws";
  return "file" + std::to_string(i) + kOther[i % std::size(kOther)];
}

class BenchFolders {
 public:
  BenchFolders() {
    std::string templ = (fs::temp_directory_path() / "tovik-folder-bench-XXXXXX").string();
    if (::mkdtemp(templ.data()) == nullptr) std::abort();
    root_ = templ;
    fs::create_directory(root_ / "files");
    for (int i = 0; i < kFiles; ++i) std::ofstream(root_ / "files" / FileName(i)) << "x";
    for (int t = 0; t < kTopFolders; ++t) {
      const fs::path top = root_ / "tree" / ("level" + std::to_string(t));
      for (int s = 0; s < kSubFolders; ++s) fs::create_directories(top / ("sub" + std::to_string(s)));
    }
  }
  ~BenchFolders() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::u16string Folder(const char* name) const { return IncludePathDelim(FromFsPath(root_ / name)); }

 private:
  fs::path root_;
};

const BenchFolders& Folders() {
  static const BenchFolders folders;
  return folders;
}

void BM_ListFiles10000(benchmark::State& state) {
  const std::u16string folder = Folders().Folder("files");
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto list = ListFiles(folder);
    rows = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ListFiles10000)->Unit(benchmark::kMillisecond);

void BM_FolderTree1500(benchmark::State& state) {
  const std::u16string folder = Folders().Folder("tree");
  std::size_t items = 0;
  for (auto _ : state) {
    const auto tree = BuildFolderTree(folder);
    items = tree.size();
    benchmark::DoNotOptimize(tree.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FolderTree1500)->Unit(benchmark::kMillisecond);

}  // namespace
