/*
 * Runs poppler's command-line tools on a PDF through the shell and turns what they print into
 * measurements of the first page in millimetres. Each probe stands alone: pdfinfo's text gives the
 * page size, pdftotext's bounding-box HTML gives a word's box, a greyscale PGM rendered by
 * pdftoppm gives a run of dark pixels, and pdffonts' table gives the embedding column. The probes
 * only read the tools' output, so tests call RequirePoppler, usually through its macro, before
 * using any of them.
 */
#include "tests/support/pdf_probe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/support/test_data.h"

namespace pdfprobe {

namespace {

// PDF user space has 72 points to the inch, so one point is 25.4 / 72, about 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72;
// pdftoppm's resolution: 10 pixels a millimetre.
constexpr int kDpi = 254;
// 254 / 25.4 is exactly 10, so dividing a pixel index by this gives millimetres.
constexpr double kPixelsPerMm = kDpi / 25.4;

// The poppler tools' warnings about fonts are not wanted.
std::string Output(const std::string& cmd) { return testdata::CommandOutput(cmd + " 2>/dev/null"); }

// Reads the number after name=" in a tag. For a tag holding xMin="72.5", strtod starts two
// characters past the name, at 72.5, and stops at the closing quote. A missing attribute gives
// NaN, which carries through the later multiplications.
double Attribute(const std::string& tag, const std::string& name) {
  const std::size_t k = tag.find(name + "=\"");
  return k == std::string::npos ? NAN : std::strtod(tag.c_str() + k + name.size() + 2, nullptr);
}

}  // namespace

// Both tools are probed by their version flag with all output discarded, and a zero exit status
// from each counts as present. Only the exact value CI=true turns their absence into a recorded
// failure.
bool RequirePoppler() {
  if (std::system("pdfinfo -v >/dev/null 2>&1") == 0 && std::system("pdftoppm -v >/dev/null 2>&1") == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "poppler-utils is missing under CI";
  return false;
}

// pdfinfo reports the size in points. For example "Page size: 841.89 x 595.276 pts" becomes about
// 297.0 x 210.0 mm. Output without that line gives nullopt.
std::optional<Size> PageSize(const std::string& pdf) {
  const std::string info = Output("pdfinfo " + testdata::ShellQuoted(pdf));
  std::smatch m;
  if (!std::regex_search(info, m, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) return std::nullopt;
  return Size{std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint};
}

// The search is for the word followed directly by its closing tag, so only a whole-word match ends
// there. The opening tag is the last "<word" before that point, and its four coordinates are
// converted from points.
std::optional<Box> WordBox(const std::string& pdf, const std::string& word) {
  const std::string html = Output("pdftotext -bbox " + testdata::ShellQuoted(pdf) + " -");
  const std::string end = ">" + word + "</word>";
  const std::size_t k = html.find(end);
  if (k == std::string::npos) return std::nullopt;
  const std::size_t start = html.rfind("<word", k);
  const std::string tag = html.substr(start, k - start);
  return Box{Attribute(tag, "xMin") * kMmPerPoint, Attribute(tag, "yMin") * kMmPerPoint,
             Attribute(tag, "xMax") * kMmPerPoint, Attribute(tag, "yMax") * kMmPerPoint};
}

// The page is written as page.pgm inside a temporary folder, which is removed when the function
// returns.
std::optional<Run> InkRun(const std::string& pdf, double x, double y) {
  const testdata::TempFolder dir;
  const std::string base = (dir.path() / "page").string();
  Output("pdftoppm -r " + std::to_string(kDpi) + " -gray -singlefile " + testdata::ShellQuoted(pdf) + " " +
         testdata::ShellQuoted(base));
  std::ifstream in(base + ".pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  // Skips the one whitespace byte that ends the PGM header, so the read starts at the first pixel
  // byte.
  in.get();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  // Anything other than a binary greyscale file that supplied all w×h bytes is rejected.
  if (magic != "P5" || !in) return std::nullopt;
  // The dark pixel nearest to (x, y) within half a millimetre across and a
  // few millimetres along, then the run of its row through it: a thin line
  // may fall on the row beside the one asked for.
  const int row0 = static_cast<int>(std::lround(y * kPixelsPerMm));
  const int px = static_cast<int>(std::lround(x * kPixelsPerMm));
  // At 10 pixels a millimetre this is 5 rows either side of the asked row and 30 columns either
  // side of px.
  const int across = static_cast<int>(kPixelsPerMm / 2), along = static_cast<int>(3 * kPixelsPerMm);
  int row = -1, found = -1;
  // Rows are tried outwards from the asked one, the row above before the row below. Within a row,
  // columns are tried outwards from px, left before right. The first pixel darker than 128 ends
  // the search.
  for (int dy = 0; dy <= across && found < 0; ++dy) {
    for (const int r : {row0 - dy, row0 + dy}) {
      if (r < 0 || r >= h || found >= 0) continue;
      const auto dark = [&](int c) { return c >= 0 && c < w && pixels[static_cast<std::size_t>(r) * w + c] < 128; };
      for (int dx = 0; dx <= along && found < 0; ++dx) {
        if (dark(px - dx)) found = px - dx;
        else if (dark(px + dx)) found = px + dx;
      }
      if (found >= 0) row = r;
    }
  }
  if (found < 0) return std::nullopt;
  const auto dark = [&](int c) { return c >= 0 && c < w && pixels[static_cast<std::size_t>(row) * w + c] < 128; };
  int left = found, right = found;
  while (dark(left - 1)) --left;
  while (dark(right + 1)) ++right;
  // The right end uses right + 1 so the run covers the whole last pixel: columns 100 to 104 give
  // 10.0 to 10.5 mm.
  return Run{left / kPixelsPerMm, (right + 1) / kPixelsPerMm};
}

bool FontsEmbedded(const std::string& pdf) {
  std::istringstream lines(Output("pdffonts " + testdata::ShellQuoted(pdf)));
  int fonts = 0;
  bool all = true;
  std::string line;
  for (int i = 0; std::getline(lines, line); ++i) {
    if (i < 2 || line.empty()) continue;  // the heading and its rule
    ++fonts;
    // Columns: name, type (may hold blanks), encoding, emb, sub, uni, id.
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    // The emb column is counted from the end because the type column may span several words. Past
    // emb come sub, uni and the id, which itself takes two fields.
    if (f.size() < 6 || f[f.size() - 5] != "yes") all = false;
  }
  // A file with no fonts listed gives false.
  return fonts > 0 && all;
}

}  // namespace pdfprobe
