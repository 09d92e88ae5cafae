// Every corpus drawing converted to DXF and read back by ezdxf: its audit
// finds nothing, and the entities, with every insert expanded, are the
// elements tovik-cli stats --json counts in the model; the inserts are the
// placements and dimensions of the file, the blocks its definitions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/paths.h"
#include "model/file_opener.h"
#include "model/search_visibility.h"
#include "tests/export/dxf_check_run.h"
#include "tests/support/test_data.h"

namespace fs = std::filesystem;

namespace {

// The number after "key": inside the object "section" of a stats line.
long JsonCount(const std::string& line, const std::string& section, const std::string& key) {
  const std::size_t s = line.find("\"" + section + "\":{");
  if (s == std::string::npos) return -1;
  const std::size_t k = line.find("\"" + key + "\":", s);
  if (k == std::string::npos) return -1;
  return std::strtol(line.c_str() + k + key.size() + 3, nullptr, 10);
}

std::vector<std::string> StatsLines(const std::vector<fs::path>& files) {
  std::string cmd = std::string("'") + TOVIK_CLI + "' stats --json";
  for (const fs::path& f : files) cmd += " " + testdata::ShellQuoted(f.string());
  cmd += " 2>/dev/null";
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  char buf[65536];
  for (std::size_t n; p != nullptr && (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  if (p != nullptr) ::pclose(p);
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the DXF holds otherwise than the model: Jw_cad's settings texts are
// left out, a solid of two distinct corners is the line Jw_cad draws; the
// layers are those holding the other elements.
struct ModelFacts {
  long settingsTexts = 0;
  long solidLines = 0;
  long layers = 0;
};

ModelFacts Facts(const fs::path& file) {
  ModelFacts f;
  TJwFileOpener opener(u"");
  if (opener.OpenFile(FromFsPath(file)).JWtype == 0) return f;
  std::set<int> layers;
  const auto add = [&](const auto& list) {
    for (const auto& e : list) layers.insert(EntLay(e.att));
  };
  add(opener.JW.EntLine);
  add(opener.JW.EntEnko);
  add(opener.JW.EntTen);
  add(opener.JW.EntSolid);
  for (const TEntJwwMoji& m : opener.JW.EntMoji) {
    const bool settings = SamePoint(m.start_x, m.start_y, m.end_x, m.end_y);
    f.settingsTexts += settings;
    if (!settings) layers.insert(EntLay(m.att));
  }
  f.layers = static_cast<long>(layers.size());
  for (const TEntJwwSolid& s : opener.JW.EntSolid) {
    f.solidLines += s.att.nPenStyle <= 100 && SamePoint(s.end_x, s.end_y, s.DPoint2_x, s.DPoint2_y) &&
                    SamePoint(s.end_x, s.end_y, s.DPoint3_x, s.DPoint3_y);
  }
  return f;
}

TEST(DxfCorpus, EveryDrawingReadsBackAsTheModel) {
  TOVIK_REQUIRE_CORPUS();
  TOVIK_REQUIRE_EZDXF();
  const std::vector<fs::path> files = testdata::CorpusFiles({".jww", ".jws", ".jwc", ".jwk"});
  ASSERT_FALSE(files.empty());
  testdata::TempFolder out;
  std::vector<std::string> dxfs;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string dxf = (out.path() / (std::to_string(i) + ".dxf")).string();
    const std::string cmd = std::string("'") + TOVIK_CLI + "' convert " + testdata::ShellQuoted(files[i].string()) +
                            " " + testdata::ShellQuoted(dxf) + " 2>/dev/null";
    std::system(cmd.c_str());
    dxfs.push_back(dxf);
  }
  const std::vector<std::string> stats = StatsLines(files);
  const std::vector<dxftest::Record> dxf = dxftest::CheckDxf(dxfs);
  ASSERT_EQ(stats.size(), files.size());
  ASSERT_EQ(dxf.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].string());
    const dxftest::Record& d = dxf[i];
    ASSERT_EQ(d.count("problem"), 0u) << d.at("problem");
    EXPECT_EQ(dxftest::Count(d, "errors") + dxftest::Count(d, "fixes"), 0) << d.at("problems");
    const std::string& s = stats[i];
    const ModelFacts f = Facts(files[i]);
    EXPECT_EQ(dxftest::Count(d, "LINE"), JsonCount(s, "model", "lines") + f.solidLines);
    EXPECT_EQ(dxftest::Count(d, "ARC") + dxftest::Count(d, "CIRCLE") + dxftest::Count(d, "ELLIPSE"),
              JsonCount(s, "model", "arcs"));
    EXPECT_EQ(dxftest::Count(d, "POINT"), JsonCount(s, "model", "points"));
    EXPECT_EQ(dxftest::Count(d, "TEXT") + dxftest::Count(d, "IMAGE"), JsonCount(s, "model", "texts") - f.settingsTexts);
    EXPECT_EQ(dxftest::Count(d, "HATCH"), JsonCount(s, "model", "solids") - f.solidLines);
    EXPECT_EQ(static_cast<long>(dxftest::List(d, "flat_layers").size()), f.layers);
    if (s.find("\"format\":\"JWW\"") != std::string::npos || s.find("\"format\":\"JWS\"") != std::string::npos) {
      EXPECT_EQ(dxftest::Count(d, "inserts"),
                JsonCount(s, "document", "blocks") + JsonCount(s, "document", "dimensions"));
      EXPECT_EQ(static_cast<long>(dxftest::List(d, "blocks").size()), JsonCount(s, "document", "block_defs"));
    }
  }
}

}  // namespace
