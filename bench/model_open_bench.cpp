// Opening large generated drawings (see README.md, "Large drawings") into
// the unified model, phase by phase: read (FileIn), import (elements, block
// flattening, tables into GraAtt, layer counts) and extents; then the whole
// opening sequence of TJwFileOpener. Peak memory is the resident high-water
// mark of a fresh process that opens the file once (this program, run again
// with --peak). sha1sum of the same file, timed in the same run, gives the
// machine's pace. Times are the best of three runs.
//
//   build/bench/model_open_bench [FILE.jww ...]   (default: flat10, flat100, blk100 in scratch/)
#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/jww/jww_data.h"
#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/jw_data.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// CPU time of this thread, user and system: unlike wall time it leaves out
// waiting for a core that other work holds.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Resident memory in kB: "VmHWM" (peak) or "VmRSS" (now).
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  long kb = 0;
  while (in >> key) {
    if (key == std::string(field) + ":") {
      in >> kb;
      return kb;
    }
    std::getline(in, key);
  }
  return 0;
}

// This program again with --peak FILE: the peak resident memory in MB of
// a process that only opens the file.
double PeakOfFreshOpen(const std::filesystem::path& path) {
  const std::string cmd =
      "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "' --peak '" + path.string() + "'";
  FILE* out = ::popen(cmd.c_str(), "r");
  if (out == nullptr) return -1;
  double mb = -1;
  if (std::fscanf(out, "%lf", &mb) != 1) mb = -1;
  ::pclose(out);
  return mb;
}

int PeakMain(const char* file) {
  const std::filesystem::path images = std::filesystem::temp_directory_path() / "tovik-model-bench-peak";
  std::filesystem::create_directories(images);
  {
    TJwFileOpener opener(FromFsPath(images) + u"/");
    opener.OpenFileJWW(FromFsPath(file));
    std::printf("%.1f\n", static_cast<double>(StatusKb("VmHWM")) / 1e3);
  }
  std::filesystem::remove_all(images);
  return 0;
}

double Sha1Seconds(const std::filesystem::path& path) {
  const std::string cmd = "sha1sum '" + path.string() + "' >/dev/null";
  const auto a = Clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return Seconds(a, Clock::now());
}

struct Phases {
  double read = 1e9;
  double import = 1e9;
  double extents = 1e9;
  double open = 1e9;
  double openCpu = 1e9;
  int elements = 0;
};

void Measure(const std::filesystem::path& path, int runs) {
  const std::u16string file = FromFsPath(path);
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  double sha1 = 1e9;
  for (int i = 0; i < runs; ++i) sha1 = std::min(sha1, Sha1Seconds(path));

  Phases p;
  for (int i = 0; i < runs; ++i) {
    TJwData jw;
    TJwwData doc;
    const auto t0 = Clock::now();
    doc.FileIn(file);
    const auto t1 = Clock::now();
    jw.JwwToJw(doc);
    jw.JwwFileColorSet(doc);
    jw.JwwFileLtypeSet(doc);
    jw.SetGAttLayer();
    jw.SetGAttLayerCount();
    const auto t2 = Clock::now();
    jw.GetMinMaxZahyo();
    const auto t3 = Clock::now();
    p.read = std::min(p.read, Seconds(t0, t1));
    p.import = std::min(p.import, Seconds(t1, t2));
    p.extents = std::min(p.extents, Seconds(t2, t3));
    p.elements = jw.EntNoN();
  }
  const std::filesystem::path images = std::filesystem::temp_directory_path() / "tovik-model-bench";
  for (int i = 0; i < runs; ++i) {
    std::filesystem::create_directories(images);
    {
      TJwFileOpener opener(FromFsPath(images) + u"/");
      const auto a = Clock::now();
      const double c = CpuSeconds();
      opener.OpenFileJWW(file);
      p.openCpu = std::min(p.openCpu, CpuSeconds() - c);
      p.open = std::min(p.open, Seconds(a, Clock::now()));
    }
    std::filesystem::remove_all(images);
  }
  const double peakMb = PeakOfFreshOpen(path);
  std::printf(
      "%-12s %7.1f MB %9d elements | read %6.3f s  import %6.3f s  extents %6.3f s | open %6.3f s (cpu %6.3f s)"
      " | peak %6.1f MB (%.2f x file) | sha1sum %6.3f s\n",
      path.filename().string().c_str(), mb, p.elements, p.read, p.import, p.extents, p.open, p.openCpu, peakMb,
      peakMb / mb, sha1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peak") return PeakMain(argv[2]);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) files.emplace_back(argv[i]);
  if (files.empty()) {
    for (const char* name : {"flat10.jww", "flat100.jww", "blk100.jww"}) {
      files.push_back(std::filesystem::path(TOVIK_SCRATCH_DIR) / name);
    }
  }
  int rc = 0;
  for (const auto& f : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f, ec)) {
      std::printf("%s: missing; generate it first (bench/README.md)\n", f.string().c_str());
      rc = 1;
      continue;
    }
    Measure(f, 3);
  }
  return rc;
}
