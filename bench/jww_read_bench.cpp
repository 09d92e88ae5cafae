// FileIn on large generated drawings (see README.md, "Large drawings"):
// MB/s and elements/s of reading a whole file, page cache warm. Peak memory
// is measured on tovik-cli (/usr/bin/time -v tovik-cli info FILE).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"

namespace {

// TOVIK_SCRATCH_DIR comes from the build, and the generated drawings must already be in it.
std::filesystem::path Scratch() { return std::filesystem::path(TOVIK_SCRATCH_DIR); }

void FileIn(benchmark::State& state, const char* name) {
  const std::filesystem::path path = Scratch() / name;
  std::error_code ec;
  // A missing file skips this benchmark with a hint instead of failing the whole run.
  if (!std::filesystem::is_regular_file(path, ec)) {
    state.SkipWithError(("missing " + path.string() + ": generate it first (bench/README.md)").c_str());
    return;
  }
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  const std::u16string file = FromFsPath(path);
  std::int64_t elements = 0;
  std::int64_t nodes = 0;
  for (auto _ : state) {
    TJwwData doc;
    if (!doc.FileIn(file)) state.SkipWithError("FileIn failed");
    // Elements are the top-level entries plus the members of each block definition, and
    // placed_blocks comes from EntBlockTreeN.
    elements = static_cast<std::int64_t>(doc.EntNo.size());
    for (const auto& d : doc.EntBlockDef) elements += static_cast<std::int64_t>(d.mNo.size());
    nodes = doc.EntBlockTreeN();
    benchmark::DoNotOptimize(doc.EntNo.data());
  }
  // Multiplying the counts from the last read by the iterations gives the MB/s and elements/s
  // rates.
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * elements);
  state.counters["placed_blocks"] = static_cast<double>(nodes);
}

}  // namespace

BENCHMARK_CAPTURE(FileIn, flat10, "flat10.jww")->Unit(benchmark::kMillisecond)->UseRealTime();
// The larger files run a fixed 5 iterations, and UseRealTime times them by wall clock.
BENCHMARK_CAPTURE(FileIn, flat100, "flat100.jww")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(FileIn, blk100, "blk100.jww")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(FileIn, grouped100, "grouped100.jww")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
