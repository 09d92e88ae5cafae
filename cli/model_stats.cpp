/*
 * Opens one drawing per call the way the viewer does and writes its flattened element counts,
 * extents and paper as members of the caller's JSON object. Extents and paper are read from
 * globals that the opening sets, so they are reset before each file. Bound images of every file go
 * to one folder for the whole run, made on first use and removed at exit. BlockCutErrors turns the
 * block counts of an open result into messages.
 */
#include "cli/model_stats.h"

#include <string>

#include "cli/cli_commands.h"
#include "cli/temp_folder.h"
#include "foundation/strings.h"
#include "model/model_globals.h"

namespace {

// A JSON array of the values in order; Double writes null for any value that is not finite.
void WriteNumbers(JsonWriter& j, std::initializer_list<double> values) {
  j.BeginArray();
  for (const double v : values) j.Double(v);
  j.EndArray();
}

}  // namespace

// Both statics are made on the first call and destroyed at program exit, when the folder's
// destructor removes it with the extracted images.
const std::u16string& RunImageFolder() {
  static const CliTempFolder folder("tovik-cli-");
  static const std::u16string path = folder.Folder();
  return path;
}

bool OpenModel(TJwFileOpener& o, std::string_view, const std::u16string& path) { return o.OpenFile(path).JWtype != 0; }

// Only types 1 and 2 carry bound images; any other type, including 0 for a file not opened, gives
// an empty span.
std::span<const TBindImageType> OpenedImages(const TJwFileOpener& o) {
  if (o.JWtype == 1) return o.JWW.BindImage;
  if (o.JWtype == 2) return o.JWS.BindImage;
  return {};
}

TJwOpenResult WriteModelStats(JsonWriter& j, const std::u16string& path, std::vector<TBindImageType>& images) {
  // The extents of one file must not depend on the files before it.
  ZahyoMinX = ZahyoMinY = ZahyoMaxX = ZahyoMaxY = 0;
  TJwFileOpener opener(RunImageFolder());
  const TJwOpenResult r = opener.OpenFile(path);
  // A file no format accepts still gets all three keys, as null, so every object has the same
  // members.
  if (r.JWtype == 0) {
    for (const char* key : {"model", "extents", "paper"}) j.Key(key).Null();
    return r;
  }
  const TJwData& m = opener.JW;
  j.Key("model").BeginObject();
  j.Key("lines").Int(m.EntLineN());
  j.Key("arcs").Int(m.EntEnkoN());
  j.Key("points").Int(m.EntTenN());
  j.Key("texts").Int(m.EntMojiN());
  j.Key("solids").Int(m.EntSolidN());
  j.EndObject();
  j.Key("extents");
  WriteNumbers(j, {ZahyoMinX, ZahyoMinY, ZahyoMaxX, ZahyoMaxY});
  j.Key("paper");
  WriteNumbers(j, {PaperWidth, PaperHeight, PaperCenterX, PaperCenterY});
  if (r.BlockCyclesCut > 0) j.Key("block_cycles_cut").Int(r.BlockCyclesCut);
  if (r.BlockLimitReached) j.Key("block_limit_reached").Bool(true);
  for (const TBindImageType& e : OpenedImages(opener)) {
    if (e.problem != TBindImageProblem::None) images.push_back(e);
  }
  if (!images.empty()) {
    j.Key("images_not_extracted").BeginArray();
    for (const TBindImageType& e : images) {
      j.BeginObject();
      j.Key("name").String(ToUtf8(e.Fname));
      j.Key("reason").String(ImageProblemCode(e.problem));
      j.EndObject();
    }
    j.EndArray();
  }
  return r;
}

// Each condition prints its own message, so one file can get both; rc is the result of the last
// FileError, or 0 when neither holds.
int BlockCutErrors(std::string_view file, std::int32_t cyclesCut, bool limitReached) {
  int rc = 0;
  if (cyclesCut > 0) {
    rc = FileError(file, "a block definition places itself: the placements that close the cycle were left out (" +
                             std::to_string(cyclesCut) + ")");
  }
  if (limitReached) {
    rc = FileError(file, "the blocks place more than a file of this size may; the instances beyond were left out");
  }
  return rc;
}
